/*
 * Paints the status bar as five panels in fixed order, laid left to right from kPanelWidths. The
 * four worker panels show a status image chosen by their code; the message panel stretches to the
 * right edge. SetPanels and SetPanelCaption store new texts, UpdateDescription rebuilds the
 * tooltip and accessible description, one line per panel, and update schedules the repaint. A
 * panel index also indexes FWorkers and FCaptions, but spMessage lies past their end, so accessors
 * check panel < spMessage before indexing.
 */
#include "TStatusBarPanels.h"

#include "StatusImages.h"
#include "core/Translation.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStringList>
#include <QStyle>
#include <QStyleOption>

namespace {
constexpr int kImageSize = 16;
constexpr int kImageGap = 2;
constexpr int kPanelGap = 2;
} // namespace

TStatusBarPanels::TStatusBarPanels(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("StatusBar"));
    // The image height plus 3 px above and below.
    setMinimumHeight(kImageSize + 6);
    UpdateDescription();
}

QSize TStatusBarPanels::sizeHint() const
{
    int width = 0;
    // 910 px of panels plus five 2 px gaps gives 920 px.
    for (const int panelWidth : kPanelWidths)
        width += panelWidth + kPanelGap;
    return { width, kImageSize + 6 };
}

void TStatusBarPanels::SetPanels(const std::array<TStatusPair, 4>& workers, const QString& message)
{
    // Identical input skips the tooltip rebuild and the repaint, so a repeated status update costs
    // nothing.
    if (workers == FWorkers && message == FMessage)
        return;
    FWorkers = workers;
    FMessage = message;
    UpdateDescription();
    update();
}

void TStatusBarPanels::UpdateDescription()
{
    QStringList lines;
    for (int panel = spGps; panel <= spMessage; ++panel) {
        QString line = PanelText(panel);
        // A worker line then reads like "GPS: <text> – <detail>"; the message line never gets a
        // detail.
        if (panel < spMessage && !FWorkers[static_cast<size_t>(panel)].Detail.isEmpty())
            line += QStringLiteral(" – ") + FWorkers[static_cast<size_t>(panel)].Detail;
        lines << line;
    }
    const QString description = lines.join(QLatin1Char('\n'));
    setToolTip(description);
    setAccessibleName(TrText(QStringLiteral("Stavový řádek")));
    setAccessibleDescription(description);
}

QString TStatusBarPanels::PanelText(int panel) const
{
    // Any index outside the four worker panels, including a negative one, reads as the message
    // panel.
    if (panel < 0 || panel >= spMessage)
        return FMessage;
    const auto index = static_cast<size_t>(panel);
    // "GPS" and "MIKROTIK" read the same in every language unless a language
    // file gives the panel another caption.
    const QString caption = panel == spCompas || panel == spRotator ? TrText(FCaptions[index]) : FCaptions[index];
    return caption + QStringLiteral(": ") + FWorkers[index].Text;
}

int TStatusBarPanels::PanelCount() const
{
    // Counts only the four worker panels, so the message panel has no caption to edit.
    return spMessage;
}

QString TStatusBarPanels::PanelCaption(int panel) const
{
    return panel >= 0 && panel < spMessage ? FCaptions[static_cast<size_t>(panel)] : QString();
}

void TStatusBarPanels::SetPanelCaption(int panel, const QString& caption)
{
    if (panel < 0 || panel >= spMessage)
        return;
    FCaptions[static_cast<size_t>(panel)] = caption;
    UpdateDescription();
    update();
}

int TStatusBarPanels::PanelCode(int panel) const
{
    // The message panel gives -1.
    return panel < spMessage ? FWorkers[static_cast<size_t>(panel)].Code : -1;
}

QRect TStatusBarPanels::PanelRect(int panel) const
{
    int left = 0;
    // For spRotator (2) the left edge is 200 + 2 + 160 + 2 = 364.
    for (int i = 0; i < panel; ++i)
        left += kPanelWidths[static_cast<size_t>(i)] + kPanelGap;
    // The message panel takes what is left.
    const int width = panel == spMessage ? std::max(kPanelWidths[spMessage], this->width() - left)
                                         : kPanelWidths[static_cast<size_t>(panel)];
    return { left, 0, width, height() };
}

void TStatusBarPanels::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    for (int panel = spGps; panel <= spMessage; ++panel) {
        const QRect box = PanelRect(panel);
        QStyleOptionFrame frame;
        frame.initFrom(this);
        frame.rect = box;
        frame.lineWidth = 1;
        frame.state |= QStyle::State_Sunken;
        style()->drawPrimitive(QStyle::PE_FrameStatusBarItem, &frame, &painter, this);
        QRect textBox = box.adjusted(3, 0, -3, 0);
        if (panel < spMessage) {
            // Centres the 16 px image vertically in the panel.
            const int top = box.top() + (box.height() - kImageSize) / 2;
            painter.drawPixmap(textBox.left(), top, StatusImage(PanelCode(panel), kImageSize));
            textBox.setLeft(textBox.left() + kImageSize + kImageGap);
        }
        const QString text
            = painter.fontMetrics().elidedText(PanelText(panel), Qt::ElideRight, textBox.width());
        painter.drawText(textBox, Qt::AlignLeft | Qt::AlignVCenter, text);
    }
}

void TStatusBarPanels::mousePressEvent(QMouseEvent* event)
{
    // Only a right click inside the rotator panel's rectangle raises the menu; any other press
    // gets the default handling.
    if (event->button() == Qt::RightButton && PanelRect(spRotator).contains(event->position().toPoint())) {
        emit RotatorMenuRequested(event->globalPosition().toPoint());
        return;
    }
    QWidget::mousePressEvent(event);
}
