#pragma once

#include <QList>
#include <QString>

// A text of the program's source that a user may see: a string literal (its
// adjacent parts joined) with a Czech letter in it, or one handed straight to
// TrText/TrFormat. Texts handed straight to the error log are marked, as the
// log is written in Czech for whoever reads it.
struct TSourceText
{
    QString File;
    int Line = 0;
    QString Text;
    bool LogOnly = false;
};

// The texts of every .cpp and .h file under the folder.
QList<TSourceText> ProgramSourceTexts(const QString& folder);
