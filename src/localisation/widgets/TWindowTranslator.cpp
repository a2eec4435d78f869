/*
 * Applies a language's rows to a window and keeps windows translated as they appear. ApplyRows
 * first retranslates every text by its Czech wording, then walks the named components and hands
 * each row the table has for the form and component to ApplyLngData, which picks a writer by the
 * property path: menu and list lines, pages, list columns, status panels, or a plain caption or
 * hint. The form then records the selected language name in a dynamic property, and eventFilter
 * translates a window on show only when that name differs. WinControl_RestoreOriginals runs the
 * same passes with the Czech originals.
 */
#include "TWindowTranslator.h"

#include "LngComponents.h"
#include "LngWording.h"
#include "core/QuietErrorLog.h"
#include "core/widgets/IPanelTexts.h"
#include "localisation/TLocalizator.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTabWidget>
#include <exception>
#include <typeinfo>

namespace {

// The language a window was last translated into.
const char* const kTranslatedInto = "skarvoLngTranslatedInto";

// The text between the first "[" after start and the following "]".
QString BracketKey(const QString& path, qsizetype start = 0)
{
    // Example: "Pages[tsMain].Caption" gives "tsMain"; a path without both brackets gives an empty
    // key.
    const qsizetype open = path.indexOf(QLatin1Char('['), start);
    const qsizetype close = open < 0 ? -1 : path.indexOf(QLatin1Char(']'), open);
    return close < 0 ? QString() : path.mid(open + 1, close - open - 1);
}

// Returns -1 for a key that is not a whole number, which the callers' range checks reject like any
// negative index.
int Number(const QString& key)
{
    bool ok = false;
    const int number = key.toInt(&ok);
    return ok ? number : -1;
}

// "Items[key]...[key].Caption": each key selects among the current item's
// children by position (a whole number) or by name.
bool ApplyMenuRow(const QList<QAction*>& topItems, const QString& path, const QString& value)
{
    // start points just past "Items" and dot is the first dot after it, so the keys lie between
    // them and the property follows the dot.
    const qsizetype start = path.indexOf(QLatin1String("Items")) + 5;
    const qsizetype dot = path.indexOf(QLatin1Char('.'), start);
    if (dot < 0)
        return false;
    const QString property = path.mid(dot + 1).trimmed();
    if (property != QLatin1String("Caption") && property != QLatin1String("Hint"))
        return false;
    static const QRegularExpression keyPattern(QStringLiteral("\\[([^\\]]*)\\]"));
    QList<QAction*> items = topItems;
    QAction* reached = nullptr;
    // Example: "Items[mnuFile][2].Caption" yields "mnuFile" then "2": the item named mnuFile among
    // the top items, then the third action of its submenu, separators counted.
    auto keys = keyPattern.globalMatch(path.mid(start, dot - start));
    if (!keys.hasNext())
        return false;
    while (keys.hasNext()) {
        const QString key = keys.next().captured(1);
        bool isNumber = false;
        // A key that parses as an integer is always taken as a position, so an item whose name is
        // a number cannot be reached by name.
        const int position = key.toInt(&isNumber);
        reached = nullptr;
        if (isNumber) {
            if (position >= 0 && position < items.size())
                reached = items.at(position);
        } else {
            for (QAction* item : items)
                if (LngMenuItemName(item) == key) {
                    reached = item;
                    break;
                }
        }
        if (!reached)
            return false;
        // An item without a submenu leaves an empty list, so any further key fails.
        items = reached->menu() ? reached->menu()->actions() : QList<QAction*>();
    }
    // A caption for an item that opens a submenu is written as the submenu's title.
    if (property == QLatin1String("Caption")) {
        if (reached->menu())
            reached->menu()->setTitle(value);
        else
            reached->setText(value);
    } else {
        reached->setToolTip(value);
    }
    return true;
}

bool ApplyItemsRow(QObject* component, const QString& path, const QString& value)
{
    if (auto* menuBar = qobject_cast<QMenuBar*>(component))
        return ApplyMenuRow(menuBar->actions(), path, value);
    if (auto* menu = qobject_cast<QMenu*>(component))
        return ApplyMenuRow(menu->actions(), path, value);
    // Combo and list rows name their line as "Strings[n]"; a missing or non-numeric index gives -1
    // and the row fails.
    const qsizetype strings = path.indexOf(QLatin1String("Strings["));
    const int line = strings < 0 ? -1 : Number(BracketKey(path, strings));
    if (auto* combo = qobject_cast<QComboBox*>(component)) {
        if (line < 0 || line >= combo->count())
            return false;
        combo->setItemText(line, value);
        return true;
    }
    if (auto* list = qobject_cast<QListWidget*>(component)) {
        if (line < 0 || line >= list->count())
            return false;
        list->item(line)->setText(value);
        return true;
    }
    return false;
}

bool ApplyPagesRow(QTabWidget* pages, const QString& path, const QString& value)
{
    const QString key = BracketKey(path, path.indexOf(QLatin1String("Pages")));
    bool isNumber = false;
    int index = key.toInt(&isNumber);
    // A non-numeric key is taken as a page widget's object name, as the scan writes for named
    // pages; the first page with that name wins.
    if (!isNumber) {
        index = -1;
        for (int i = 0; i < pages->count() && index < 0; ++i)
            if (pages->widget(i)->objectName() == key)
                index = i;
    }
    if (index < 0 || index >= pages->count())
        return false;
    // The property is chosen by a substring test on the whole path, Caption before Hint.
    if (path.contains(QLatin1String("Caption")))
        pages->setTabText(index, value);
    else if (path.contains(QLatin1String("Hint")))
        pages->setTabToolTip(index, value);
    else
        return false;
    return true;
}

// A column's number is its logical index, which stays when the user moves it.
bool ApplyHeaderRow(QAbstractItemView* view, const QString& path, const QString& value)
{
    QAbstractItemModel* model = view->model();
    // Example: "Header.Columns[2].Hint" sets the tool tip of column 2, and the result is whatever
    // the model's setHeaderData returns.
    const int column = Number(BracketKey(path, path.indexOf(QLatin1String("Columns"))));
    if (!model || column < 0 || column >= model->columnCount())
        return false;
    if (path.contains(QLatin1String("Text")))
        return model->setHeaderData(column, Qt::Horizontal, value, Qt::DisplayRole);
    if (path.contains(QLatin1String("Hint")))
        return model->setHeaderData(column, Qt::Horizontal, value, Qt::ToolTipRole);
    return false;
}

bool ApplyPanelsRow(IPanelTexts* panels, const QString& path, const QString& value)
{
    // Only "Text" rows are applied to panels; an index outside PanelCount fails.
    const int panel = Number(BracketKey(path, path.indexOf(QLatin1String("Panels"))));
    if (panel < 0 || panel >= panels->PanelCount() || !path.contains(QLatin1String("Text")))
        return false;
    panels->SetPanelCaption(panel, value);
    return true;
}

} // namespace

