#pragma once

#include "core/widgets/IPanelTexts.h"
#include "recording/TStatusPair.h"

#include <QWidget>
#include <array>

// The five owner-drawn panels of the status bar: GPS, compass, rotator and
// scanner with their status images, then the status message. A painted panel
// cuts a long text, and screen readers see no text at all: the tooltip and
// the accessible description carry every panel's whole text.
class TStatusBarPanels : public QWidget, public IPanelTexts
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

    // The captions before the four workers' texts ("GPS", "KOMPAS", ...).
    int PanelCount() const override;
    QString PanelCaption(int panel) const override;
    void SetPanelCaption(int panel, const QString& caption) override;

    QSize sizeHint() const override;

signals:
    // A right click on the rotator panel.
    void RotatorMenuRequested(const QPoint& globalPos);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QRect PanelRect(int panel) const;
    void UpdateDescription();

    std::array<TStatusPair, 4> FWorkers;
    QString FMessage = QStringLiteral("...");
    std::array<QString, 4> FCaptions { QStringLiteral("GPS"), QStringLiteral("KOMPAS"), QStringLiteral("ROTÁTOR"),
        QStringLiteral("MIKROTIK") };
};
