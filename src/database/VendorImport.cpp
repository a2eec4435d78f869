#include "database/VendorImport.h"

#include "core/Translation.h"
#include "database/DbSchema.h"
#include "database/DbWork.h"
#include "database/IDbUserInterface.h"
#include "database/fb/FbStatement.h"

#include <QRegularExpression>

bool ImportujVyrobce(TFbTransaction& transaction, const QString& aMac, const QString& aNazev, IDbUserInterface& ui)
{
    bool result = false;
    const QStringList lines = aMac.trimmed().split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    for (QString line : lines) {
        const qsizetype comment = line.indexOf(QStringLiteral("//"));
        if (comment >= 0)
            line.truncate(comment);
        if (line.trimmed().isEmpty())
            continue;
        const qsizetype separator = line.indexOf(u';');
        const bool withName = separator >= 0;
        const QString mac = withName ? line.left(separator) : line;
        const QString name = withName ? line.mid(separator + 1).trimmed() : aNazev.trimmed();
        if (mac.trimmed().isEmpty() || name.isEmpty())
            return result;
        AddVyrobceToDb(transaction, mac, name, ui);
        result = true;
        if (!withName)
            return result;
    }
    return result;
}

int64_t AddVyrobceToDb(TFbTransaction& transaction, const QString& mac, const QString& name, IDbUserInterface& ui)
{
    const QString prefix = mac.left(kVendorMacColumnSize);
    TFbStatement count(transaction, QStringLiteral("SELECT count(*) as pocet FROM vyrobce v WHERE v.mac = :mac"));
    count.SetParam(QStringLiteral("mac"), prefix);
    count.Execute();
    if (count.Fetch() && count.AsInt64(QStringLiteral("pocet")) > 0) {
        ui.ShowMessage(mtWarning, TrFormat(QStringLiteral("Výrobce s MAC adresou \"%s\" už v DB existuje!"), {prefix}));
        return -1;
    }
    const int64_t key = GetGeneratorId(transaction, QStringLiteral("VYROBCE"), true);
    TFbStatement insert(transaction, QStringLiteral("INSERT INTO vyrobce (id, mac, nazev) VALUES(:id, :mac, :name)"));
    insert.SetParam(QStringLiteral("id"), QVariant::fromValue<qint64>(key));
    insert.SetParam(QStringLiteral("mac"), prefix);
    insert.SetParam(QStringLiteral("name"), name.left(kVendorNameColumnSize));
    insert.Execute();
    return key;
}
