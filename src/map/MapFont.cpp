/*
 * Builds the default application font at 8 points, optionally bold.
 */
#include "map/MapFont.h"

QFont MapFont(bool bold)
{
    QFont font;
    font.setPointSize(8);
    font.setBold(bold);
    return font;
}
