/*
 * Converts between the settings' rule text and grid rows. ReadRuleRows splits rules on ";" and
 * fields on "|", and WriteRuleRows joins them back. Sound paths are checked through ProgramPath on
 * writing and are shortened to the program folder by StoredSoundPath.
 */
#include "RuleRows.h"

#include "core/ProgramFolder.h"
#include "core/ValueText.h"

#include <QFileInfo>

namespace {
constexpr int kRuleFields = 6;

bool Flag(const QString& field)
{
    // Only "1" and empty are on; "0" or any other text is off.
    return field.isEmpty() || field == QLatin1String("1");
}

bool SoundExists(const QString& stored)
{
    return !stored.isEmpty() && QFileInfo(ProgramPath(stored)).isFile();
}
} // namespace

TRozsahNodeList ReadRuleRows(const QString& text, const QColor& unreadableColour)
{
    TRozsahNodeList rows;
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return rows;
    // Empty rules between ";" separators are skipped, and so are rules made of blanks only.
    for (const QString& rule : trimmed.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString line = rule.trimmed();
        if (line.isEmpty())
            continue;
        QStringList fields = line.split(QLatin1Char('|'));
        while (fields.size() < kRuleFields)
            fields.append(QString());
        TRozsahNodeData row;
        row.Barva = HexTextToColor(fields.at(0), unreadableColour);
        row.Frekvence = fields.at(1);
        row.Popis = fields.at(2);
        row.Zvuk = fields.at(3);
        row.ZvukWatchlist = Flag(fields.at(4));
        row.ZvukScanSnoop = Flag(fields.at(5));
        rows.append(row);
    }
    return rows;
}

QString WriteRuleRows(const TRozsahNodeList& rows)
{
    QString text;
    for (const TRozsahNodeData& row : rows)
        text += QStringLiteral("%1|%2|%3|%4|%5|%6|;")
                    .arg(ColorToHexText(row.Barva), row.Frekvence, row.Popis,
                        SoundExists(row.Zvuk) ? row.Zvuk : QString(), BoolToText(row.ZvukWatchlist),
                        BoolToText(row.ZvukScanSnoop));
    return text.trimmed();
}

QString StoredSoundPath(const QString& fullPath)
{
    if (fullPath.isEmpty() || !QFileInfo(fullPath).isFile())
        return {};
    const QString absolute = QFileInfo(fullPath).absoluteFilePath();
    const QString folder = ProgramFolder();
    // The part after the folder's text is kept; a file elsewhere keeps its absolute path.
    return absolute.startsWith(folder) ? absolute.mid(folder.size()) : absolute;
}
