#pragma once

#include "core/Coordinates.h"
#include "map/MapObjectFile.h"
#include "map/ObjectFileWarning.h"

#include <QString>
#include <QStringList>

// The file side that favourite points and drawings share: the file an entry
// came from, reading it (with the warning line for coordinates that do not
// convert) and writing it back. Entry supplies ReadLines(lines), which ends
// with TakePosition, and Lines(); ValueLines is how many lines its values
// take.
template <class Entry, int ValueLines>
class TObjectFileEntry
{
public:
    // Full path of its file; empty until saved.
    QString NazevSouboru;

    bool CoordinatesBad() const { return FCoordinatesBad; }

    // Reads the file. When its coordinates do not convert, the warning goes
    // into the line after the values (rewritten only when the file was read
    // without loss) and the entry stays cleared.
    bool LoadFromFile(const QString& path)
    {
        const TObjectFileLines file = ReadObjectFile(path);
        Entry& entry = static_cast<Entry&>(*this);
        const bool read = entry.ReadLines(file.Lines);
        if (FCoordinatesBad)
            WriteCoordinateWarning(path, file, ValueLines);
        if (!read)
            return false;
        NazevSouboru = path;
        FRewritable = file.Rewritable;
        return true;
    }

    // Saves into path, or into its own file when path is empty. A file read
    // with bytes that could not be decoded is not overwritten unless the
    // entry was changed since (MarkChanged).
    bool SaveToFile(const QString& path = QString())
    {
        const QString target = path.isEmpty() ? NazevSouboru : path;
        if (target.isEmpty() || (target == NazevSouboru && !FRewritable))
            return false;
        if (!WriteObjectFile(target, static_cast<const Entry&>(*this).Lines()))
            return false;
        NazevSouboru = target;
        FRewritable = true;
        return true;
    }

    void MarkChanged() { FRewritable = true; }

protected:
    static constexpr int kValueLines = ValueLines;
    // The end of ReadLines: the position read, or, when a coordinate did not
    // convert, the entry cleared and marked (CoordinatesBad).
    bool TakePosition(double lat, double lon)
    {
        Entry& entry = static_cast<Entry&>(*this);
        if (lat == kNoCoordinate || lon == kNoCoordinate) {
            entry.Clear();
            FCoordinatesBad = true;
            return false;
        }
        entry.Lat = lat;
        entry.Lon = lon;
        return true;
    }

private:
    bool FCoordinatesBad = false;
    bool FRewritable = true;
};
