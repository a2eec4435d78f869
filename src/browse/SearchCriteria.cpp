#include "browse/SearchCriteria.h"

#include "core/Coordinates.h"
#include "core/Cp1250.h"
#include "core/SystemDateTime.h"
#include "database/DbSchema.h"
#include "database/fb/FbStatement.h"

#include <QLocale>
#include <QStringList>
#include <cmath>

namespace {

constexpr double kEquatorKm = 40075.016686;
constexpr double kRadiansPerDegree = 0.017453292519943295;

// A bound of the indexed range around the square: a millionth of a degree
// (the stored precision) wider than the square, so that the range holds
// every row the square holds, whatever the rounding of the difference.
constexpr double kRangeMargin = 1e-6;

// As the position criterion writes its numbers: six decimals.
double SixDecimals(double value)
{
    return std::round(value * 1e6) / 1e6;
}

bool Given(const QString& text)
{
    return !text.trimmed().isEmpty();
}

class TCriteriaBuilder
{
public:
    void Add(const QString& condition, const QList<QPair<QString, QVariant>>& params)
    {
        FConditions << QStringLiteral("(%1)").arg(condition);
        FCriteria.Params << params;
    }

    // The text as typed, anywhere in the column, any case.
    void Contains(const QString& column, int columnSize, const QString& param, const QString& text)
    {
        if (TextCriterion(text, columnSize))
            AddContaining(column, param, text);
    }

    // The same of a SEZNAM column with a table of its values, which may
    // narrow the rows (TSearchCriteria::MatchingRows).
    void ValueContains(const QString& column, const QString& param, const QString& text)
    {
        const TSearchValues& values = *SearchValuesOf(column.toUpper());
        if (!TextCriterion(text, values.Size))
            return;
        FCriteria.Narrowings << TValueNarrowing { values.Table, column, param, text };
        AddContaining(QStringLiteral("sez.") + column, param, text);
    }

    // A row without an operator has no name to match; said of the row
    // itself, the test runs before the join, and most rows skip it.
    void OperatorContains(const QString& text)
    {
        if (TextCriterion(text, kProviderNameColumnSize))
            AddContaining(QStringLiteral("sez.provozovatel_id IS NOT NULL AND prov.name"),
                QStringLiteral("provozovatel"), text);
    }

    TSearchCriteria Take()
    {
        FCriteria.Where = FConditions.join(QStringLiteral(" AND "));
        FCriteria.UsesMereni = FCriteria.Where.contains(QStringLiteral("mer."));
        FCriteria.UsesProvozovatel = FCriteria.Where.contains(QStringLiteral("prov."));
        return FCriteria;
    }

private:
    // Whether a text filter is given and fits its column of that many
    // characters. A longer text is in no row (and the engine would refuse it
    // as a value of the column): the search then finds nothing.
    bool TextCriterion(const QString& text, int columnSize)
    {
        if (!Given(text))
            return false;
        if (ToCp1250(text).size() <= columnSize)
            return true;
        Add(QStringLiteral("1 = 0"), {});
        return false;
    }

    void AddContaining(const QString& column, const QString& param, const QString& text)
    {
        Add(QStringLiteral("%1 CONTAINING :%2").arg(column, param), { { param, text } });
    }

    QStringList FConditions;
    TSearchCriteria FCriteria;
};

int FrequencyValue(const QString& text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok)
        throw TSearchInputError("frequency is not a whole number");
    return value;
}

void AddFrequency(TCriteriaBuilder& criteria, const QString& text)
{
    if (!Given(text))
        return;
    const qsizetype dash = text.indexOf(u'-');
    if (dash < 0) {
        criteria.Add(QStringLiteral("%1 = :freq").arg(SearchFrequencyExpression(QStringLiteral("sez"))),
            { { QStringLiteral("freq"), FrequencyValue(text) } });
        return;
    }
    criteria.Add(QStringLiteral("(%1 >= :freq_od) AND (%1 <= :freq_do)").arg(SearchFrequencyExpression(QStringLiteral("sez"))),
        { { QStringLiteral("freq_od"), FrequencyValue(text.left(dash)) },
            { QStringLiteral("freq_do"), FrequencyValue(text.mid(dash + 1)) } });
}

// Decimal degrees with "." or ",", else the packed DDMMSS digits.
double CentreCoordinate(const QString& text, const QString& letter)
{
    double value = 0;
    if (text.contains(u'.') || text.contains(u',')) {
        const double magnitude = ParseDecimalText(text.trimmed());
        if (magnitude == kNotANumber)
            throw TSearchInputError("centre coordinate is not a number");
        value = ApplyHemisphereSign(letter, magnitude);
    } else {
        value = PackedDmsToDegrees(text, letter);
        if (value == kNotANumber)
            throw TSearchInputError("centre coordinate is not in the DDMMSS form");
    }
    return value;
}

