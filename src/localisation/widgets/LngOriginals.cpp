/*
 * Builds the rows of untranslated texts for a window. WinControl_ScanOriginals finds the form and
 * hands each named component, in walk order, to one TScan. Component reads every kind of text the
 * component carries and passes each to Add with two names: a composite property name used for rule
 * matching and an indexed path stored in the row. Add drops empty texts, applies the allowed and
 * forbidden rules, and appends a row only when no equal row is in the buffer, so scanning an
 * unchanged window again adds nothing.
 */
#include "LngOriginals.h"

#include "LngComponents.h"
#include "core/widgets/IPanelTexts.h"
#include "localisation/TLngTable.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>

namespace {

// Holds the form, its stripped name, the two rule lists (either may be null) and a reference to
// the caller's buffer, which must outlive the scan.
class TScan
{
public:
    TScan(const QObject* form, const QString& formName, const TRuleList* allowed, const TRuleList* forbidden,
        TLngDataList& buffer)
        : FForm(form)
        , FFormName(formName)
        , FAllowed(allowed)
        , FForbidden(forbidden)
        , FBuffer(buffer)
    {
    }

    // A context menu whose parent is no menu or menu bar is not a submenu, so it is scanned here
    // as a component with its own items.
    void Component(QObject* component)
    {
        // Menu items are collected through their menu.
        if (qobject_cast<QAction*>(component) || IsSubMenu(component))
            return;
        QString text;
        if (LngHint(component, &text))
            Add(component, QStringLiteral("Hint"), QStringLiteral("Hint"), text);
        if (LngCaption(component, &text))
            Add(component, QStringLiteral("Caption"), QStringLiteral("Caption"), text);
        // Combo and list lines share the composite "Items.Strings", so one rule can allow or
        // forbid every line; the path carries the line's index, e.g. "Items.Strings[3]".
        if (auto* combo = qobject_cast<QComboBox*>(component))
            for (int i = 0; i < combo->count(); ++i)
                Add(component, QStringLiteral("Items.Strings"), QStringLiteral("Items.Strings[%1]").arg(i),
                    combo->itemText(i));
        if (auto* list = qobject_cast<QListWidget*>(component))
            for (int i = 0; i < list->count(); ++i)
                Add(component, QStringLiteral("Items.Strings"), QStringLiteral("Items.Strings[%1]").arg(i),
                    list->item(i)->text());
        if (auto* menuBar = qobject_cast<QMenuBar*>(component))
            MenuItems(component, menuBar->actions(), QStringLiteral("Items"), true);
        if (auto* menu = qobject_cast<QMenu*>(component))
            MenuItems(component, menu->actions(), QStringLiteral("Items"), true);
        if (auto* pages = qobject_cast<QTabWidget*>(component))
            for (int i = 0; i < pages->count(); ++i) {
                // A page is keyed by its page widget's object name when it has one, which the
                // translator also looks up by name; an unnamed second page gives
                // "Pages[1].Caption".
                const QString key = pages->widget(i)->objectName().isEmpty() ? QString::number(i)
                                                                               : pages->widget(i)->objectName();
                Add(component, QStringLiteral("Pages.Caption"), QStringLiteral("Pages[%1].Caption").arg(key),
                    pages->tabText(i));
                Add(component, QStringLiteral("Pages.Hint"), QStringLiteral("Pages[%1].Hint").arg(key),
                    pages->tabToolTip(i));
            }
        // Both the display and the tool tip header of each column are offered; Add drops whichever
        // is empty.
        if (auto* view = qobject_cast<QAbstractItemView*>(component); view && view->model())
            for (int i = 0; i < view->model()->columnCount(); ++i) {
                Add(component, QStringLiteral("Header.Columns.Text"),
                    QStringLiteral("Header.Columns[%1].Text").arg(i),
                    view->model()->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString());
                Add(component, QStringLiteral("Header.Columns.Hint"),
                    QStringLiteral("Header.Columns[%1].Hint").arg(i),
                    view->model()->headerData(i, Qt::Horizontal, Qt::ToolTipRole).toString());
            }
        // One row per panel caption comes from any component implementing IPanelTexts.
        if (auto* panels = dynamic_cast<IPanelTexts*>(component))
            for (int i = 0; i < panels->PanelCount(); ++i)
                Add(component, QStringLiteral("Panels.Text"), QStringLiteral("Panels[%1].Text").arg(i),
                    panels->PanelCaption(i));
    }

private:
    // A menu counts as a submenu when its parent is a menu or a menu bar; its items are reached
    // through that parent's walk instead.
    static bool IsSubMenu(const QObject* component)
    {
        return qobject_cast<const QMenu*>(component)
            && (qobject_cast<const QMenu*>(component->parent()) || qobject_cast<const QMenuBar*>(component->parent()));
    }

