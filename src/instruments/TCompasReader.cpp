/*
 * Reads the compass on the TComThread worker and keeps its last heading. On each pass ProcessData
 * takes the received line and, when it contains "IIHDG", stores the result of HeadingOf under
 * FMyCS; a port error instead resets the heading to kNoAzimut and closes the port. HeadingOf
 * checks the checksum, takes the text between the first and second comma and rounds it with
 * ToWholeDegrees. Other threads read the heading through Azimut, which takes the same lock.
 */
#include "TCompasReader.h"

#include "WholeDegrees.h"

#include <QMutexLocker>

namespace {

// The "$" goes first, then "*" and the two expected digits; the XOR of every
// remaining character, as two upper-case hex digits, must equal them.
bool ChecksumMatches(const QString& sentence)
{
    // Drops the leading character, the "$", so the XOR starts after it.
    QString text = sentence.mid(1);
    const qsizetype star = text.indexOf(QLatin1Char('*'));
    if (star < 0)
        return false;
    const QString expected = text.mid(star + 1, 2);
    // Removes "*" and the two digits so only the body is XORed. For "$AB*03": text "AB*03", star
    // 2, expected "03", text "AB", sum 0x41 ^ 0x42 = 0x03, written "03": a match.
    text.remove(star, 3);
    ushort sum = 0;
    for (const QChar c : std::as_const(text))
        sum ^= c.unicode();
    return expected == QStringLiteral("%1").arg(sum, 2, 16, QLatin1Char('0')).toUpper();
}

} // namespace

TCompasReader::TCompasReader() = default;

TCompasReader::~TCompasReader()
{
    ShutDown();
}

int32_t TCompasReader::Azimut() const
{
    QMutexLocker lock(&FMyCS);
    return FAzimut;
}

void TCompasReader::SetAzimut(int32_t azimut)
{
    QMutexLocker lock(&FMyCS);
    FAzimut = azimut;
}

void TCompasReader::ProcessData()
{
    bool reading = true;
    if (PortErrorOccurred()) {
        SetAzimut(kNoAzimut);
        CloseComPort();
    } else {
        const QString line = ComStringData();
        // Passed on as the update flag: false for a line without IIHDG, true after a heading or a
        // port error.
        reading = line.contains(QLatin1String("IIHDG"));
        if (reading)
            SetAzimut(HeadingOf(line));
    }
    CallUpdateDataProcedure(reading);
}

int32_t TCompasReader::HeadingOf(const QString& sentence)
{
    if (!ChecksumMatches(sentence) || !sentence.contains(QLatin1Char(',')))
        return kNoAzimut;
    int32_t heading = kNoAzimut;
    // Section 1 is the first field after the sentence name: "$IIHDG,127.5,..." gives "127.5",
    // which rounds to 128. An empty or non-numeric field keeps kNoAzimut.
    return ToWholeDegrees(sentence.section(QLatin1Char(','), 1, 1), heading) ? heading : kNoAzimut;
}
