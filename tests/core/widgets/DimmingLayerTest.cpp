/*
 * Checks ShowDimmingLayer and CenterPanel. ShowDimmingLayer returns a visible but disabled child
 * that covers the window, darkens what lies under it, and keeps following the window's size.
 * CenterPanel places a widget over the centre of a control, in the coordinates of the widget's own
 * parent.
 */
#include "core/widgets/DimmingLayer.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMainWindow>
#include <QPalette>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

TEST(DimmingLayer, CoversTheWindowDarkenedAndDisabled)
{
    QMainWindow window;
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, Qt::white);
    window.setPalette(palette);
    window.resize(400, 300);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    const std::unique_ptr<QWidget> layer(ShowDimmingLayer(&window));
    EXPECT_EQ(layer->geometry(), window.rect());
    EXPECT_TRUE(layer->isVisible());
    EXPECT_FALSE(layer->isEnabled());
    // Only the layer is disabled; the window underneath stays enabled.
    EXPECT_TRUE(window.isEnabled());

    // White under black at 80/255 is 255 * 175 / 255.
    const QColor pixel = window.grab().toImage().pixelColor(200, 150);
    EXPECT_NEAR(pixel.red(), 175, 2);
    EXPECT_EQ(pixel.red(), pixel.blue());

    window.resize(500, 350);
    // The layer follows the resize once the pending events are handled.
    QApplication::processEvents();
    EXPECT_EQ(layer->geometry(), window.rect());
}

TEST(DimmingLayer, CenterPanelOnAControl)
{
    QWidget window;
    window.resize(400, 300);
    auto* control = new QWidget(&window);
    control->setGeometry(100, 50, 200, 120);
    auto* panel = new QLabel(&window);
    panel->setGeometry(0, 0, 60, 20);
    auto* inside = new QWidget(control);
    inside->resize(40, 40);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    CenterPanel(panel, control);
    // The panel shares the window as parent. The control spans x 100..300 and y 50..170, so its
    // centre is (200, 110). Taking half of 60 x 20 off that gives (170, 100).
    EXPECT_EQ(panel->geometry(), QRect(170, 100, 60, 20));
    CenterPanel(inside, control);
    // inside is a child of control, so its position is control-relative: (200 - 40) / 2 = 80 and
    // (120 - 40) / 2 = 40.
    EXPECT_EQ(inside->pos(), QPoint(80, 40));
}
