/*
 * Creates a label owned by the parent and sets its font to bold.
 */
#include "BoldLabel.h"

#include <QLabel>

QLabel* BoldLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}
