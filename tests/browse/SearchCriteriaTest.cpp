/*
 * Checks the search built from a TSearchFilter by running it on seeded rows and comparing the ids
 * found with those of a hand-written SQL condition. SetUp seeds two measurements, two operators,
 * two overlapping vendor prefixes and six devices. Found reads the criteria's rows directly
 * through TSearchResultReader, then again through TSearchResultKeys and a page of its keys, and
 * asserts both agree in ids and count. Expected runs the hand-written WHERE over the same joins,
 * ordered by date then id, both descending, so the two joined strings compare directly.
 */
#include "BrowseDbFixture.h"
#include "browse/SearchCriteria.h"
#include "browse/TSearchResultKeys.h"
#include "browse/TSearchResultReader.h"
#include "database/DbSchema.h"
#include "database/TVendorLookup.h"

#include <QLocale>

// The search's criteria against hand-written SQL on a seeded database.
namespace {

// A filter and the hand-written condition of the rows it must find.
struct TFilterCase
{
    // Printed beside a failing comparison to tell the cases apart.
    const char* name;
    TSearchFilter filter;
    // SQL condition over the aliases sez, mer and prov that Expected joins.
    const char* where;
};

// A filter with the letters of the form's defaults, set further by set.
template <typename TSet>
TSearchFilter Filter(TSet set)
{
    TSearchFilter f;
    f.LatLetter = "N";
    f.LongLetter = "E";
    set(f);
    return f;
}

class SearchCriteria : public BrowseDbFixture
{
protected:
    void SetUp() override
    {
        BrowseDbFixture::SetUp();
        Sql("INSERT INTO mereni (id, nazev, datum) VALUES (1, 'Ranní jízda', '2024-05-01')");
        Sql("INSERT INTO mereni (id, nazev, datum) VALUES (2, 'Večerní JÍZDA', '2024-05-03')");
        Sql("INSERT INTO provozovatel (id, name) VALUES (1, 'Žluťoučký s.r.o.')");
        Sql("INSERT INTO provozovatel (id, name) VALUES (2, 'Novák')");
        Sql("INSERT INTO vyrobce (id, mac, nazev) VALUES (1, '00:0C:42', 'Routerboard')");
        Sql("INSERT INTO vyrobce (id, mac, nazev) VALUES (2, '00:0C', 'Kratší')");
        // keeper 0 means no operator and is bound as NULL. Rows 5 and 6 differ only by '%' against
        // 'X', as do my_net and myXnet by '_' against 'X', so a filter treating those as LIKE
        // wildcards would find both. Row 6 has no position.
        const struct
        {
            int id, measurement, keeper;
            const char *mac, *ssid, *radio;
            int freq;
            const char* date;
            double lat;
            const char* latChar;
            double lon;
            const char* lonChar;
        } rows[] = {
            { 1, 1, 1, "00:0C:42:00:00:01", "my_net", "alfa", 2412, "2024-05-01", 50.0, "N", 14.5, "E" },
            { 2, 1, 0, "00:0C:42:00:00:02", "myXnet", "beta", 5180, "2024-05-01", 50.1, "N", 14.5, "E" },
            { 3, 1, 2, "00:1A:2B:00:00:03", "Kavárna Žluťoučký", "Gama", 5500, "2024-05-02", 50.05, "N", 14.55, "E" },
            { 4, 2, 0, "00:1A:2B:00:00:04", "o'hara", "ŽÁBA", 5180, "2024-05-03", 40.0, "N", 3.7, "W" },
            { 5, 2, 1, "00:1A:2B:00:00:05", "100%wifi", "", 5600, "2024-05-03", 33.9, "S", 18.4, "E" },
            { 6, 2, 0, "00:1A:2B:00:00:06", "100Xwifi", "", 5601, "2024-05-04", 0, "", 0, "" },
        };
        for (const auto& r : rows) {
            TFbStatement insert(connection.ibtrHlavni,
                "INSERT INTO seznam (id, ref_id, mereni_id, mac, mac_attrib, provozovatel_id, last_ssid, "
                "last_radioname, last_freq, last_date, last_time, last_lat, last_lat_char, last_long, last_long_char) "
                "VALUES (:id, -1, :m, :mac, 'A', :p, :ssid, :radio, :freq, :datum, '10:00:00', :lat, :latc, :lon, "
                ":lonc)");
            // An empty QVariant binds NULL for provozovatel_id.
            const QVariantList values = { r.id, r.measurement, QString::fromUtf8(r.mac),
                r.keeper == 0 ? QVariant() : QVariant(r.keeper), QString::fromUtf8(r.ssid), QString::fromUtf8(r.radio),
                r.freq, QDate::fromString(QString::fromLatin1(r.date), Qt::ISODate), r.lat,
                QString::fromLatin1(r.latChar), r.lon, QString::fromLatin1(r.lonChar) };
            // Names and values pair up by index, so both lists must keep the same order.
            const QStringList names = { "id", "m", "mac", "p", "ssid", "radio", "freq", "datum", "lat", "latc", "lon",
                "lonc" };
            for (int i = 0; i < names.size(); ++i)
                insert.SetParam(names[i], values[i]);
            insert.Execute();
        }
        // Commits the seeded rows before any test searches them.
        CommitWork(&connection.ibtrHlavni, false);
    }

