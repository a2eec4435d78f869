#pragma once

#include "TRozsahNodeData.h"

#include <QString>

// The rule text of the settings ("vzhled" / "extra_barvy_def") as rows of
// the rule grid, and back. Reading pads short rules with empty fields; an
// unreadable colour reads as unreadableColour, an empty flag as on.
TRozsahNodeList ReadRuleRows(const QString& text, const QColor& unreadableColour = Qt::red);
// Each row "colour|frequency|description|sound|watch|scan|" followed by ";";
// a sound file that does not exist is dropped.
QString WriteRuleRows(const TRozsahNodeList& rows);

// How a chosen sound file is stored: relative to the program folder when it
// lies inside it, else with its full path; empty for a file that does not exist.
QString StoredSoundPath(const QString& fullPath);
