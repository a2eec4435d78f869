/*
 * Walks a window's objects and reads or writes the caption and hint texts of its components. Both
 * walks start with the form and go depth first through children, stopping at widgets that are
 * windows of their own, except menus, so a child dialog is left to its own walk while the form's
 * menus stay in it. ForEachLngComponent narrows the walk to the form and to objects with a name Qt
 * did not give. The getters and setters test types in the same order, so a text LngCaption reads
 * is written back by SetLngCaption on the same kind of component.
 */
#include "LngComponents.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>

namespace {

bool OwnWindow(const QObject* object)
{
    const auto* widget = qobject_cast<const QWidget*>(object);
    // A menu is a window of its own in Qt, yet part of the form it sits in.
    return widget && widget->isWindow() && !qobject_cast<const QMenu*>(widget);
}

void VisitChildren(QObject* parent, const std::function<void(QObject*)>& visit)
{
    // Recursion follows each child before its next sibling, so every parent is visited before its
    // children; a child window's whole subtree is skipped.
    for (QObject* child : parent->children()) {
        if (OwnWindow(child))
            continue;
        visit(child);
        VisitChildren(child, visit);
    }
}

} // namespace

QWidget* LngFormOf(QWidget* control)
{
    return control ? control->window() : nullptr;
}

void ForEachFormObject(QWidget* form, const std::function<void(QObject*)>& visit)
{
    visit(form);
    VisitChildren(form, visit);
}

void ForEachLngComponent(QWidget* form, const std::function<void(QObject*)>& visit)
{
    ForEachFormObject(form, [&](QObject* object) {
        const QString name = object->objectName();
        // Example: a child named "btnOk" is visited, an unnamed layout and
        // "qt_scrollarea_viewport" are not, and the form itself passes whatever its name.
        if (object == form || (!name.isEmpty() && !name.startsWith(QLatin1String("qt_"))))
            visit(object);
    });
}

QString LngMenuItemName(const QAction* action)
{
    // An unnamed action that opens a submenu takes the submenu's object name; otherwise the
    // action's own name is returned, possibly empty.
    if (!action->objectName().isEmpty() || !action->menu())
        return action->objectName();
    return action->menu()->objectName();
}

bool LngCaption(const QObject* component, QString* caption)
{
    // Order decides the property: a QMenu is also a window, so it is tested before the window case
    // and yields its title; the window title is used only when no earlier type matched.
    if (const auto* button = qobject_cast<const QAbstractButton*>(component))
        *caption = button->text();
    else if (const auto* label = qobject_cast<const QLabel*>(component))
        *caption = label->text();
    else if (const auto* group = qobject_cast<const QGroupBox*>(component))
        *caption = group->title();
    else if (const auto* action = qobject_cast<const QAction*>(component))
        *caption = action->text();
    else if (const auto* menu = qobject_cast<const QMenu*>(component))
        *caption = menu->title();
    else if (const auto* widget = qobject_cast<const QWidget*>(component); widget && widget->isWindow())
        *caption = widget->windowTitle();
    else
        return false;
    return true;
}

bool SetLngCaption(QObject* component, const QString& caption)
{
    if (auto* button = qobject_cast<QAbstractButton*>(component))
        button->setText(caption);
    else if (auto* label = qobject_cast<QLabel*>(component))
        label->setText(caption);
    else if (auto* group = qobject_cast<QGroupBox*>(component))
        group->setTitle(caption);
    else if (auto* action = qobject_cast<QAction*>(component))
        action->setText(caption);
    else if (auto* menu = qobject_cast<QMenu*>(component))
        menu->setTitle(caption);
    else if (auto* widget = qobject_cast<QWidget*>(component); widget && widget->isWindow())
        widget->setWindowTitle(caption);
    else
        return false;
    return true;
}

bool LngHint(const QObject* component, QString* hint)
{
    // QAction::toolTip falls back to the action's text when no tool tip was set, so a tool tip
    // equal to the text counts as none: an action "Open" without a tool tip yields an empty hint.
    if (const auto* widget = qobject_cast<const QWidget*>(component))
        *hint = widget->toolTip();
    else if (const auto* action = qobject_cast<const QAction*>(component))
        *hint = action->toolTip() == action->text() ? QString() : action->toolTip();
    else
        return false;
    return true;
}

bool SetLngHint(QObject* component, const QString& hint)
{
    if (auto* widget = qobject_cast<QWidget*>(component))
        widget->setToolTip(hint);
    else if (auto* action = qobject_cast<QAction*>(component))
        action->setToolTip(hint);
    else
        return false;
    return true;
}
