#pragma once

#include "TMikDev.h"

#include <QString>
#include <QStringList>
#include <functional>

// What the profile page of the settings dialog does to the scanner profiles:
// rows are added, edited and removed in memory, and only Apply touches the
// folder (it deletes the files of removed profiles).
class TMikDevListEditor
{
public:
    // Asked before a row is removed; true when the user agreed.
    using TConfirm = std::function<bool(const QString& question)>;

    TMikDevListEditor(TMikDevList profiles, QString folder);

    const TMikDevList& Rows() const { return FRows; }
    // Whether any add, edit or removal happened.
    bool Changed() const { return FChanged; }

    // Appends a profile under a new file name; returns its row.
    qsizetype Add(const TMikDev& values);
    // The row takes the new values and keeps its file name.
    void Edit(qsizetype row, const TMikDev& values);
    // Asks the question and removes the row when confirmed; returns whether it did.
    bool Remove(qsizetype row, const TConfirm& confirm);

    // Deletes the files of the profiles no longer listed; returns the rows,
    // in row order, as the new profile list.
    TMikDevList Apply() const;

    // The page's columns for a profile: name, "IP:port", interface, country, "ano"/"ne".
    static QStringList RowTexts(const TMikDev& profile);

private:
    TMikDevList FOriginal;
    TMikDevList FRows;
    QString FFolder;
    bool FChanged = false;
};
