/*
 * Splits the semicolon-separated setup text into TComPortSetup fields, padding to six so that
 * short or empty text reads as empty fields.
 */
#include "TComPortSetup.h"

#include <QStringList>

namespace {

constexpr int kSetupFieldCount = 6;

int StopBitsCodeOf(const QString& text)
{
    if (text == QLatin1String("1,5") || text == QLatin1String("1.5"))
        return sbOneAndHalf;
    if (text == QLatin1String("2"))
        return sbTwo;
    return sbOne;
}

} // namespace

TComPortSetup TComPortSetup::Parse(const QString& text)
{
    QStringList fields = text.split(QLatin1Char(';'));
    // "/dev/ttyS0;9600" becomes six fields with four of them empty; the trailing ";" of a full
    // setup adds a seventh, empty field that is never read.
    while (fields.size() < kSetupFieldCount)
        fields.append(QString());

    TComPortSetup setup;
    for (int i = 0; i < kSetupFieldCount; ++i)
        setup.Configured = setup.Configured || !fields.at(i).isEmpty();

    setup.Port = fields.at(0);
    bool baudOk = false;
    bool dataOk = false;
    setup.BaudRate = fields.at(1).toInt(&baudOk);
    setup.DataBits = fields.at(2).toInt(&dataOk);
    setup.NumbersValid = baudOk && dataOk;
    setup.StopBits = StopBitsCodeOf(fields.at(3));
    setup.Parity = fields.at(4).isEmpty() ? QChar() : fields.at(4).at(0);
    // Any flow text other than "1" or "2", empty included, leaves both flags false.
    setup.HardFlow = fields.at(5) == QLatin1String("1");
    setup.SoftFlow = fields.at(5) == QLatin1String("2");
    return setup;
}
