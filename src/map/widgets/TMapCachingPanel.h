#pragma once

#include <QFrame>

class QLabel;
class QProgressBar;
class QPushButton;
struct TProgressInfo;

// The "Kešování mapy" panel over the map (pnlMapCaching): the start/stop
// button, progress gauge, the last tile's picture and the three counters.
class TMapCachingPanel : public QFrame
{
    Q_OBJECT

public:
    explicit TMapCachingPanel(QWidget* parent);

    // Shows a progress record; percent -1 clears the panel. urlPrefixLength
    // characters of the tile address (what precedes the template's first
    // placeholder) are left out.
    void ShowProgress(const TProgressInfo& progress, int urlPrefixLength);
    void Clear();

    QPushButton* btnCaching;
    QProgressBar* gProgress;
    QLabel* imgProgress;
    QLabel* lblCntTilt;
    QLabel* lblLastTilt;
    QLabel* lblRemainTile;
};
