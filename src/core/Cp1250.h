#pragma once

#include <QByteArray>
#include <QString>

// The program's single-byte code page (Windows-1250). A character the code
// page cannot hold is written as "?", so no write ever fails on a character.
QByteArray ToCp1250(const QString& text);
QString FromCp1250(const QByteArray& bytes);

// Text files from older installations are Windows-1250, newer ones UTF-8:
// bytes that are valid UTF-8 (an optional BOM is dropped) decode as UTF-8,
// anything else as Windows-1250.
QString DecodeUtf8OrCp1250(const QByteArray& bytes);