    QString Found(const TSearchFilter& filter)
    {
        const TSearchCriteria criteria = BuildSearchCriteria(filter);
        EXPECT_FALSE(criteria.IsEmpty());
        TSearchResultReader reader(connection.ibtrHlavni, connection.Vendors, criteria);
        QStringList ids;
        TVyhledavani row;
        while (reader.Next(row))
            ids << QString::number(row.MacDbId);
        // The list reads the same rows another way: the keys, then a page by them.
        const TSearchResultKeys keys(connection.ibtrHlavni, criteria);
        // The page is compared with the whole direct read, so it must hold every row found in
        // these tests, including the two hundred filler rows.
        TSearchResultReader page(connection.ibtrHlavni, connection.Vendors, keys.Page(1, 2000));
        QStringList pageIds;
        while (page.Next(row))
            pageIds << QString::number(row.MacDbId);
        EXPECT_EQ(pageIds, ids);
        EXPECT_EQ(keys.Count(), ids.size());
        // Ids joined by commas in read order, the same form Expected returns.
        return ids.join(u',');
    }

    void ExpectFound(const std::vector<TFilterCase>& cases)
    {
        for (const TFilterCase& c : cases)
            EXPECT_EQ(Found(c.filter), Expected(QString::fromUtf8(c.where))) << c.name;
    }

    // The same rows by a hand-written condition, in the list's order.
    QString Expected(const QString& where)
    {
        // LEFT JOINs keep devices that have no measurement or operator, so the hand-written
        // condition sees every seznam row.
        return Rows("SELECT sez.id FROM seznam sez LEFT JOIN mereni mer ON mer.id = sez.mereni_id "
                    "LEFT JOIN provozovatel prov ON prov.id = sez.provozovatel_id WHERE "
            + where + " ORDER BY sez.last_date DESC, sez.id DESC")
            .join(u',');
    }
};

} // namespace

