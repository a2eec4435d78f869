#pragma once

#include <QMap>
#include <QString>

class QWidget;

// Every text a window shows, by where it is: "window/parent/child:Kind"
// (unnamed objects by class and position). Captions, hints, placeholders,
// lines of fixed combo boxes and lists, pages, list columns, status panels
// and menu items (their menus included).
QMap<QString, QString> WindowTexts(QWidget* window);

// A text with a Czech letter in it.
bool HasCzechLetters(const QString& text);
