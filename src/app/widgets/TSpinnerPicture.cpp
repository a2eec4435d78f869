/*
 * Draws a ring of kFrameCount dots whose opacity fades behind a moving head. A single-shot timer
 * drives it, and NextFrame restarts that timer only while the widget is visible, so hiding the
 * widget ends the animation after at most one more step. Start shows frame 0 and starts the timer;
 * Stop hides the widget and stops it.
 */
#include "TSpinnerPicture.h"

#include <QPainter>

TSpinnerPicture::TSpinnerPicture(int frameMs, QWidget* parent)
    : QWidget(parent)
{
    FTimer.setInterval(frameMs);
    // The timer is single-shot because NextFrame restarts it itself, and only while the widget is
    // visible.
    FTimer.setSingleShot(true);
    connect(&FTimer, &QTimer::timeout, this, &TSpinnerPicture::NextFrame);
    setFixedSize(sizeHint());
    hide();
}

QSize TSpinnerPicture::sizeHint() const
{
    return { 24, 24 };
}

void TSpinnerPicture::Start()
{
    FFrame = 0;
    FShownFrame = 0;
    show();
    update();
    FTimer.start();
}

void TSpinnerPicture::Stop()
{
    hide();
    FTimer.stop();
}

bool TSpinnerPicture::Running() const
{
    return isVisible() && FTimer.isActive();
}

void TSpinnerPicture::NextFrame()
{
    // FShownFrame is the frame being painted, and FFrame then moves on, so Frame() reports the
    // frame drawn next.
    FShownFrame = FFrame;
    // The frame is painted at once rather than queued, so the frame shown matches FShownFrame
    // before FFrame advances.
    repaint();
    FFrame = (FFrame + 1) % kFrameCount;
    if (isVisible())
        FTimer.start();
}

void TSpinnerPicture::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), Qt::white);
    painter.translate(rect().center());
    // At the fixed 24×24 size this gives a radius of 9, leaving room for the 2.2 px dots at the
    // edge.
    const qreal radius = std::min(width(), height()) / 2.0 - 3;
    for (int dot = 0; dot < kFrameCount; ++dot) {
        // The head dot is darkest; the tail fades.
        const int age = (FShownFrame - dot + kFrameCount) % kFrameCount;
        QColor color(30, 90, 200);
        color.setAlpha(255 - age * 200 / kFrameCount);
        painter.save();
        painter.rotate(dot * 360.0 / kFrameCount);
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        painter.drawEllipse(QPointF(0, -radius), 2.2, 2.2);
        painter.restore();
    }
}
