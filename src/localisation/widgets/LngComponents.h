#pragma once

#include <QString>
#include <functional>

class QAction;
class QObject;
class QWidget;

// How the texts of a window's components are reached: the window is the
// control's own window (a dialog, never the main window that parents it),
// its components are the named objects inside it that belong to no other
// window (menus and their items included).

// The window that holds the control; null for none.
QWidget* LngFormOf(QWidget* control);

// The form first, then every named component of the form, parents before
// their children. Objects named by Qt itself ("qt_...") are left out.
void ForEachLngComponent(QWidget* form, const std::function<void(QObject*)>& visit);

// The form first, then every object of the form, named or not, parents
// before their children.
void ForEachFormObject(QWidget* form, const std::function<void(QObject*)>& visit);

// The name a menu item is addressed by: the action's name, or its menu's.
QString LngMenuItemName(const QAction* action);

// The "Caption" of a component, when it has one: button, label, group and
// action texts, menu titles, window titles. False for other components.
bool LngCaption(const QObject* component, QString* caption);
bool SetLngCaption(QObject* component, const QString& caption);
// The "Hint" (tool tip) of a widget or an action.
bool LngHint(const QObject* component, QString* hint);
bool SetLngHint(QObject* component, const QString& hint);