void AddPosition(TCriteriaBuilder& criteria, const TSearchFilter& filter)
{
    if (!Given(filter.Lat) || !Given(filter.Long) || !Given(filter.RadiusKm))
        return;
    bool ok = false;
    const double radius = QLocale::system().toDouble(filter.RadiusKm.trimmed(), &ok);
    if (!ok)
        return;
    const double latitude = CentreCoordinate(filter.Lat, filter.LatLetter);
    const double longitude = CentreCoordinate(filter.Long, filter.LongLetter);
    const double halfWidth = SearchHalfWidth(radius, latitude);
    // A radius too large for a number of degrees reads as no radius.
    if (!std::isfinite(halfWidth))
        return;
    // The square decides; the ranges on the same signed expressions let the
    // engine find its rows by the position indexes.
    const QString signedLong = SignedLongitudeExpression(QStringLiteral("sez"));
    const QString signedLat = SignedLatitudeExpression(QStringLiteral("sez"));
    const double centreLong = SixDecimals(longitude);
    const double centreLat = SixDecimals(latitude);
    const double reach = halfWidth + kRangeMargin;
    criteria.Add(QStringLiteral("(%1 BETWEEN :long_od AND :long_do) AND (%2 BETWEEN :lat_od AND :lat_do) AND "
                                "(ABS(%1 - :stred_long) <= :polomer) AND (ABS(%2 - :stred_lat) <= :polomer)")
                     .arg(signedLong, signedLat),
        { { QStringLiteral("long_od"), centreLong - reach }, { QStringLiteral("long_do"), centreLong + reach },
            { QStringLiteral("lat_od"), centreLat - reach }, { QStringLiteral("lat_do"), centreLat + reach },
            { QStringLiteral("stred_long"), centreLong }, { QStringLiteral("stred_lat"), centreLat },
            { QStringLiteral("polomer"), halfWidth } });
}

// The values asked whether they hold a search text, and the share of them
// (one in kNarrowingShare) above which the text counts as common.
constexpr int kValueSample = 10000;
constexpr qint64 kNarrowingShare = 50;

// Whether few of a sample of the column's values (the first stored) hold the text.
bool FewValuesHold(TFbTransaction& transaction, const TValueNarrowing& narrowing)
{
    TFbStatement sample(transaction,
        QStringLiteral("SELECT COUNT(*), SUM(IIF(hodnota CONTAINING :text, 1, 0)) FROM (SELECT FIRST %1 hodnota "
                       "FROM %2)")
            .arg(kValueSample)
            .arg(narrowing.Table));
    sample.SetParam(QStringLiteral("text"), narrowing.Text);
    sample.Execute();
    if (!sample.Fetch())
        return true;
    return sample.Value(1).toLongLong() * kNarrowingShare <= sample.Value(0).toLongLong();
}

// The join of the values that hold the text. The condition on the row stays
// in the conditions: it parts values that the join takes as equal but that
// differ in trailing blanks.
QString ValuesJoin(const TValueNarrowing& narrowing)
{
    return QStringLiteral(" JOIN (SELECT DISTINCT hodnota FROM %1 WHERE hodnota CONTAINING :%2) hled_%2 ON (sez.%3 = "
                          "hled_%2.hodnota)")
        .arg(narrowing.Table, narrowing.Param, narrowing.Column);
}

} // namespace

QString SearchOrder()
{
    return QStringLiteral(" ORDER BY sez.last_date DESC, sez.last_time DESC, sez.id DESC");
}

QString TSearchCriteria::MatchingRows(TFbTransaction& transaction, const QString& moreJoins) const
{
    QString sql = QStringLiteral(" FROM seznam sez");
    for (const TValueNarrowing& narrowing : Narrowings)
        if (FewValuesHold(transaction, narrowing))
            sql += ValuesJoin(narrowing);
    if (UsesProvozovatel)
        sql += QStringLiteral(" JOIN provozovatel prov ON (prov.id = sez.provozovatel_id)");
    if (UsesMereni)
        sql += QStringLiteral(" JOIN mereni mer ON (mer.id = sez.mereni_id)");
    sql += moreJoins;
    return IsEmpty() ? sql : sql + QStringLiteral(" WHERE ") + Where;
}

void TSearchCriteria::Bind(TFbStatement& statement) const
{
    for (const auto& [name, value] : Params)
        statement.SetParam(name, value);
}

double SearchHalfWidth(double radiusKm, double latitude)
{
    return SixDecimals(radiusKm * 360 / (kEquatorKm * std::cos(latitude * kRadiansPerDegree)));
}

TSearchCriteria BuildSearchCriteria(const TSearchFilter& filter)
{
    TCriteriaBuilder criteria;
    if (filter.JenProvozovatel) {
        criteria.OperatorContains(filter.Provozovatel);
        return criteria.Take();
    }
    if (filter.DatumOd)
        criteria.Add(QStringLiteral("sez.last_date >= :datum_od"), { { QStringLiteral("datum_od"), *filter.DatumOd } });
    if (filter.DatumDo)
        criteria.Add(QStringLiteral("sez.last_date <= :datum_do"), { { QStringLiteral("datum_do"), *filter.DatumDo } });
    criteria.Contains(
        QStringLiteral("mer.nazev"), kMeasNameColumnSize, QStringLiteral("nazev"), filter.MeasName);
    AddFrequency(criteria, filter.Freq);
    criteria.ValueContains(QStringLiteral("mac"), QStringLiteral("mac"), filter.Mac);
    criteria.ValueContains(QStringLiteral("last_ssid"), QStringLiteral("ssid"), filter.Ssid);
    criteria.ValueContains(QStringLiteral("last_radioname"), QStringLiteral("radioname"), filter.RadioName);
    criteria.OperatorContains(filter.Provozovatel);
    AddPosition(criteria, filter);
    return criteria.Take();
}

QString SearchFailureLogText(const TSearchFilter& filter)
{
    const auto date = [](const std::optional<QDate>& value) { return value ? SystemDateText(*value) : QString(); };
    return QStringList { QStringLiteral("Neznámá chyba při pokusu o vyhledávání") + date(filter.DatumOd),
        date(filter.DatumDo), filter.MeasName, filter.Freq, filter.Mac, filter.Ssid, filter.RadioName,
        filter.Provozovatel, filter.Lat, filter.Long, filter.RadiusKm }
        .join(u'/');
}
