/*
 * Lets a map pre-fetch go ahead unasked up to a fixed number of tile visits, and asks the user
 * above it.
 */
#include "PrefetchLimit.h"

#include "core/Translation.h"
#include "core/widgets/MessageDialogs.h"
#include "map/TCachingThread.h"

namespace {
constexpr qint64 kAskAboveTiles = 1000000;
}

bool ConfirmPrefetchSize(const TCachingThread& thread)
{
    const qint64 visits = thread.DefinedTileVisits();
    // Exactly 1000000 visits pass without a question; 1000001 brings the question, and declining
    // it returns false.
    return visits <= kAskAboveTiles
        || ConfirmAction(TrFormat(
            QString::fromUtf8("Kešování projde %d obrázků mapy. Opravdu chcete pokračovat?"), { visits }));
}
