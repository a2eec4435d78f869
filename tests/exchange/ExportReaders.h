#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The export files as other programs read them.

// Every row of the first sheet as python3-xlrd returns it (no code page
// given: the file must name its own). Fails the test when xlrd refuses the file.
QList<QStringList> XlrdRows(const QString& path);

// xmllint --noout: empty when the file is well-formed XML, else its complaint.
QString XmllintErrors(const QString& path);

// The non-blank texts of every element of that name, in document order
// (xmllint --xpath), as XML writes them ("&amp;" for "&"); none when no such
// element has one. Fails the test when xmllint cannot read the file.
QStringList KmlElementTexts(const QString& path, const QString& element);
