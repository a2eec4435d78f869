/*
 * Formats the instrument state as one line and writes it through QSaveFile, only when it differs
 * from the last write that succeeded. The file is removed when the object is destroyed.
 */
#include "TSimStateFile.h"

#include <QFile>
#include <QSaveFile>

QByteArray TSimInstrumentState::ToLine() const
{
    QByteArray line;
    // The position appears only when both values are known: "lat=52.1000000 lon=4.3000000
    // heading=90.0 rotator=45.0".
    if (Lat && Lon)
        line += "lat=" + QByteArray::number(*Lat, 'f', 7) + " lon=" + QByteArray::number(*Lon, 'f', 7) + ' ';
    if (Heading)
        line += "heading=" + QByteArray::number(*Heading, 'f', 1) + ' ';
    return line + "rotator=" + QByteArray::number(Rotator, 'f', 1) + '\n';
}

TSimStateFile::TSimStateFile(QString path)
    : FPath(std::move(path))
{
}

TSimStateFile::~TSimStateFile()
{
    QFile::remove(FPath);
}

void TSimStateFile::Publish(const TSimInstrumentState& state)
{
    if (FLast == state)
        return;
    QSaveFile file(FPath);
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write(state.ToLine());
    // FLast changes only on a successful commit, so a failed write is tried again at the next
    // Publish.
    if (file.commit())
        FLast = state;
}
