#pragma once

#include <QString>
#include <QStringList>

// A favourite point: a named place shown with a coloured dot or a picture,
// kept in a .poi file of its own in the folder "poi".
class TPoi
{
public:
    // Full path of its file; empty until saved.
    QString NazevSouboru;
    // Picture file, relative to the program folder.
    QString ObrazekCesta;
    bool ObrazekZeSouboru = false;
    int BodVelikost = 4;
    // Six hex digits, red-green-blue.
    QString BodBarva = QStringLiteral("0000FF");
    double Lat = -9999999;
    double Lon = -9999999;
    QString Nazev;
    QString Popis;
    bool Zobrazovat = true;

    TPoi() = default;
    // Coordinates as lettered texts (N50,08 / E14.42).
    TPoi(const QString& obrazekCesta, bool obrazekZeSouboru, int bodVelikost, const QString& bodBarva,
        const QString& lat, const QString& lon, const QString& nazev, const QString& popis, bool zobrazovat);

    // The picture file's full path: under the program folder unless the
    // file keeps an absolute one; empty without a picture.
    QString PicturePath() const;

    void Clear();
    // A valid position and a name that is not blank.
    bool IsValid() const;

    // Nine lines: fewer leave the point cleared (false). Coordinates that
    // do not convert leave it cleared too and report it in CoordinatesBad.
    bool ReadLines(const QStringList& lines);
    QStringList Lines() const;
    bool CoordinatesBad() const { return FCoordinatesBad; }

    // Reads the file. When its coordinates do not convert, the warning goes
    // into line 10 of the file (rewritten only when it was read without
    // loss) and the point stays cleared.
    bool LoadFromFile(const QString& path);
    // Saves into path, or into its own file when path is empty. A file read
    // with bytes that could not be decoded is not overwritten unless the
    // point was changed since (MarkChanged).
    bool SaveToFile(const QString& path = QString());
    void MarkChanged() { FRewritable = true; }

private:
    bool FCoordinatesBad = false;
    bool FRewritable = true;
};
