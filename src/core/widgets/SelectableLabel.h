#pragma once

class QLabel;
class QWidget;

// A label whose text the user can select and copy, named for the language files.
QLabel* NewSelectableLabel(QWidget* parent, const char* objectName);
