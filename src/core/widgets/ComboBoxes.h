#pragma once

#include <QString>

class QComboBox;

// Selects the first item whose first character is the text's first character
// (a stored parity letter "N" shows its item "None"); without a match, or for
// an empty text, nothing changes.
void SelectComboItemByInitial(QComboBox* combo, const QString& text);
