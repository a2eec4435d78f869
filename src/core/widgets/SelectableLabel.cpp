/*
 * Creates a label under the parent, named from Latin-1 text, whose text the mouse can select.
 */
#include "core/widgets/SelectableLabel.h"

#include <QLabel>

QLabel* NewSelectableLabel(QWidget* parent, const char* objectName)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(objectName));
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}
