/*
 * Converts between a watch entry and the texts of the add/edit dialog. WatchDialogTextsOf fills
 * the fields from an entry, and WatchDialogRefusal requires a MAC, SSID or radio name.
 * MacTextWithPosition appends the point to a single MAC line, so the add path reads the MAC and
 * the position from the same line.
 */
#include "WatchDialogTexts.h"

#include "core/SystemDateTime.h"
#include "core/Translation.h"

#include <QRegularExpression>

TWatchDialogTexts WatchDialogTextsOf(const TWatchRlanDevice& device)
{
    TWatchDialogTexts texts;
    texts.Mac = device.Mac;
    texts.Ssid = device.SSID;
    texts.RadioName = device.Radioname;
    texts.Freq = device.Freq == -1 ? QString() : QString::number(device.Freq);
    if (device.HasPosition())
        texts.Souradnice = device.StrLat + QStringLiteral("; ") + device.StrLon;
    if (device.Catched && device.ChatchTime.isValid())
        texts.CasZachyceni = SystemDateTimeText(device.ChatchTime);
    if (device.HasCatchPosition()) {
        // The magnitudes and hemisphere letters are shown signed with six decimals, which
        // UpdateWatchList splits and parses back.
        const double latitude = ApplyHemisphereSign(device.CatchLatChar, device.CatchLatCoord);
        const double longitude = ApplyHemisphereSign(device.CatchLonChar, device.CatchLonCoord);
        texts.SouradniceZachyceni = QString::number(latitude, 'f', 6) + QStringLiteral("; ")
            + QString::number(longitude, 'f', 6);
    }
    texts.Level = device.Level == kNeverCaughtLevel ? QString() : QString::number(device.Level);
    texts.Poznamka = device.Poznamka;
    return texts;
}

QString WatchDialogRefusal(const TWatchDialogTexts& texts)
{
    if (texts.Mac.trimmed().isEmpty() && texts.Ssid.isEmpty() && texts.RadioName.isEmpty())
        return TrText(QStringLiteral("Mac, Ssid nebo RadioName musí být zadáno!"));
    return QString();
}

QString MacTextWithPosition(const TWatchDialogTexts& texts)
{
    static const QRegularExpression lineBreak(QStringLiteral("\r?\n"));
    static const QRegularExpression separators(QStringLiteral("[;\\s]+"));
    // "50.1; 14.2" as typed (or as the edit form shows it) must not make the
    // line split at the blank instead of at ";".
    const QStringList position = texts.Souradnice.split(separators, Qt::SkipEmptyParts);
    // Several MAC lines, no MAC or no point leave the text unchanged. MAC "AA:BB:CC:DD:EE:FF" with
    // point "50.1; 14.2" gives "AA:BB:CC:DD:EE:FF;50.1;14.2".
    if (position.isEmpty() || texts.Mac.trimmed().isEmpty() || texts.Mac.trimmed().contains(lineBreak))
        return texts.Mac;
    return texts.Mac.trimmed() + ';' + position.join(';');
}
