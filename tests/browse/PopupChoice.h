#pragma once

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>
#include <QTimer>

// Picks the item of that name from the popup that a right click on the
// widget opens (by exec() or by popup()), as a user would (highlight, Enter); false when the popup had
// no such item visible and enabled.
inline bool ChooseFromPopup(QWidget* widget, const char* item)
{
    bool chosen = false;
    bool looked = false;
    QTimer::singleShot(0, [&] {
        looked = true;
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        auto* action = menu->findChild<QAction*>(QString::fromLatin1(item));
        if (!action || !action->isVisible() || !action->isEnabled()) {
            menu->close();
            return;
        }
        chosen = true;
        menu->setActiveAction(action);
        QTest::keyClick(menu, Qt::Key_Return);
    });
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(5, 5), widget->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(widget, &click);
    // A popup opened by exec() has been answered by now, one opened by popup() not yet.
    if (!QTest::qWaitFor([&] { return looked; }, 5000))
        return false;
    return chosen;
}