    // The index i counts every action, separators included, so a position key matches the index
    // the translator uses on the same actions list. Example: an unnamed item after a separator in
    // the submenu of an item named "mnuFile" gets "Items[mnuFile][2].Caption". Hints are collected
    // only for top-level items, since nested calls pass false.
    void MenuItems(QObject* component, const QList<QAction*>& items, const QString& prefix, bool topLevel)
    {
        for (int i = 0; i < items.size(); ++i) {
            QAction* item = items.at(i);
            if (item->isSeparator())
                continue;
            const QString name = LngMenuItemName(item);
            const QString path = prefix + QStringLiteral("[%1]").arg(name.isEmpty() ? QString::number(i) : name);
            Add(component, QStringLiteral("Items.Caption"), path + QStringLiteral(".Caption"), item->text());
            QString hint;
            if (topLevel && LngHint(item, &hint))
                Add(component, QStringLiteral("Items.Hint"), path + QStringLiteral(".Hint"), hint);
            if (item->menu())
                MenuItems(component, item->menu()->actions(), path, false);
        }
    }

    // An empty rule field never matches, so a rule with only Class_Name "QLabel" matches every
    // label whatever its name or path.
    static bool Matches(const TRule& rule, const QObject* component, const QString& path)
    {
        const QString className = QString::fromLatin1(component->metaObject()->className());
        const auto equal = [](const QString& field, const QString& value) {
            return !field.isEmpty() && field == value;
        };
        return equal(rule.Component_Name, component->objectName()) || equal(rule.Class_Name, className)
            || equal(rule.Property_Name, path);
    }

    // Each rule is tried against the composite and its last part, so a Property_Name of "Strings"
    // or of "Items.Strings" both catch combo lines.
    bool Collected(const QObject* component, const QString& composite, const QString& plain) const
    {
        const auto anyMatch = [&](const TRuleList* rules) {
            if (!rules)
                return false;
            for (const TRule& rule : *rules)
                if (Matches(rule, component, composite) || Matches(rule, component, plain))
                    return true;
            return false;
        };
        // A null or empty allowed list allows everything; any forbidden match overrides an allowed
        // one.
        const bool allowed = !FAllowed || FAllowed->isEmpty() || anyMatch(FAllowed);
        return allowed && !anyMatch(FForbidden);
    }

    void Add(QObject* component, const QString& composite, const QString& path, const QString& text)
    {
        // Example: "Header.Columns.Hint" gives "Hint", while "Caption" stays "Caption".
        const QString plain = composite.section(QLatin1Char('.'), -1);
        if (text.isEmpty() || !Collected(component, composite, plain))
            return;
        TLngData row;
        row.FormFrame_Name = FFormName;
        // The form's own rows use the stripped form name, the same name the translator looks its
        // rows up under.
        row.Component_Name = component == FForm ? FFormName : component->objectName();
        row.Class_Name = QString::fromLatin1(component->metaObject()->className());
        row.Property_Name = path;
        row.Value_Original = text;
        row.IsConstant = 0;
        if (!FBuffer.contains(row))
            FBuffer.append(row);
    }

    const QObject* FForm;
    QString FFormName;
    const TRuleList* FAllowed;
    const TRuleList* FForbidden;
    TLngDataList& FBuffer;
};

} // namespace

QString WinControl_ScanOriginals(
    QWidget* control, const TRuleList* allowed, const TRuleList* forbidden, TLngDataList& buffer)
{
    // A null control or a form whose stripped name is empty returns a failure text and leaves the
    // buffer untouched.
    if (!control)
        return QStringLiteral("WinControl is nil");
    QWidget* form = LngFormOf(control);
    const QString formName = StripNameSuffix(form->objectName());
    if (formName.isEmpty())
        return QStringLiteral("FormFrame is undefined");
    TScan scan(form, formName, allowed, forbidden, buffer);
    // Only components passed by ForEachLngComponent are scanned, so unnamed widgets and Qt's
    // internal objects add no rows.
    ForEachLngComponent(form, [&](QObject* component) { scan.Component(component); });
    return {};
}
