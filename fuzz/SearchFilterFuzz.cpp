// Search filters as typed or pasted (frequency, centre, radius, texts): the
// criteria hold no text of the user's, every marker has its value, numbers
// are finite, no text is longer than its column, and a filter that cannot be
// read is reported, not run.
#include "FuzzCheck.h"

#include "browse/SearchCriteria.h"
#include "core/Cp1250.h"
#include "database/DbSchema.h"

#include <QMap>
#include <QRegularExpression>
#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QStringList fields = QString::fromUtf8(FuzzBytes(data, size)).split(u'\n');
    TSearchFilter filter;
    filter.Freq = fields.value(0);
    filter.Lat = fields.value(1);
    filter.Long = fields.value(2);
    filter.RadiusKm = fields.value(3);
    filter.LatLetter = fields.value(4);
    filter.LongLetter = fields.value(5);
    filter.Ssid = fields.value(6);
    filter.Mac = fields.value(7);
    filter.JenProvozovatel = fields.value(8) == QStringLiteral("1");
    filter.Provozovatel = fields.value(9);

    TSearchCriteria criteria;
    try {
        criteria = BuildSearchCriteria(filter);
    } catch (const TSearchInputError&) {
        return 0;
    }
    QString fixed = criteria.Where;
    fixed.remove(QStringLiteral("'W'")).remove(QStringLiteral("'S'"));
    static const QRegularExpression sqlOnly(QStringLiteral("^[A-Za-z0-9_ .:()<>=*,+-]*$"));
    FUZZ_CHECK(sqlOnly.match(fixed).hasMatch());
    static const QRegularExpression marker(QStringLiteral(":([a-z_]+)"));
    for (const QRegularExpressionMatch& match : marker.globalMatch(criteria.Where)) {
        bool bound = false;
        for (const auto& [name, value] : criteria.Params)
            bound = bound || name == match.captured(1);
        FUZZ_CHECK(bound);
    }
    static const QMap<QString, int> columnSizes
        = { { QStringLiteral("ssid"), kSsidColumnSize }, { QStringLiteral("mac"), kMacColumnSize },
              { QStringLiteral("provozovatel"), kProviderNameColumnSize } };
    for (const auto& [name, value] : criteria.Params) {
        if (value.typeId() == QMetaType::Double)
            FUZZ_CHECK(std::isfinite(value.toDouble()));
        if (columnSizes.contains(name))
            FUZZ_CHECK(ToCp1250(value.toString()).size() <= columnSizes[name]);
    }
    return 0;
}
