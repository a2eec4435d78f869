#pragma once

class QWidget;

// Covers the window with a black layer of opacity 80/255 that follows the
// window's size; the layer is shown and disabled. The caller deletes it when
// the modal work is over.
QWidget* ShowDimmingLayer(QWidget* window);

// Moves the panel so that its centre lies on the control's centre.
void CenterPanel(QWidget* panel, const QWidget* control);
