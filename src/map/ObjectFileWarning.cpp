/*
 * Writes the coordinate warning after the values, but only into a file that was opened and decoded
 * as strict UTF-8.
 */
#include "ObjectFileWarning.h"

void WriteCoordinateWarning(const QString& path, const TObjectFileLines& file, int valueLines)
{
    if (!file.Read || !file.Rewritable)
        return;
    QStringList lines = file.Lines;
    if (lines.size() > valueLines)
        lines[valueLines] = CoordinateFormatWarning();
    else
        lines << CoordinateFormatWarning();
    WriteObjectFile(path, lines);
}
