/*
 * Shows a frameless, always-on-top window at once when it is constructed, centred on the main
 * window, with a spinner turning at 80 ms per frame. Every close request is ignored, so the window
 * goes away only when its owner destroys it.
 */
#include "TfUkoncovani.h"

#include "TSpinnerPicture.h"
#include "core/Translation.h"
#include "core/widgets/DimmingLayer.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>

namespace {
constexpr int kFrameMs = 80;
}

TfUkoncovani::TfUkoncovani(QWidget* mainWindow)
    : QWidget(mainWindow, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , FPicture(new TSpinnerPicture(kFrameMs, this))
{
    setObjectName(QStringLiteral("fUkoncovani"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    setAutoFillBackground(true);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(FPicture);
    layout->addWidget(new QLabel(TrText(QStringLiteral("Ukončování ...")), this));
    adjustSize();
    // Without a main window, the window stays where Qt first places it.
    if (mainWindow)
        move(mainWindow->geometry().center() - rect().center());
    show();
    FPicture->Start();
}

void TfUkoncovani::closeEvent(QCloseEvent* event)
{
    event->ignore();
}