TEST_F(SearchCriteria, EveryFilterFindsWhatItsHandWrittenConditionFinds)
{
    // Both measurement names contain JÍZDA in some case, so that filter finds every row. The MAC
    // fragment 1a:2b matches rows whose MAC only contains it, in another case.
    ExpectFound({
        { "wildcard characters are plain", Filter([](TSearchFilter& f) { f.Ssid = "my_net"; }),
            "sez.last_ssid = 'my_net'" },
        { "percent is plain", Filter([](TSearchFilter& f) { f.Ssid = "100%"; }), "sez.last_ssid = '100%wifi'" },
        { "a quote is a character", Filter([](TSearchFilter& f) { f.Ssid = "o'h"; }), "sez.id = 4" },
        { "Czech letters in any case", Filter([](TSearchFilter& f) { f.Ssid = QString::fromUtf8("žLUŤ"); }),
            "sez.id = 3" },
        { "radio name in any case", Filter([](TSearchFilter& f) { f.RadioName = QString::fromUtf8("žába"); }),
            "sez.id = 4" },
        { "measurement name", Filter([](TSearchFilter& f) { f.MeasName = QString::fromUtf8("JÍZDA"); }), "1 = 1" },
        { "MAC fragment in lower case", Filter([](TSearchFilter& f) { f.Mac = "1a:2b"; }), "sez.mac LIKE '00:1A:2B%'" },
        { "single frequency", Filter([](TSearchFilter& f) { f.Freq = "5180"; }), "sez.last_freq = 5180" },
        { "frequency range", Filter([](TSearchFilter& f) { f.Freq = "5180-5600"; }),
            "sez.last_freq BETWEEN 5180 AND 5600" },
        { "date from", Filter([](TSearchFilter& f) { f.DatumOd = QDate(2024, 5, 3); }), "sez.last_date >= '2024-05-03'" },
        { "date range", Filter([](TSearchFilter& f) {
             f.DatumOd = QDate(2024, 5, 2);
             f.DatumDo = QDate(2024, 5, 3);
         }),
            "sez.last_date BETWEEN '2024-05-02' AND '2024-05-03'" },
        { "operator", Filter([](TSearchFilter& f) { f.Provozovatel = QString::fromUtf8("ŽLUŤ"); }),
            "sez.provozovatel_id = 1" },
        { "only the operator, other filters ignored", Filter([](TSearchFilter& f) {
             // The SSID 'nothing' is in no row, so finding operator 2's device shows the other
             // filters are ignored.
             f.JenProvozovatel = true;
             f.Provozovatel = QString::fromUtf8("novák");
             f.Ssid = "nothing";
         }),
            "sez.provozovatel_id = 2" },
        { "10 km square around a decimal centre", Filter([](TSearchFilter& f) {
             // A comma reads as the decimal point too. Rows 1 to 3 lie within 0.1 degree of 50.0 N
             // 14.5 E; rows 4 to 6 lie far away or have no position.
             f.Lat = "50.0";
             f.Long = "14,5";
             f.RadiusKm = "10";
         }),
            "sez.id IN (1, 2, 3)" },
        { "western centre with the same digits", Filter([](TSearchFilter& f) {
             // Row 4 stands at 40.0 N 3.7 W. The W letter puts the centre there instead of at 3.7
             // E.
             f.Lat = "40.0";
             f.LongLetter = "W";
             f.Long = "3.7";
             f.RadiusKm = "1";
         }),
            "sez.id = 4" },
        { "southern centre in DDMMSS digits", Filter([](TSearchFilter& f) {
             // The digits read as 33°54'00" S and 18°24'00" E, that is 33.9 S 18.4 E, row 5's
             // position.
             f.LatLetter = "S";
             f.Lat = "335400";
             f.Long = "182400";
             f.RadiusKm = "1";
         }),
            "sez.id = 5" },
        { "filters together", Filter([](TSearchFilter& f) {
             // Measurement 2 holds rows 4 to 6. Of those, only 5 and 6 have 'wifi' in their SSID
             // and a frequency between 5000 and 6000.
             f.Freq = "5000-6000";
             f.MeasName = QString::fromUtf8("večerní");
             f.Ssid = "wifi";
         }),
            "sez.id IN (5, 6)" },
        // A text longer than its column is in no row.
        { "SSID longer than its column",
            Filter([](TSearchFilter& f) { f.Ssid = "my_net" + QString(45, u' '); }), "1 = 0" },
        { "radio name longer than its column",
            Filter([](TSearchFilter& f) { f.RadioName = QString(51, QChar(0x17E)); }), "1 = 0" },
        { "MAC longer than its column", Filter([](TSearchFilter& f) { f.Mac = "00:0C:42:00:00:01:"; }),
            "1 = 0" },
        { "measurement name longer than its column",
            Filter([](TSearchFilter& f) { f.MeasName = QString(1001, u'J'); }), "1 = 0" },
        { "operator longer than its column", Filter([](TSearchFilter& f) {
             // With JenProvozovatel the operator is the only criterion, so its overlong text alone
             // makes the result empty.
             f.JenProvozovatel = true;
             f.Provozovatel = QString(1001, u'N');
         }),
            "1 = 0" },
    });
}

