#pragma once

#include "settings/TNastaveni.h"

class QWidget;

// The main window's place and size, kept in the settings between runs; a
// bound never stored keeps the window's designed value.
void ApplyWindowBounds(QWidget& window, const TWindowBounds& bounds);
TWindowBounds WindowBoundsOf(const QWidget& window);
