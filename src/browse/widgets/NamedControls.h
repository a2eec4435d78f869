#pragma once

#include <QStringList>

class QComboBox;
class QLineEdit;
class QWidget;

// The browse windows' text fields and letter boxes, made with their component
// names. 32767 is a line edit's own length limit.
QLineEdit* NewNamedEdit(QWidget* parent, const char* name, int maxLength = 32767);
QComboBox* NewLetterCombo(QWidget* parent, const char* name, const QStringList& letters);
