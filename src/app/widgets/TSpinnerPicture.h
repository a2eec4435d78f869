#pragma once

#include <QTimer>
#include <QWidget>

// A small turning picture: twelve frames of a wheel of dots, one frame per
// timer step. The running-measurement picture (100 ms frames) and the
// picture of the closing window (80 ms) are both one of these.
class TSpinnerPicture : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kFrameCount = 12;

    TSpinnerPicture(int frameMs, QWidget* parent = nullptr);

    // Frame 0, visible, the timer on.
    void Start();
    // Hidden, the timer off.
    void Stop();
    bool Running() const;
    // The frame drawn next (AnimMeasIxd).
    int Frame() const { return FFrame; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void NextFrame();

    QTimer FTimer;
    int FFrame = 0;
    int FShownFrame = 0;
};