// The text filters find their rows through the tables of the columns'
// values: rows stored before those tables (an older database, opened),
// rows written, changed and deleted afterwards. Beside two hundred other
// devices, a text few values hold is looked for among the values, one that
// most hold on every row.
TEST_F(SearchCriteria, TextFiltersFindRowsOfAnOlderDatabaseAndEveryLaterWrite)
{
    // Dropping the value tables and their trigger, then reconnecting, leaves a database without
    // them. The checks below pass only if the reconnect rebuilds them from the rows already
    // stored.
    Sql("DROP TRIGGER " + kSearchValuesTrigger);
    for (const TSearchValues& values : SearchValueTables())
        Sql("DROP TABLE " + values.Table);
    connection.DisconnectDatabase();
    ASSERT_TRUE(connection.ConnectToDatabase(false));

    const QString insert = "INSERT INTO seznam (id, ref_id, mac, last_ssid, last_radioname, last_date) VALUES "
                           "(:id, -1, :mac, :ssid, :radio, '2024-05-05')";
    // Row 8 differs from row 7 by a trailing blank in its SSID and radio name and by its
    // lower-case MAC.
    Sql(insert, { 7, "00:AA:BB:00:00:07", "net", "delta" });
    Sql(insert, { 8, "00:aa:bb:00:00:08", "net ", "delta " });
    // Row 2's SSID changes from myXnet, so the old value must no longer find it.
    Sql(QString::fromUtf8("UPDATE seznam SET last_ssid = 'Přejmenovaná', last_radioname = 'epsilon' WHERE id = 2"));
    Sql("DELETE FROM seznam WHERE id = 6");
    TFbTransaction& transaction = connection.ibtrHlavni;
    // Adds two hundred filler rows, ids 100 to 299, all with MACs starting 00:FF:EE:DD: and SSIDs
    // 'filler <id>'. Dated 2000-01-01, they sort after every other row.
    transaction.ExecuteImmediate(
        "EXECUTE BLOCK AS DECLARE i INTEGER = 100; BEGIN WHILE (i < 300) DO BEGIN INSERT INTO seznam (id, ref_id, "
        "mac, last_ssid, last_radioname, last_date) VALUES (:i, -1, '00:FF:EE:DD:' || LPAD(:i, 5, '0'), "
        "'filler ' || :i, 'filler ' || :i, '2000-01-01'); i = i + 1; END END");
    CommitWork(&transaction, false);

    // NET finds my_net as well as rows 7 and 8, because text matches any fragment in any case.
    // 'net ' finds only row 8, so a trailing blank counts.
    ExpectFound({
        { "SSID stored before", Filter([](TSearchFilter& f) { f.Ssid = QString::fromUtf8("žLUŤ"); }), "sez.id = 3" },
        { "MAC stored before", Filter([](TSearchFilter& f) { f.Mac = "1a:2b"; }), "sez.id IN (3, 4, 5)" },
        { "radio name stored before", Filter([](TSearchFilter& f) { f.RadioName = QString::fromUtf8("žába"); }),
            "sez.id = 4" },
        { "changed value", Filter([](TSearchFilter& f) { f.Ssid = QString::fromUtf8("PŘEJMEN"); }), "sez.id = 2" },
        { "value before the change", Filter([](TSearchFilter& f) { f.Ssid = "myXnet"; }), "1 = 0" },
        { "deleted row", Filter([](TSearchFilter& f) { f.Ssid = "100Xwifi"; }), "1 = 0" },
        { "new rows", Filter([](TSearchFilter& f) { f.Ssid = "NET"; }), "sez.id IN (1, 7, 8)" },
        { "a trailing blank parts equal values", Filter([](TSearchFilter& f) { f.Ssid = "net "; }), "sez.id = 8" },
        { "radio name with a trailing blank", Filter([](TSearchFilter& f) { f.RadioName = "delta "; }),
            "sez.id = 8" },
        { "MAC in another case", Filter([](TSearchFilter& f) { f.Mac = "AA:BB"; }), "sez.id IN (7, 8)" },
        { "SSID most values hold", Filter([](TSearchFilter& f) { f.Ssid = "FILLER 1"; }), "sez.id BETWEEN 100 AND 199" },
        { "MAC most values hold", Filter([](TSearchFilter& f) { f.Mac = "ee:dd"; }), "sez.id BETWEEN 100 AND 299" },
        { "MAC, SSID and radio name together", Filter([](TSearchFilter& f) {
             // All three must hold, and only rows 7 and 8 have a MAC starting 00:aa in any case,
             // 'net' in the SSID and ELTA in the radio name.
             f.Mac = "00:aa";
             f.Ssid = "net";
             f.RadioName = "ELTA";
         }),
            "sez.id IN (7, 8)" },
    });
}

