/*
 * Turns the registry text into vendor lines: each assignment line gives an upper-case,
 * colon-separated prefix and a cleaned name, kept in input order. A QSet keeps only the first name
 * for each prefix, and lines whose name is empty are dropped. The result ends in CR LF, or is
 * empty when nothing matched, which the caller treats as failure.
 */
#include "OuiVendors.h"

#include <QRegularExpression>
#include <QSet>
#include <QStringList>

QString OuiToVendorLines(const QByteArray& ouiText)
{
    static const QRegularExpression assignment(
        QStringLiteral("^\\s*([0-9A-Fa-f]{2})-([0-9A-Fa-f]{2})-([0-9A-Fa-f]{2})\\s+\\(hex\\)\\s*(.*)$"));
    QStringList lines;
    QSet<QString> seen;
    for (const QString& line :
        QString::fromUtf8(ouiText).split(QRegularExpression(QStringLiteral("\r\n|\n|\r")))) {
        const QRegularExpressionMatch match = assignment.match(line);
        if (!match.hasMatch())
            continue;
        // E.g. "00-0c-42" becomes "00:0C:42".
        const QString prefix = QStringLiteral("%1:%2:%3")
                                   .arg(match.captured(1), match.captured(2), match.captured(3))
                                   .toUpper();
        QString name = match.captured(4).simplified();
        // Any run of slashes, not only pairs: "///" must not leave "//".
        name.replace(u';', u',').replace(QRegularExpression(QStringLiteral("/{2,}")), QStringLiteral("/"));
        // A repeated prefix is dropped here, so the first name in the file wins.
        if (name.isEmpty() || seen.contains(prefix))
            continue;
        seen.insert(prefix);
        lines << prefix + u';' + name;
    }
    return lines.isEmpty() ? QString() : lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}
