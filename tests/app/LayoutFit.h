#pragma once

#include <QStringList>

class QWidget;

// The texts a window cuts at its present size: button captions and
// one-line labels narrower than their text, page tabs and list column
// headers narrower than their captions. Only what is visible counts.
QStringList CutTexts(QWidget* window);
