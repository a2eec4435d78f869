#pragma once

class QLabel;
class QString;
class QWidget;

// A label in a bold font: the fields a dialog cannot do without.
QLabel* BoldLabel(const QString& text, QWidget* parent);
