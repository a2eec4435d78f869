#include "NmeaSentence.h"

// XORs each body byte; badChecksum flips fixed bits so it never matches; rightJustified turns 0xA
// into "0A".
QByteArray NmeaSentence(const QByteArray& body, bool badChecksum)
{
    unsigned char sum = 0;
    for (const char c : body)
        sum ^= static_cast<unsigned char>(c);
    if (badChecksum)
        sum ^= 0x5A;
    return '$' + body + '*' + QByteArray::number(sum, 16).rightJustified(2, '0').toUpper() + "\r\n";
}
