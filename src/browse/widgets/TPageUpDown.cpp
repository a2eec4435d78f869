/*
 * Two arrow buttons step a position through 1..maximum, wrapping from the last value to the first
 * and back, and signal before and after each step.
 */
#include "browse/widgets/TPageUpDown.h"

#include <QHBoxLayout>
#include <QToolButton>
#include <algorithm>

TPageUpDown::TPageUpDown(QWidget* parent)
    : QWidget(parent)
    , btnDown(new QToolButton(this))
    , btnUp(new QToolButton(this))
{
    btnDown->setObjectName(QStringLiteral("btnDown"));
    btnUp->setObjectName(QStringLiteral("btnUp"));
    btnDown->setArrowType(Qt::LeftArrow);
    btnUp->setArrowType(Qt::RightArrow);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(btnDown);
    layout->addWidget(btnUp);
    // pressed arrives before clicked, so StepStarting is emitted before the step and its Stepped
    // signal.
    for (QToolButton* button : { btnDown, btnUp })
        connect(button, &QToolButton::pressed, this, &TPageUpDown::StepStarting);
    connect(btnDown, &QToolButton::clicked, this, [this] { Step(-1); });
    connect(btnUp, &QToolButton::clicked, this, [this] { Step(1); });
}

void TPageUpDown::SetMaximum(int maximum)
{
    // A maximum below 1 becomes 1, and the position is clamped again: position 7 under a new
    // maximum of 5 becomes 5.
    FMaximum = std::max(1, maximum);
    SetPosition(FPosition);
}

void TPageUpDown::SetPosition(int position)
{
    FPosition = std::clamp(position, 1, FMaximum);
}

void TPageUpDown::Step(int delta)
{
    int position = FPosition + delta;
    // With maximum 5, stepping up from 5 gives 1 and stepping down from 1 gives 5.
    if (position > FMaximum)
        position = 1;
    else if (position < 1)
        position = FMaximum;
    FPosition = position;
    emit Stepped(FPosition);
}
