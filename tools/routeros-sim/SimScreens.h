#pragma once

#include "SimScenario.h"

#include <QByteArray>
#include <QStringList>
#include <vector>

// One device line of a display at the moment of drawing.
struct SimRow
{
    const SimDevice* Device = nullptr;
    bool Heard = false;
    int Signal = 0;
    int Snr = 0;
};

enum class SimView { Scan, Networks, Stations, Frequencies };

// The client's terminal: its window size (Telnet NAWS) unless the log-in name
// asks for another ("admin+tc300w300h": no colours, 300 columns, 300 lines).
struct SimTerminal
{
    int Width = 80;
    int Height = 24;
    bool Colours = true;

    SimTerminal WithLoginSuffix(const QString& suffix) const;
};

// The radio's displays as fixed-width text tables: a flag legend, the header
// of column titles (padded to the full table width), one line per device, and
// the key-help footer.
class SimScreens
{
public:
    // The legend and the header; the footer comes separately.
    static QStringList Head(SimView view, SimLayout layout);
    static QStringList Rows(SimView view, SimLayout layout, const std::vector<SimRow>& rows);
    static QString Footer(SimView view);

    // The bytes of one redraw: cursor home (a full clear on the first draw),
    // every line cleared to its end, the header in bold when colours are on,
    // lines cut to the terminal's width and the body to its height. A non-empty
    // oversized line follows the body uncut (a radio gone wrong).
    static QByteArray Draw(const QStringList& head, const QStringList& body, const QString& footer,
                           const SimTerminal& terminal, bool firstDraw, const QString& oversized = QString());
};
