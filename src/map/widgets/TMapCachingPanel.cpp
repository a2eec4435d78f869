/*
 * A fixed-size panel that shows a map caching run: a start button, a percentage bar, the last
 * cached tile picture, and labels for the tile count, the last tile's address and the time left.
 * It starts hidden and empty; ShowProgress fills it from each progress report and Clear empties
 * it.
 */
#include "map/widgets/TMapCachingPanel.h"

#include "core/Translation.h"
#include "map/TCachingThread.h"
#include "map/TileImage.h"

#include <QLabel>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Makes a label with an object name and a translated tooltip, left empty until ShowProgress sets
// its text.
QLabel* NewLabel(const char* objectName, const char* hint, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(objectName));
    label->setToolTip(TrText(QString::fromUtf8(hint)));
    return label;
}

} // namespace

TMapCachingPanel::TMapCachingPanel(QWidget* parent)
    : QFrame(parent)
    , btnCaching(new QPushButton(TrText(QStringLiteral("Spustit kešování mapy")), this))
    , gProgress(new QProgressBar(this))
    , imgProgress(new QLabel(this))
    , lblCntTilt(NewLabel("lblCntTilt", "Počet nakešovaných obrázků", this))
    , lblLastTilt(NewLabel("lblLastTilt", "Poslední kešovaný obrázek mapy", this))
    , lblRemainTile(NewLabel("lblRemainTile", "Odhadovaný zbývající čas", this))
{
    setObjectName(QStringLiteral("pnlMapCaching"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    // Holds the 256 x 256 tile picture plus the button, bar and labels inside 2-pixel margins.
    setFixedSize(260, 340);
    btnCaching->setObjectName(QStringLiteral("btnCaching"));
    gProgress->setObjectName(QStringLiteral("gProgress"));
    gProgress->setRange(0, 100);
    imgProgress->setObjectName(QStringLiteral("imgProgress"));
    imgProgress->setFixedSize(256, 256);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(1);
    for (QWidget* widget : std::initializer_list<QWidget*> {
             btnCaching, gProgress, imgProgress, lblCntTilt, lblLastTilt, lblRemainTile })
        layout->addWidget(widget);
    Clear();
    hide();
}

void TMapCachingPanel::Clear()
{
    gProgress->setValue(0);
    lblCntTilt->clear();
    lblLastTilt->clear();
    lblRemainTile->clear();
    imgProgress->clear();
}

void TMapCachingPanel::ShowProgress(const TProgressInfo& progress, int urlPrefixLength)
{
    // A percentage of -1 marks no run in progress and empties the panel.
    if (progress.ProgressProc == -1) {
        Clear();
        return;
    }
    gProgress->setValue(progress.ProgressProc);
    // Shows the downloaded tiles against all tiles of the run.
    lblCntTilt->setText(TrFormat(
        QString::fromUtf8("Počet obrázků: %d / %d"), { progress.CntDwnTiles, progress.CntAllTiles }));
    lblLastTilt->setText(
        TrFormat(QString::fromUtf8("Obrázek: %s"), { progress.LastTileUrl.mid(urlPrefixLength) }));
    lblRemainTile->setText(TrFormat(QString::fromUtf8("Zbývající čas: %s"), { progress.RemainTime }));
    // A report without picture bytes leaves the previous picture in place.
    if (!progress.ImgStream.isEmpty())
        imgProgress->setPixmap(QPixmap::fromImage(DecodeTile(progress.ImgStream)));
}
