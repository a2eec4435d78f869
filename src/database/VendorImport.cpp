/*
 * Parses vendor text into prefix and name pairs and inserts the new ones into VYROBCE.
 * ImportujVyrobce runs ParseVendorLines first. A TVendorInserter then reads the stored prefixes
 * once and inserts each vendor whose prefix is not yet known, collecting the prefixes it refuses.
 * Those refused prefixes become one warning from RefusedVendorsText. Nothing here commits the
 * transaction.
 */
#include "database/VendorImport.h"

#include "core/Translation.h"
#include "database/DbSchema.h"
#include "database/DbWork.h"
#include "database/IDbUserInterface.h"
#include "database/fb/FbStatement.h"

#include <QRegularExpression>
#include <QSet>

namespace {

// The warning names at most this many refused prefixes.
constexpr int kNamedRefusals = 10;

// The rows of one import: the stored prefixes read once, one prepared insert.
class TVendorInserter
{
public:
    explicit TVendorInserter(TFbTransaction& transaction)
        : FTransaction(transaction)
        , FInsert(
              transaction, QStringLiteral("INSERT INTO vyrobce (id, mac, nazev) VALUES(:id, :mac, :name)"))
    {
        // Every stored prefix is read once up front, so each Add checks for a duplicate in memory.
        TFbStatement stored(transaction, QStringLiteral("SELECT mac FROM vyrobce"));
        stored.Execute();
        while (stored.Fetch())
            FStored.insert(stored.AsString(QStringLiteral("mac")));
    }

    void Add(const TVendorLine& vendor)
    {
        const QString& prefix = vendor.Prefix;
        if (FStored.contains(prefix)) {
            Refused << prefix;
            return;
        }
        // Each row takes its id from the VYROBCE generator just before the insert.
        FInsert.SetParam(QStringLiteral("id"),
            QVariant::fromValue<qint64>(GetGeneratorId(FTransaction, QStringLiteral("VYROBCE"), false)));
        FInsert.SetParam(QStringLiteral("mac"), prefix);
        FInsert.SetParam(QStringLiteral("name"), vendor.Name);
        FInsert.Execute();
        FStored.insert(prefix);
    }

    QStringList Refused;

private:
    TFbTransaction& FTransaction;
    TFbStatement FInsert;
    QSet<QString> FStored;
};

// Text cut to a column's size; a cut never splits a surrogate pair.
QString CutToColumn(const QString& text, int size)
{
    QString cut = text.left(size);
    // If the cut would leave a lone high surrogate at the end, that character is dropped, so the
    // result may be one character shorter than size.
    if (cut.size() < text.size() && cut.back().isHighSurrogate())
        cut.chop(1);
    return cut;
}

} // namespace

QString VendorPrefix(const QString& mac)
{
    // Trimmed again after the cut: a cut may end on a space inside the text.
    return CutToColumn(mac.trimmed().toUpper(), kVendorMacColumnSize).trimmed();
}

QString RefusedVendorsText(const QStringList& refused)
{
    if (refused.isEmpty())
        return QString();
    if (refused.size() == 1)
        return TrFormat(
            QStringLiteral("Výrobce s MAC adresou \"%s\" už v DB existuje!"), { refused.first() });
    // Example: with 12 refused prefixes, the first 10 are joined and ", …" is added.
    QString names = refused.mid(0, kNamedRefusals).join(QStringLiteral(", "));
    if (refused.size() > kNamedRefusals)
        names += QStringLiteral(", …");
    return TrFormat(
        QStringLiteral("%d výrobců už v DB existuje, nebyli přidáni: %s"), { refused.size(), names });
}

std::vector<TVendorLine> ParseVendorLines(const QString& aMac, const QString& aNazev)
{
    std::vector<TVendorLine> vendors;
    const QStringList lines = aMac.trimmed().split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    for (QString line : lines) {
        // Anything from "//" onward is cut off, including when "//" appears inside a name.
        const qsizetype comment = line.indexOf(QStringLiteral("//"));
        if (comment >= 0)
            line.truncate(comment);
        if (line.trimmed().isEmpty())
            continue;
        const qsizetype separator = line.indexOf(u';');
        const bool withName = separator >= 0;
        const QString mac = withName ? line.left(separator) : line;
        const QString name = withName ? line.mid(separator + 1).trimmed() : aNazev.trimmed();
        // A line with an empty prefix or empty name, such as ";Foo", ends the parsing; later lines
        // are not read.
        if (mac.trimmed().isEmpty() || name.isEmpty())
            break;
        vendors.push_back({ VendorPrefix(mac), CutToColumn(name, kVendorNameColumnSize) });
        // Without a ";" the line is a prefix named by aNazev, and only that first line is taken.
        if (!withName)
            break;
    }
    return vendors;
}

bool ImportujVyrobce(
    TFbTransaction& transaction, const QString& aMac, const QString& aNazev, IDbUserInterface& ui)
{
    const std::vector<TVendorLine> vendors = ParseVendorLines(aMac, aNazev);
    TVendorInserter inserter(transaction);
    for (const TVendorLine& vendor : vendors)
        inserter.Add(vendor);
    if (!inserter.Refused.isEmpty())
        ui.ShowMessage(mtWarning, RefusedVendorsText(inserter.Refused));
    // Returns true when a line was parsed, even if every prefix was refused.
    return !vendors.empty();
}
