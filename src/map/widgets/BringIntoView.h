#pragma once

class QWidget;

// Turns every tab page that holds the widget to the front, outermost first.
void BringIntoView(QWidget* widget);