TWindowTranslator::TWindowTranslator(const TLocalizator& engine, QObject* parent)
    : QObject(parent)
    , FEngine(engine)
{
}

// Tests run in this order on substrings, so a path containing "Items" always goes to the items
// writer; only the exact paths "Caption" and "Hint" reach the plain setters. False means the row
// was not applied.
bool TWindowTranslator::ApplyLngData(QObject* component, const QString& path, const QString& value)
{
    if (path.contains(QLatin1String("Items")))
        return ApplyItemsRow(component, path, value);
    if (path.contains(QLatin1String("Pages"))) {
        auto* pages = qobject_cast<QTabWidget*>(component);
        return pages && ApplyPagesRow(pages, path, value);
    }
    if (path.contains(QLatin1String("Header"))) {
        auto* view = qobject_cast<QAbstractItemView*>(component);
        return view && ApplyHeaderRow(view, path, value);
    }
    if (path.contains(QLatin1String("Panels"))) {
        auto* panels = dynamic_cast<IPanelTexts*>(component);
        return panels && ApplyPanelsRow(panels, path, value);
    }
    if (path == QLatin1String("Caption"))
        return SetLngCaption(component, value);
    if (path == QLatin1String("Hint"))
        return SetLngHint(component, value);
    return false;
}

void TWindowTranslator::WinControl_Translate(QWidget* control)
{
    // The local shared_ptr keeps the table alive for the whole pass; without a table the error is
    // set and the window is left as it is.
    const std::shared_ptr<const TLngTable> table = FEngine.Table();
    if (!table) {
        FLastError = QStringLiteral("Language isn't selected");
        return;
    }
    ApplyRows(control, *table, false);
}

void TWindowTranslator::WinControl_RestoreOriginals(QWidget* control, const TLngTable& table)
{
    ApplyRows(control, table, true);
}

// FLastError is cleared first, so after a pass it holds only this pass's failure or stays empty.
void TWindowTranslator::ApplyRows(QWidget* control, const TLngTable& table, bool originals)
{
    FLastError.clear();
    if (!control) {
        FLastError = QStringLiteral("WinControl is nil");
        return;
    }
    QWidget* form = LngFormOf(control);
    const QString formName = StripNameSuffix(form->objectName());
    if (formName.isEmpty()) {
        FLastError = QStringLiteral("Can't get form frame parent");
        return;
    }
    // This pass covers every object, including unnamed ones and texts set in code that no row can
    // address.
    TranslateWording(form, table, originals);
    // Property rows address single texts of named components and win.
    ForEachLngComponent(form, [&](QObject* component) {
        // The window's own rows are under its plain name, also for a second copy.
        const QString name = component == form ? formName : component->objectName();
        // Rows come from the table under the stripped form name and this component's name; with
        // originals, each row's Original is written instead of its Value.
        for (const TLngTable::TPropertyValue& row : table.ComponentRows(formName, name)) {
            // A row that throws is logged and skipped, so the remaining rows and components are
            // still applied.
            try {
                ApplyLngData(component, row.Property_Name, originals ? row.Original : row.Value);
            } catch (const std::exception& error) {
                WriteErrorLogQuietly(QStringLiteral("Chyba prekladu -> %1 (%2) - %3, %4")
                                         .arg(component->objectName(), row.Property_Name,
                                             QString::fromLatin1(typeid(error).name()), QString::fromUtf8(error.what())));
            }
        }
    });
    // Recording the selected language name lets eventFilter leave a window alone when it is shown
    // again in the same language.
    form->setProperty(kTranslatedInto, FEngine.SelLngName());
}

bool TWindowTranslator::eventFilter(QObject* watched, QEvent* event)
{
    // Only Show events of top-level windows other than menus count; while a language is selected,
    // a window whose recorded language differs from it, including one never translated, is
    // translated on that event.
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        if (widget->isWindow() && !qobject_cast<QMenu*>(widget) && !FEngine.SelLngName().isEmpty()
            && widget->property(kTranslatedInto).toString() != FEngine.SelLngName())
            WinControl_Translate(widget);
    }
    // The event is never consumed here; it goes on to the base class.
    return QObject::eventFilter(watched, event);
}
