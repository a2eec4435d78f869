#pragma once

#include "app/TStatusPair.h"

#include <QWidget>
#include <array>

// The five owner-drawn panels of the status bar: GPS, compass, rotator and
// scanner with their status images, then the status message.
class TStatusBarPanels : public QWidget
{
    Q_OBJECT

public:
    static constexpr std::array<int, 5> kPanelWidths { 200, 160, 160, 210, 180 };
    enum TPanel { spGps, spCompas, spRotator, spMikrotik, spMessage };

    explicit TStatusBarPanels(QWidget* parent = nullptr);

    // All panels at once; one repaint.
    void SetPanels(const std::array<TStatusPair, 4>& workers, const QString& message);
    // The text a panel shows and the code of its image (-1 for the message).
    QString PanelText(int panel) const;
    int PanelCode(int panel) const;

    QSize sizeHint() const override;

signals:
    // A right click on the rotator panel.
    void RotatorMenuRequested(const QPoint& globalPos);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QRect PanelRect(int panel) const;

    std::array<TStatusPair, 4> FWorkers;
    QString FMessage = QStringLiteral("...");
};
