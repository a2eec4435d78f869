#pragma once

#include <QString>

class QIODevice;

// A worksheet stream in the BIFF record format without a compound document
// around it, as spreadsheet programs open a ".xls" file: the beginning of
// file, the code page (Windows-1250, so that readers need not guess it),
// text cells, the end of file. Every value is little-endian. A failed write
// throws TExportError.
void XlsWriteBof(QIODevice& XlsStream);
void XlsWriteCodepage(QIODevice& XlsStream);
// One text cell (record 0x0204); the text in Windows-1250.
void XlsWriteCell(QIODevice& XlsStream, quint16 ACol, quint16 ARow, const QString& AValue);
void XlsWriteEof(QIODevice& XlsStream);
