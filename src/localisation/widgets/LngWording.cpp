/*
 * Translates the texts of every object in a window, named or not, by going back to each text's
 * Czech wording first. TranslateWording walks the form and builds one short-lived TWording per
 * object: it loads the object's remembered records from a dynamic property, each Text call works
 * out the Czech text and the text to show, and the destructor stores the records back only when
 * one changed.
 */
#include "LngWording.h"

#include "LngComponents.h"
#include "core/widgets/IPanelTexts.h"
#include "localisation/TLngTable.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QVariantHash>
#include <functional>

namespace {

// Per object: text key -> { Czech text, text shown }.
const char* const kWording = "skarvoLngWording";

// Records map a text key such as "Caption" or "Items2" to a two-item list: the Czech text, then
// the text last shown.
class TWording
{
public:
    TWording(QObject* object, const TLngTable& table, bool toCzech)
        : FObject(object)
        , FTable(table)
        , FToCzech(toCzech)
        , FRecords(object->property(kWording).toHash())
    {
    }

    // Only a changed record set is written back to the object's property.
    ~TWording()
    {
        if (FChanged)
            FObject->setProperty(kWording, FRecords);
    }

    void Text(const QString& key, const QString& current, const std::function<void(const QString&)>& set)
    {
        // Blank texts have nothing to translate and get no record.
        if (current.trimmed().isEmpty())
            return;
        const QStringList record = FRecords.value(key).toStringList();
        // The record is trusted only while the object still shows what was last set: with record
        // {"Soubor", "File"} and current "File" the Czech text is "Soubor"; if code has since set
        // "Nový", the Czech text comes from the table's OriginalOf("Nový").
        const QString czech
            = record.size() == 2 && record[1] == current ? record[0] : FTable.OriginalOf(current);
        // With toCzech the Czech text is shown as is, otherwise its translation, so switching from
        // English to German starts from "Soubor" and not from "File".
        const QString shown = FToCzech ? czech : FTable.Tr(czech);
        if (shown != current)
            set(shown);
        // The record is refreshed even when nothing was set, so it always holds the Czech text and
        // what the object now shows.
        if (record != QStringList { czech, shown }) {
            FRecords.insert(key, QStringList { czech, shown });
            FChanged = true;
        }
    }

private:
    QObject* FObject;
    const TLngTable& FTable;
    bool FToCzech;
    QVariantHash FRecords;
    bool FChanged = false;
};

void TranslateObject(QObject* object, const TLngTable& table, bool toCzech)
{
    TWording wording(object, table, toCzech);
    QString text;
    if (LngCaption(object, &text))
        wording.Text(
            QStringLiteral("Caption"), text, [&](const QString& value) { SetLngCaption(object, value); });
    if (LngHint(object, &text))
        wording.Text(QStringLiteral("Hint"), text, [&](const QString& value) { SetLngHint(object, value); });
    if (auto* edit = qobject_cast<QLineEdit*>(object))
        wording.Text(QStringLiteral("TextHint"), edit->placeholderText(),
            [&](const QString& value) { edit->setPlaceholderText(value); });
    if (auto* combo = qobject_cast<QComboBox*>(object)) {
        // Editable boxes hold what the user typed or chose, not the program's texts.
        if (!combo->isEditable())
            for (int i = 0; i < combo->count(); ++i)
                wording.Text(QStringLiteral("Items%1").arg(i), combo->itemText(i),
                    [&](const QString& value) { combo->setItemText(i, value); });
    }
    if (auto* list = qobject_cast<QListWidget*>(object))
        for (int i = 0; i < list->count(); ++i)
            wording.Text(QStringLiteral("Items%1").arg(i), list->item(i)->text(),
                [&](const QString& value) { list->item(i)->setText(value); });
    if (auto* pages = qobject_cast<QTabWidget*>(object))
        for (int i = 0; i < pages->count(); ++i) {
            wording.Text(QStringLiteral("Pages%1.Caption").arg(i), pages->tabText(i),
                [&](const QString& value) { pages->setTabText(i, value); });
            wording.Text(QStringLiteral("Pages%1.Hint").arg(i), pages->tabToolTip(i),
                [&](const QString& value) { pages->setTabToolTip(i, value); });
        }
    // A QHeaderView is itself an item view on its parent view's model, so it is skipped and each
    // column is handled once, through the view. Keys carry the role number: column 0 gives
    // "Header0.0" for DisplayRole and "Header0.3" for ToolTipRole.
    if (auto* view = qobject_cast<QAbstractItemView*>(object);
        view && view->model() && !qobject_cast<QHeaderView*>(view))
        for (int i = 0; i < view->model()->columnCount(); ++i)
            for (const int role : { int(Qt::DisplayRole), int(Qt::ToolTipRole) })
                wording.Text(QStringLiteral("Header%1.%2").arg(i).arg(role),
                    view->model()->headerData(i, Qt::Horizontal, role).toString(), [&](const QString& value) {
                        view->model()->setHeaderData(i, Qt::Horizontal, value, role);
                    });
    if (auto* panels = dynamic_cast<IPanelTexts*>(object))
        for (int i = 0; i < panels->PanelCount(); ++i)
            wording.Text(QStringLiteral("Panels%1").arg(i), panels->PanelCaption(i),
                [&](const QString& value) { panels->SetPanelCaption(i, value); });
}

} // namespace

// Every object gets its own TWording, so records are kept per object and keys only need to be
// unique within one object.
void TranslateWording(QWidget* form, const TLngTable& table, bool toCzech)
{
    ForEachFormObject(form, [&](QObject* object) { TranslateObject(object, table, toCzech); });
}
