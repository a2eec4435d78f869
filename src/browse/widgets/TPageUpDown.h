#pragma once

#include <QWidget>

class QToolButton;

// The pager's up-down arrows: a position within a range that wraps around
// at both ends.
class TPageUpDown : public QWidget
{
    Q_OBJECT

public:
    explicit TPageUpDown(QWidget* parent = nullptr);

    int Position() const { return FPosition; }
    int Maximum() const { return FMaximum; }
    // The range 1..maximum; the position is kept within it.
    void SetMaximum(int maximum);
    void SetPosition(int position);

    QToolButton* btnDown;
    QToolButton* btnUp;

signals:
    // An arrow was pressed: a step begins.
    void StepStarting();
    // A step ended at the new position.
    void Stepped(int position);

private:
    void Step(int delta);

    int FPosition = 1;
    int FMaximum = 1;
};
