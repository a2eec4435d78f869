#include "ComboBoxes.h"

#include <QComboBox>

void SelectComboItemByInitial(QComboBox* combo, const QString& text)
{
    if (text.isEmpty())
        return;
    for (int i = 0; i < combo->count(); ++i) {
        if (combo->itemText(i).startsWith(text.front())) {
            // setCurrentIndex also shows the item's text in an editable box.
            combo->setCurrentIndex(i);
            return;
        }
    }
}
