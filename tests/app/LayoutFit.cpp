/*
 * Finds the visible texts that a window's present layout cuts off. CutTexts walks every descendant
 * that belongs to the window itself and checks four kinds of widget: buttons, one-line labels, tab
 * bar tabs and horizontal header sections. For each it compares the width given with the width the
 * text needs and reports every shortfall as one line giving the widget's path, the text, the width
 * given and the width needed. Where builds that path.
 */
#include "LayoutFit.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QLabel>
#include <QTabBar>

namespace {

// Walks up from the widget and prepends each step, so the result reads top-down; e.g. an unnamed
// QPushButton in a widget named page under a window named fMain gives fMain/page/QPushButton. The
// walk stops at the first window, so a dialog's path starts at the dialog.
QString Where(const QWidget* widget)
{
    QStringList path;
    for (const QWidget* step = widget; step; step = step->parentWidget()) {
        path.prepend(step->objectName().isEmpty() ? QString::fromLatin1(step->metaObject()->className())
                                                  : step->objectName());
        if (step->isWindow())
            break;
    }
    return path.join(QLatin1Char('/'));
}

} // namespace

QStringList CutTexts(QWidget* window)
{
    QStringList cut;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        // Widgets inside another top-level window, such as an open dialog, are left out here
        // because they belong to that window.
        if (!widget->isVisible() || widget->window() != window)
            continue;
        // The size hint includes the button's frame and any icon, so this catches captions
        // squeezed by the layout; buttons without a caption are ignored.
        if (auto* button = qobject_cast<QAbstractButton*>(widget);
            button && !button->text().isEmpty() && button->width() < button->sizeHint().width())
            cut << QStringLiteral("%1 \"%2\": %3 < %4")
                       .arg(Where(button), button->text())
                       .arg(button->width())
                       .arg(button->sizeHint().width());
        // Only unwrapped, single-line labels are compared, because wrapped or multi-line text can
        // legitimately take less width than its hint.
        if (auto* label = qobject_cast<QLabel*>(widget); label && !label->wordWrap()
            && !label->text().isEmpty() && !label->text().contains(QLatin1Char('\n'))
            && label->width() < label->sizeHint().width())
            cut << QStringLiteral("%1 \"%2\": %3 < %4")
                       .arg(Where(label), label->text())
                       .arg(label->width())
                       .arg(label->sizeHint().width());
        if (auto* tabs = qobject_cast<QTabBar*>(widget))
            for (int i = 0; i < tabs->count(); ++i) {
                // The need is the bare caption's advance with no padding, so a tab is reported
                // only when the text itself cannot fit.
                const int needed = tabs->fontMetrics().horizontalAdvance(tabs->tabText(i));
                if (tabs->tabRect(i).width() < needed)
                    cut << QStringLiteral("%1 tab \"%2\": %3 < %4")
                               .arg(Where(tabs), tabs->tabText(i))
                               .arg(tabs->tabRect(i).width())
                               .arg(needed);
            }
        if (auto* header = qobject_cast<QHeaderView*>(widget);
            header && header->orientation() == Qt::Horizontal)
            for (int i = 0; i < header->count(); ++i) {
                // Hidden sections and headers without a model have no caption to measure.
                if (header->isSectionHidden(i) || !header->model())
                    continue;
                const QString text = header->model()->headerData(i, Qt::Horizontal).toString();
                const int needed = header->fontMetrics().horizontalAdvance(text);
                if (header->sectionSize(i) < needed)
                    cut << QStringLiteral("%1 column \"%2\": %3 < %4")
                               .arg(Where(header), text)
                               .arg(header->sectionSize(i))
                               .arg(needed);
            }
    }
    return cut;
}
