/*
 * The widget side of the map: TOsmMap does the work and draws through this widget as its surface,
 * and the input handler's drag state is passed into every paint.
 */
#include "map/widgets/TSimpleOsmMap.h"

#include "map/widgets/BringIntoView.h"
#include "map/widgets/TMapInputHandler.h"

#include <QApplication>
#include <QClipboard>
#include <QPainter>

TSimpleOsmMap::TSimpleOsmMap(const QString& dbUser, const QString& dbPassword, QWidget* parent)
    : QWidget(parent)
    , FMap(*this, dbUser, dbPassword)
    , FInput(new TMapInputHandler(*this))
{
    setObjectName(QStringLiteral("osmMapa"));
    setFocusPolicy(Qt::StrongFocus);
    // Delivers moves without a pressed button, which the input handler uses to track the mouse
    // pixel.
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    connect(&FMap, &TOsmMap::TileArrived, this, &TSimpleOsmMap::TileArrived);
    connect(&FMap, &TOsmMap::ViewChanged, this, &TSimpleOsmMap::ViewChanged);
}

TSimpleOsmMap::~TSimpleOsmMap() = default;

QImage TSimpleOsmMap::ComposedImage()
{
    QImage image(size(), QImage::Format_ARGB32_Premultiplied);
    // The transparent fill means the composed picture holds only what the map paints; the
    // clipboard copy drops alpha.
    image.fill(0x00FFFFFF);
    QPainter painter(&image);
    PaintMap(painter);
    return image;
}

void TSimpleOsmMap::CopyToClipboard()
{
    QApplication::clipboard()->setImage(ComposedImage().convertToFormat(QImage::Format_RGB32));
}

void TSimpleOsmMap::ShowCoverage(const QString& caption, std::vector<TCoverageDot> dots)
{
    if (!FMap.SetCoverage(caption, std::move(dots)))
        return;
    BringIntoView(this);
    FMap.FitCoverage();
}

void TSimpleOsmMap::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    PaintMap(painter);
}

void TSimpleOsmMap::PaintMap(QPainter& painter)
{
    FMap.Paint(painter, { FInput->Panning(), FInput->Selection(), FInput->Pointer() });
}

void TSimpleOsmMap::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    FMap.ShowMap();
}
