/*
 * Builds hash lookups from a language file's rows once and answers translation queries from them.
 * The constructor fills four hashes in file order and keeps the first row for each key. After
 * that, Tr, OriginalOf and ComponentRows only read. StripNameSuffix maps a numbered window
 * instance to its plain name.
 */
#include "TLngTable.h"

namespace {
// Form and component names joined by a character neither can hold.
QString ComponentKey(const QString& formName, const QString& componentName)
{
    return formName + QChar(0) + componentName;
}
} // namespace

TLngTable::TLngTable(const TLngDataList& rows)
    : FRowCount(rows.size())
{
    for (const TLngData& row : rows) {
        if (!row.Property_Name.isEmpty() && !FByName.contains(row.Property_Name))
            FByName.insert(row.Property_Name, row.Value_Translated);
        if (!FByOriginal.contains(row.Value_Original))
            FByOriginal.insert(row.Value_Original, row.Value_Translated);
        // Rows without a translation are left out, so OriginalOf of an empty string returns it
        // unchanged.
        if (!row.Value_Translated.isEmpty() && !FByTranslation.contains(row.Value_Translated))
            FByTranslation.insert(row.Value_Translated, row.Value_Original);
        if (!row.FormFrame_Name.isEmpty()) {
            const QString value = row.Value_Translated.isEmpty() ? row.Value_Original : row.Value_Translated;
            FByComponent[ComponentKey(row.FormFrame_Name, row.Component_Name)].append(
                { row.Property_Name, value, row.Value_Original });
        }
    }
}

QString TLngTable::Tr(const QString& text, const QString& name) const
{
    if (!name.isEmpty()) {
        const auto byName = FByName.constFind(name);
        // A name match ends the lookup even when its translation is empty. The Czech-wording hash
        // is then not tried, and the text comes back as given.
        if (byName != FByName.cend())
            return byName->isEmpty() ? text : *byName;
    }
    const auto byOriginal = FByOriginal.constFind(text);
    if (byOriginal == FByOriginal.cend() || byOriginal->isEmpty())
        return text;
    return *byOriginal;
}

QString TLngTable::OriginalOf(const QString& translation) const
{
    return FByTranslation.value(translation, translation);
}

QList<TLngTable::TPropertyValue> TLngTable::ComponentRows(
    const QString& formName, const QString& componentName) const
{
    return FByComponent.value(ComponentKey(formName, componentName));
}

QString StripNameSuffix(const QString& name)
{
    const qsizetype underscore = name.lastIndexOf(QLatin1Char('_'));
    // Example: "fDetail_2" has its underscore at 7 and only the digit '2' after it, so it gives
    // "fDetail". "fDetail_" and "f_Det" come back unchanged.
    if (underscore < 0 || underscore == name.size() - 1)
        return name;
    for (qsizetype i = underscore + 1; i < name.size(); ++i)
        if (name.at(i) < QLatin1Char('0') || name.at(i) > QLatin1Char('9'))
            return name;
    return name.left(underscore);
}
