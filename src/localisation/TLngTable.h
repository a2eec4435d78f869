#pragma once

#include "TLngData.h"

#include <QHash>
#include <QList>
#include <QString>

// A language file's rows held in memory for the lookups of one selected
// language: the text lookup answers in constant time (list headers ask on
// every repaint), and a window's rows are found by form and component name.
// Built once when a language is chosen; read-only afterwards, so lookups
// from several threads are safe.
class TLngTable
{
public:
    // What a property row sets on its component: the translation, or the
    // Czech text when the translation is empty (this restores the Czech text).
    struct TPropertyValue
    {
        QString Property_Name;
        QString Value;
        // The Czech text, which going back to Czech sets again.
        QString Original;
    };

    TLngTable() = default;
    // Rows in file order: where several rows answer the same lookup the
    // first one decides.
    explicit TLngTable(const TLngDataList& rows);

    // The translation of a text: a row with that (non-empty) name wins over a
    // row with that Czech wording; an empty translation gives the text.
    QString Tr(const QString& text, const QString& name = QString()) const;

    // The Czech text a translation was made from, or the text itself when
    // no row translates into it.
    QString OriginalOf(const QString& translation) const;

    // The rows of one component of one window, in file order; empty when none.
    QList<TPropertyValue> ComponentRows(const QString& formName, const QString& componentName) const;

    qsizetype RowCount() const { return FRowCount; }

private:
    QHash<QString, QString> FByName;
    QHash<QString, QString> FByOriginal;
    QHash<QString, QString> FByTranslation;
    QHash<QString, QList<TPropertyValue>> FByComponent;
    qsizetype FRowCount = 0;
};

// A second instance of a window ("fDetail_2") is translated with the rows of
// the plain window name: "_" and the digits that end the name are removed.
QString StripNameSuffix(const QString& name);
