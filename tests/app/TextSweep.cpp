/*
 * Collects every text a window shows, keyed by the object's path and the kind of text.
 * ForEachFormObject visits the objects. LngCaption and LngHint give the captions and hints, and
 * widget-specific branches add placeholders, items, tab pages, column headers and panel captions.
 * A key looks like "window/parent/child:Caption". HasCzechLetters tests a text against a fixed
 * class of accented letters.
 */
#include "TextSweep.h"

#include "core/widgets/IPanelTexts.h"
#include "localisation/widgets/LngComponents.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QTabWidget>

namespace {

// Walks up the parents until it reaches window or a null parent. An unnamed object with a parent
// is named by its class and its index among the parent's children. For example, an unnamed QLabel
// that is its parent's third child becomes "QLabel[2]".
QString PathOf(QObject* object, QWidget* window)
{
    QStringList parts;
    for (QObject* step = object; step && step != window; step = step->parent()) {
        QString name = step->objectName();
        if (name.isEmpty() && step->parent())
            name = QStringLiteral("%1[%2]")
                       .arg(QString::fromLatin1(step->metaObject()->className()))
                       .arg(step->parent()->children().indexOf(step));
        parts.prepend(name);
    }
    // The window's own name always comes first, including for the window itself, whose loop adds
    // nothing.
    parts.prepend(window->objectName());
    return parts.join(QLatin1Char('/'));
}

} // namespace

QMap<QString, QString> WindowTexts(QWidget* window)
{
    QMap<QString, QString> texts;
    ForEachFormObject(window, [&](QObject* object) {
        // A list's header shows the list's own columns.
        if (qobject_cast<QHeaderView*>(object))
            return;
        const QString path = PathOf(object, window);
        const auto add = [&](const QString& kind, const QString& text) {
            // Texts that are only whitespace are skipped. A second text under the same key
            // replaces the first.
            if (!text.trimmed().isEmpty())
                texts.insert(path + QLatin1Char(':') + kind, text);
        };
        QString text;
        // text is reused for each kind, so it is added only when the Lng call reports that the
        // object has that kind of text.
        if (LngCaption(object, &text))
            add(QStringLiteral("Caption"), text);
        if (LngHint(object, &text))
            add(QStringLiteral("Hint"), text);
        if (auto* edit = qobject_cast<QLineEdit*>(object))
            add(QStringLiteral("Placeholder"), edit->placeholderText());
        // Only non-editable combo boxes contribute their items.
        if (auto* combo = qobject_cast<QComboBox*>(object); combo && !combo->isEditable())
            for (int i = 0; i < combo->count(); ++i)
                add(QStringLiteral("Items[%1]").arg(i), combo->itemText(i));
        if (auto* list = qobject_cast<QListWidget*>(object))
            for (int i = 0; i < list->count(); ++i)
                add(QStringLiteral("Items[%1]").arg(i), list->item(i)->text());
        if (auto* pages = qobject_cast<QTabWidget*>(object))
            for (int i = 0; i < pages->count(); ++i) {
                add(QStringLiteral("Pages[%1]").arg(i), pages->tabText(i));
                add(QStringLiteral("Pages[%1].Hint").arg(i), pages->tabToolTip(i));
            }
        // QListWidget is also an item view, so a list widget gets both Items and Header entries,
        // the latter for its single column.
        if (auto* view = qobject_cast<QAbstractItemView*>(object); view && view->model())
            for (int i = 0; i < view->model()->columnCount(); ++i) {
                add(QStringLiteral("Header[%1]").arg(i),
                    view->model()->headerData(i, Qt::Horizontal).toString());
                add(QStringLiteral("Header[%1].Hint").arg(i),
                    view->model()->headerData(i, Qt::Horizontal, Qt::ToolTipRole).toString());
            }
        // Status-panel captions come from any object that implements IPanelTexts, whatever its Qt
        // class.
        if (auto* panels = dynamic_cast<IPanelTexts*>(object))
            for (int i = 0; i < panels->PanelCount(); ++i)
                add(QStringLiteral("Panels[%1]").arg(i), panels->PanelCaption(i));
    });
    return texts;
}

bool HasCzechLetters(const QString& text)
{
    // Static, so the expression is built once and reused across calls.
    static const QRegularExpression czech(QString::fromUtf8("[ěščřžýáíéůúňťďĚŠČŘŽÝÁÍÉŮÚŇŤĎ]"));
    return text.contains(czech);
}