// An older database's upgrade cut off after it made the value tables and
// their trigger, before it filled them: the next start fills them, and
// the text filters find the rows stored before as well as those written
// since.
TEST_F(SearchCriteria, TextFiltersFindOlderRowsAfterAnUpgradeCutOffBeforeTheValuesWereFilled)
{
    // Drops the tables and trigger, then recreates them empty and commits, which is the state of
    // an upgrade stopped before filling them.
    Sql("DROP TRIGGER " + kSearchValuesTrigger);
    for (const TSearchValues& values : SearchValueTables())
        Sql("DROP TABLE " + values.Table);
    TFbTransaction& transaction = connection.ibtrHlavni;
    for (const TSearchValues& values : SearchValueTables())
        for (const QString& statement : CreateSearchValuesStatements(values))
            transaction.ExecuteImmediate(statement);
    transaction.ExecuteImmediate(CreateSearchValuesTriggerStatement());
    CommitWork(&transaction, true);
    connection.DisconnectDatabase();

    // Row 7 is written after the reconnect, so it reaches the value tables by the recreated
    // trigger, and the older rows by the filling at connect.
    ASSERT_TRUE(connection.ConnectToDatabase(false));
    Sql("INSERT INTO seznam (id, ref_id, mac, last_ssid, last_radioname, last_date) VALUES "
        "(7, -1, '00:AA:BB:00:00:07', 'net', 'delta', '2024-05-05')");
    // Row 6 still exists in this test, so the MAC fragment finds rows 3 to 6, and NET finds
    // my_net, myXnet and row 7.
    ExpectFound({
        { "SSID stored before", Filter([](TSearchFilter& f) { f.Ssid = QString::fromUtf8("žLUŤ"); }),
            "sez.id = 3" },
        { "MAC stored before", Filter([](TSearchFilter& f) { f.Mac = "1a:2b"; }), "sez.id IN (3, 4, 5, 6)" },
        { "radio name stored before",
            Filter([](TSearchFilter& f) { f.RadioName = QString::fromUtf8("žába"); }), "sez.id = 4" },
        { "SSID stored before and since", Filter([](TSearchFilter& f) { f.Ssid = "NET"; }),
            "sez.id IN (1, 2, 7)" },
    });
}

TEST_F(SearchCriteria, RowsCarryTheirMeasurementOperatorAndFirstMatchingVendor)
{
    TSearchFilter filter;
    // Only row 1's MAC contains 00:00:01.
    filter.Mac = "00:00:01";
    const TSearchCriteria criteria = BuildSearchCriteria(filter);
    TSearchResultReader reader(connection.ibtrHlavni, connection.Vendors, criteria);
    TVyhledavani row;
    ASSERT_TRUE(reader.Next(row));
    // Both 00:0C:42 and 00:0C prefix row 1's MAC, and the vendor of vendor row 1 is the one
    // reported.
    EXPECT_EQ(row.MacVendor, "Routerboard") << "two prefixes match: the first row wins";
    EXPECT_EQ(row.NazevMereni, QString::fromUtf8("Ranní jízda"));
    EXPECT_EQ(row.Provozovatel, QString::fromUtf8("Žluťoučký s.r.o."));
    EXPECT_EQ(row.ProvozovatelID, 1);
    EXPECT_EQ(row.MereniID, 1);
    EXPECT_EQ(row.Datum, QDate(2024, 5, 1));
    EXPECT_EQ(row.LatChar, u'N');
    EXPECT_DOUBLE_EQ(row.LongCoord, 14.5);
    EXPECT_FALSE(reader.Next(row));
}

TEST(SearchCriteriaRules, NoCriterionUnreadableNumbersAndTheSquaresHalfWidth)
{
    TSearchFilter empty;
    // Blanks alone count as no text.
    empty.Ssid = "   ";
    EXPECT_TRUE(BuildSearchCriteria(empty).IsEmpty());
    TSearchFilter onlyOperator;
    // With JenProvozovatel and no operator text, the SSID is ignored too, so no criterion is left.
    onlyOperator.JenProvozovatel = true;
    onlyOperator.Ssid = "x";
    EXPECT_TRUE(BuildSearchCriteria(onlyOperator).IsEmpty()) << "an empty operator gives no criterion";

    // Two dashes, a leading dash and a trailing letter each throw TSearchInputError instead of
    // being dropped.
    for (const char* freq : { "1-2-3", "-5", "12a" }) {
        TSearchFilter filter;
        filter.Freq = freq;
        EXPECT_THROW(BuildSearchCriteria(filter), TSearchInputError) << freq;
    }
    TSearchFilter badCentre;
    badCentre.Lat = "5x.1";
    badCentre.Long = "14.5";
    badCentre.RadiusKm = "3";
    badCentre.LatLetter = "N";
    badCentre.LongLetter = "E";
    // An unreadable latitude throws, unlike the unreadable radius below, which only drops the
    // position.
    EXPECT_THROW(BuildSearchCriteria(badCentre), TSearchInputError);

    // A radius that does not read in the user's locale drops the position.
    QLocale::setDefault(QLocale::c());
    TSearchFilter comma = badCentre;
    comma.Lat = "50.1";
    comma.RadiusKm = QLocale::system().decimalPoint() == u'.' ? "1,5" : "1.5";
    EXPECT_TRUE(BuildSearchCriteria(comma).IsEmpty());

    // Both values agree with km / (111.32 · cos latitude) rounded to six places. For example, 10 /
    // (111.32 · 0.642788) gives 0.139753, and 1 / 111.32 gives 0.008983.
    EXPECT_DOUBLE_EQ(SearchHalfWidth(10, 50), 0.139753);
    EXPECT_DOUBLE_EQ(SearchHalfWidth(1, 0), 0.008983);
    // The log text is a fixed message followed by the filter's fields joined by slashes, empty
    // ones included. Here it ends with latitude, longitude and radius.
    EXPECT_TRUE(SearchFailureLogText(badCentre).startsWith(
        QString::fromUtf8("Neznámá chyba při pokusu o vyhledávání////////5x.1/14.5/3")));
}
