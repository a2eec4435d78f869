/*
 * Exports stored measurements, device lists and search results into one file per call. The formats
 * are observation and overview tables through TXlsTableWriter, KML placemarks, WiGLE CSV, GeoJSON
 * features, a GPX track, and transmitter estimates. ExportMeasuredData builds a TRun inside
 * ReadWork on the connection's main transaction, and TRun::Export picks the step for the export
 * type. Each step reads rows through TFbStatement queries or the caller's sources and hands them
 * to a writer through a callback, while Step advances the progress. Row-driven KML, CSV, GeoJSON
 * and GPX files are opened only at their first written row, so an export with nothing to write
 * leaves no file behind and returns false.
 */
#include "exchange/TMeasuredDataExport.h"

#include "browse/TSearchResultReader.h"
#include "core/Coordinates.h"
#include "core/DeviceRecords.h"
#include "core/SystemDateTime.h"
#include "core/TextFormat.h"
#include "core/Translation.h"
#include "database/DbWork.h"
#include "database/IWorkProgress.h"
#include "database/TDbConnection.h"
#include "database/fb/FbStatement.h"
#include "exchange/EstimateGeoJson.h"
#include "exchange/EstimateKml.h"
#include "exchange/ExchangeTime.h"
#include "exchange/GeoJsonWriter.h"
#include "exchange/GpxWriter.h"
#include "exchange/TKmlWriter.h"
#include "exchange/TXlsTableWriter.h"
#include "exchange/WigleCsv.h"
#include "locate/TStoredBearings.h"
#include "locate/TransmitterLocator.h"

#include <QFile>
#include <QLocale>
#include <algorithm>
#include <climits>
#include <optional>

namespace {

// Rows 1 to 255 move nothing; row 256 sets the bar to 256 and lets the UI breathe.
constexpr int kProgressStep = 256;

// A device row as the observation layout names it.
struct TDeviceHead
{
    // GroupedObservations needs -1 to differ from the first device's key, so the first row always
    // starts a new summary.
    int64_t Id = -1;
    QString Mac;
    QString Attributes;
    QString Vendor;
    // Empty when the device has no operator.
    QString Operator;
};

// A ZAZNAMY row, or a device row's last values.
struct TObservation
{
    QDate Date;
    QTime Time;
    double Long = 0;
    double Lat = 0;
    QChar LongChar;
    QChar LatChar;
    // A row without an azimuth keeps kNoAzimuth, which cells and tags show as "?".
    int Azimut = kNoAzimuth;
    QString Ssid;
    QString RadioName;
    // Null where the row holds none: the cell is then empty ("prázdné").
    QVariant Freq;
    QVariant Level;
    QVariant Noise;
    QVariant Snr;
};

const QString kSelectedObservationColumns = QStringLiteral(
    "z.z_date, z.z_time, z.z_long, z.z_lat, z.z_long_char, z.z_lat_char, z.azimut, z.ssid, z.radioname, z.freq, "
    "z.z_level, z.z_noise, z.z_snr");
// Device columns are aliased to the observation column names, so ReadObservation reads a seznam
// row's last values exactly as it reads a zaznamy row. A column added to one list needs its twin
// in the other.
const QString kDeviceColumns = QStringLiteral(
    "s.id, s.mac, s.mac_attrib, s.last_date AS z_date, s.last_time AS z_time, s.last_long AS z_long, "
    "s.last_lat AS z_lat, s.last_long_char AS z_long_char, s.last_lat_char AS z_lat_char, s.azimut, "
    "s.last_ssid AS ssid, s.last_radioname AS radioname, s.last_freq AS freq, s.last_level AS z_level, "
    "s.last_noise AS z_noise, s.last_snr AS z_snr");
// Shown as the MAC when a device key has no seznam row.
const QString kMissingMac = QStringLiteral("??:??:??:??:??:??");

QVariant NullableInt(const TFbStatement& q, const QString& column)
{
    // Null stays a null QVariant, so toString gives an empty cell rather than "0". Where a number
    // is required, as in WigleRow, toInt still yields 0.
    return q.IsNull(column) ? QVariant() : QVariant(q.AsInt(column));
}

TObservation ReadObservation(const TFbStatement& q)
{
    TObservation o;
    o.Date = q.AsDate(QStringLiteral("z_date"));
    o.Time = q.AsTime(QStringLiteral("z_time"));
    o.Long = q.AsDouble(QStringLiteral("z_long"));
    o.Lat = q.AsDouble(QStringLiteral("z_lat"));
    o.LongChar = LetterOf(q.AsString(QStringLiteral("z_long_char")));
    o.LatChar = LetterOf(q.AsString(QStringLiteral("z_lat_char")));
    o.Azimut = q.IsNull(QStringLiteral("azimut")) ? kNoAzimuth : q.AsInt(QStringLiteral("azimut"));
    o.Ssid = q.AsString(QStringLiteral("ssid"));
    o.RadioName = q.AsString(QStringLiteral("radioname"));
    o.Freq = NullableInt(q, QStringLiteral("freq"));
    o.Level = NullableInt(q, QStringLiteral("z_level"));
    o.Noise = NullableInt(q, QStringLiteral("z_noise"));
    o.Snr = NullableInt(q, QStringLiteral("z_snr"));
    return o;
}

// The band of a frequency in MHz; none for an unknown frequency.
QString BandText(const QVariant& freq)
{
    if (freq.isNull())
        return QString();
    // Below 3001 MHz counts as 2.4 GHz and everything else as 5 GHz. For example, 2412 gives "2.4
    // ghz", while 5180 and also 6000 give "5 ghz".
    return freq.toInt() < 3001 ? QStringLiteral("2.4 ghz") : QStringLiteral("5 ghz");
}

QString AzimuthText(int azimut)
{
    return azimut == kNoAzimuth ? QStringLiteral("?") : QString::number(azimut);
}

QString AttributeText(const QString& attributes)
{
    // Only "A", after trimming and in either case, gives "KL". Every other value, the empty one
    // included, gives "AP".
    return attributes.trimmed().toUpper() == QStringLiteral("A") ? QStringLiteral("KL") : QStringLiteral("AP");
}

// Six decimals with the user's decimal separator.
QString CellCoordinate(double value)
{
    // The dot becomes the system separator so a spreadsheet in that locale reads a number: 14.4 is
    // written as "14,400000" where the separator is a comma.
    return FormatText(QStringLiteral("%3.6f"), { value }).replace(u'.', QLocale::system().decimalPoint());
}

// The longitude and latitude cells of a stored position: its magnitudes, or
// empty cells for a row without a place, which would else read as 0,0.
QStringList CoordinateCells(double lon, QChar lonChar, double lat, QChar latChar)
{
    // StoredPosition takes the latitude first, unlike this function's longitude-first parameters.
    if (!StoredPosition(lat, latChar, lon, lonChar))
        return { QString(), QString() };
    return { CellCoordinate(lon), CellCoordinate(lat) };
}

template <typename Row> QStringList CoordinateCells(const Row& row)
{
    // Serves any row type with LongCoord, LongChar, LatCoord and LatChar, such as TZarizeni and
    // TVyhledavani.
    return CoordinateCells(row.LongCoord, row.LongChar, row.LatCoord, row.LatChar);
}

QString TimeText(const QTime& time)
{
    return time.isValid() ? time.toString(QStringLiteral("HH:mm:ss")) : QString();
}

QString DateText(const QDate& date)
{
    return date.isValid() ? SystemDateText(date) : QString();
}

// Fifteen headers, one per cell of ObservationCells and in the same order; adding a column means
// changing both.
const QStringList kObservationHeaders = { QStringLiteral("DATE"), QStringLiteral("TIME"),
    QStringLiteral("Longitude (Longitude)"), QStringLiteral("Latitude (Latitude)"), QStringLiteral("Azimut"),
    QStringLiteral("ATTR"), QStringLiteral("MAC VENDOR"), QStringLiteral("MAC ADRESS"), QStringLiteral("SSID"),
    QStringLiteral("BAND"), QStringLiteral("FREQ"), QStringLiteral("Level (dBm)"), QStringLiteral("NOISE"),
    QStringLiteral("SN"), QStringLiteral("RADIONAME") };

QStringList ObservationCells(const TDeviceHead& device, const TObservation& o)
{
    const QStringList position = CoordinateCells(o.Long, o.LongChar, o.Lat, o.LatChar);
    // Null frequency, level, noise and SNR come out as empty cells.
    return { DateText(o.Date), TimeText(o.Time), position[0], position[1], AzimuthText(o.Azimut),
        AttributeText(device.Attributes), device.Vendor, device.Mac, o.Ssid, BandText(o.Freq),
        o.Freq.toString(), o.Level.toString(), o.Noise.toString(), o.Snr.toString(), o.RadioName };
}

QStringList OverviewHeaders()
{
    // These eight headers line up with OverviewCells. Callers append further headers in the same
    // order as the cells they append.
    return { QStringLiteral("Mac Vendor"), QStringLiteral("Mac"), QStringLiteral("SSID"), QStringLiteral("Radioname"),
        QStringLiteral("Freq"), QStringLiteral("Level (dBm)"), QStringLiteral("Noise"), QStringLiteral("SNR") };
}

template <typename Row> QStringList OverviewCells(const Row& row)
{
    // Unlike ObservationCells, the numeric fields here always show a number, zero included.
    return { row.MacVendor, row.Mac, row.Ssid, row.RadioName, QString::number(row.Freq), QString::number(row.Level),
        QString::number(row.Noise), QString::number(row.Snr) };
}

// "[30°]" or "[?°]".
QString AzimuthTag(int azimut)
{
    return QStringLiteral("[%1°]").arg(AzimuthText(azimut));
}

TKmlPlacemark Placemark(const QVariant& level, const QString& description, double lon, QChar lonChar, double lat,
    QChar latChar)
{
    // KmlLevel supplies the shown text and the style level. The resulting "map_<level>" must be
    // one of the StyleMaps that TKmlWriter::Begin writes.
    const TKmlLevel shown = KmlLevel(level);
    return { shown.Text + QStringLiteral(" dBm"), description, QStringLiteral("map_%1").arg(shown.Style), lon, lonChar,
        lat, latChar };
}

TKmlPlacemark ObservationPlacemark(const QString& mac, const TObservation& o)
{
    // The description reads "date - SSID [azimuth°] time MAC".
    return Placemark(o.Level,
        DateText(o.Date) + QStringLiteral(" - ") + o.Ssid + u' ' + AzimuthTag(o.Azimut) + u' ' + TimeText(o.Time) + u' '
            + mac,
        o.Long, o.LongChar, o.Lat, o.LatChar);
}

// A KML file begun with its first placemark: a document without one is
// not written.
class TKmlFile
{
public:
    // FFile is declared before FWriter, so it is constructed first and the writer's reference is
    // valid. The file is opened only later, by Begun.
    TKmlFile(const QString& fileName, const QString& googleExport)
        : FFile(fileName)
        , FWriter(FFile, TKmlStyleSettings::FromSetting(googleExport))
    {
    }

    // The name enters the document when Begun writes the frame, so a name set after the first kept
    // placemark has no effect.
    void SetName(const QString& name) { FName = name; }

    // A placemark without a place is left out: it would stand at 0,0.
    void Add(const TKmlPlacemark& placemark)
    {
        if (StoredPosition(placemark.Lat, placemark.LatChar, placemark.Long, placemark.LongChar))
            Begun().Placemark(placemark);
    }

    // The writer of the document, begun on first use.
    TKmlWriter& Begun()
    {
        // The first call truncates the file and writes the frame and styles; later calls only
        // return the writer.
        if (!FFile.isOpen()) {
            if (!FFile.open(QIODevice::WriteOnly | QIODevice::Truncate))
                throw TExportError(QStringLiteral("%1: %2").arg(FFile.fileName(), FFile.errorString()).toStdString());
            FWriter.Begin(FName);
        }
        return FWriter;
    }

    bool Finish()
    {
        // False when no placemark was kept: the file was never opened or truncated. Otherwise End
        // closes the document, and a close error throws.
        if (!FFile.isOpen())
            return false;
        FWriter.End();
        FFile.close();
        if (FFile.error() != QFileDevice::NoError)
            throw TExportError(QStringLiteral("%1: %2").arg(FFile.fileName(), FFile.errorString()).toStdString());
        return true;
    }

private:
    QFile FFile;
    TKmlWriter FWriter;
    QString FName;
};

// Where the observation was made; none without a GPS fix.
std::optional<TGeoPosition> Placed(const TObservation& o)
{
    return StoredPosition(o.Lat, o.LatChar, o.Long, o.LongChar);
}

// The stored date and time as they are, with no zone: comparing them then
// needs no time-zone rules, which a local time would look up for every row.
// They are converted to UTC only when written.
QDateTime SeenAt(const TObservation& o)
{
    return QDateTime(o.Date, o.Time, Qt::UTC);
}

QVariant AzimuthValue(int azimut)
{
    return azimut == kNoAzimuth ? QVariant() : QVariant(azimut);
}

// A time of SeenAt in UTC as ISO 8601; null when unknown.
QVariant SeenText(const QDateTime& seen, TStoredToUtc& toUtc)
{
    // The zone-free stored time is converted to UTC only here, for the one value written.
    return seen.isValid() ? QVariant(IsoUtcText(toUtc(seen.date(), seen.time()))) : QVariant();
}

// Stronger than the observation so far (none, or one without a level).
bool Stronger(const TObservation& o, const std::optional<TObservation>& than)
{
    // Any observation beats none, and one with a level beats one without. Between two levels only
    // a strictly higher one wins, so of -70, -60, -60 the first -60 stays. An observation without
    // a level fills only an empty slot.
    return !than || (!o.Level.isNull() && (than->Level.isNull() || o.Level.toInt() > than->Level.toInt()));
}

// A device with what was seen of it so far: its strongest observation and
// its strongest with a place (the earliest of equal ones; one without a
// level only when no other has one), and its first and last times.
struct TDeviceSummary
{
    TDeviceHead Device;
    std::optional<TObservation> Strongest;
    std::optional<TObservation> StrongestPlaced;
    QDateTime First;
    QDateTime Last;

    // Where the device's point stands: its strongest placed observation;
    // without any, its strongest, which has no point.
    const TObservation& Point() const { return StrongestPlaced ? *StrongestPlaced : *Strongest; }

    void Add(const TObservation& o)
    {
        // The first Add always sets Strongest, since anything beats none. Point depends on this,
        // and done is called only for summaries with Strongest set.
        if (Stronger(o, Strongest))
            Strongest = o;
        // Only observations with a position compete, so StrongestPlaced stays empty for a device
        // never seen with a fix.
        if (Placed(o) && Stronger(o, StrongestPlaced))
            StrongestPlaced = o;
        const QDateTime seen = SeenAt(o);
        if (!First.isValid() || seen < First)
            First = seen;
        if (!Last.isValid() || seen > Last)
            Last = seen;
    }
};

TWigleRow WigleRow(
    const TDeviceHead& device, const TObservation& o, const TGeoPosition& position, TStoredToUtc& toUtc)
{
    // Frequency and level go through toInt, so a null value is written as 0; the third field is
    // left empty.
    return { device.Mac, o.Ssid, QString(), toUtc(o.Date, o.Time), o.Freq.toInt(), o.Level.toInt(),
        position.Lat, position.Lon };
}

TGeoProperties ObservationProperties(const TDeviceHead& device, const TObservation& o, TStoredToUtc& toUtc)
{
    return { { QStringLiteral("kind"), QStringLiteral("observation") }, { QStringLiteral("mac"), device.Mac },
        { QStringLiteral("ssid"), o.Ssid }, { QStringLiteral("radio_name"), o.RadioName },
        { QStringLiteral("frequency"), o.Freq }, { QStringLiteral("level"), o.Level },
        { QStringLiteral("noise"), o.Noise }, { QStringLiteral("snr"), o.Snr },
        { QStringLiteral("azimuth"), AzimuthValue(o.Azimut) },
        { QStringLiteral("time"), SeenText(SeenAt(o), toUtc) } };
}

TGeoProperties DeviceProperties(const TDeviceSummary& summary, TStoredToUtc& toUtc)
{
    // Point() supplies both the values and the position, so they come from the same observation.
    const TObservation& o = summary.Point();
    const TDeviceHead& device = summary.Device;
    return { { QStringLiteral("kind"), QStringLiteral("device") }, { QStringLiteral("mac"), device.Mac },
        { QStringLiteral("ssid"), o.Ssid }, { QStringLiteral("radio_name"), o.RadioName },
        { QStringLiteral("frequency"), o.Freq }, { QStringLiteral("level"), o.Level },
        { QStringLiteral("noise"), o.Noise }, { QStringLiteral("snr"), o.Snr },
        { QStringLiteral("azimuth"), AzimuthValue(o.Azimut) }, { QStringLiteral("vendor"), device.Vendor },
        { QStringLiteral("operator"), device.Operator },
        { QStringLiteral("first_seen"), SeenText(summary.First, toUtc) },
        { QStringLiteral("last_seen"), SeenText(summary.Last, toUtc) } };
}

// A file opened at its first row: an export without rows writes no file.
class TRowFile
{
public:
    explicit TRowFile(const QString& fileName)
        : FFile(fileName)
    {
    }

    // True when this call opened the file (its frame is then due).
    bool Open()
    {
        if (FFile.isOpen())
            return false;
        if (!FFile.open(QIODevice::WriteOnly | QIODevice::Truncate))
            Fail();
        return true;
    }

    QFile& File() { return FFile; }

    bool Finish()
    {
        // False when Open was never called, in which case no file was created or truncated.
        if (!FFile.isOpen())
            return false;
        FFile.close();
        if (FFile.error() != QFileDevice::NoError)
            Fail();
        return true;
    }

private:
    [[noreturn]] void Fail()
    {
        throw TExportError(QStringLiteral("%1: %2").arg(FFile.fileName(), FFile.errorString()).toStdString());
    }

    QFile FFile;
};

} // namespace

// One export: its sources, its progress and its steps.
class TMeasuredDataExport::TRun
{
public:
    // Every query of the run uses the connection's main transaction, so a TRun must live inside
    // the work ExportMeasuredData opens on it.
    TRun(TDbConnection& connection, const QString& file, const TExportSources& sources, IWorkProgress& progress)
        : FTransaction(connection.ibtrHlavni)
        , FConnection(connection)
        , FFile(file)
        , FSources(sources)
        , FProgress(progress)
    {
        // The vendor table is read before any rows are open: its first read
        // commits on this transaction.
        FConnection.Vendors.VendorOf(QString());
    }

    void Range(int64_t total)
    {
        // Clamped because the progress interface takes an int.
        FProgress.SetProgressRange(0, static_cast<int>(std::min<int64_t>(total, INT_MAX)));
        FProgress.SetProgress(0);
    }

    void Step()
    {
        // FDone keeps counting past INT_MAX; only the shown value is clamped.
        if (++FDone % kProgressStep != 0)
            return;
        FProgress.SetProgress(static_cast<int>(std::min<int64_t>(FDone, INT_MAX)));
        FProgress.KeepResponsive();
    }

    int64_t Count(const QString& sql, const QString& param, int64_t value)
    {
        return CountOf(FTransaction, sql, param, value);
    }

    TDeviceHead Device(int64_t id)
    {
        TFbStatement query(FTransaction, QStringLiteral("SELECT mac, mac_attrib FROM seznam WHERE (id=:mac_id)"));
        query.SetParam(QStringLiteral("mac_id"), Key(id));
        query.Execute();
        TDeviceHead device { id, kMissingMac, QStringLiteral("????"), QString(), QString() };
        if (query.Fetch()) {
            device.Mac = query.AsString(QStringLiteral("mac"));
            device.Attributes = query.AsString(QStringLiteral("mac_attrib"));
        }
        // The vendor is looked up from the MAC that will be shown, placeholder included.
        device.Vendor = FConnection.Vendors.VendorOf(device.Mac);
        return device;
    }

    // The observations of one device, in key order or by date and time. Key
    // order is asked as "id + 0" here and below: ordering by the key itself
    // would walk the table's whole key index, testing each row.
    template <typename Each> void DeviceObservations(int64_t id, bool byDate, Each each)
    {
        // z.id breaks ties between equal dates and times, so the order is stable.
        TFbStatement query(FTransaction,
            QStringLiteral("SELECT %1 FROM zaznamy z WHERE (z.mac_id=:mac_id) ORDER BY %2")
                .arg(kSelectedObservationColumns,
                    byDate ? QStringLiteral("z.z_date ASC, z.z_time ASC, z.id ASC") : QStringLiteral("z.id + 0 ASC")));
        query.SetParam(QStringLiteral("mac_id"), Key(id));
        query.Execute();
        while (query.Fetch()) {
            each(ReadObservation(query));
            // One Step per observation, matching the counts the callers give Range.
            Step();
        }
    }

    // The devices of a measurement in key order with their last values, or
    // with each of their observations (by date and time). The observations
    // are read a device at a time through its index: one query sorting all
    // of a long run's rows spills its sort to disk.
    template <typename Each> void MeasurementRows(int64_t measurement, bool observations, Each each)
    {
        // With observations, the query reads only each device's head columns, and its rows then
        // come from DeviceObservations. Without observations, kDeviceColumns carries each device's
        // last values under the observation column names.
        const QString sql = observations
            ? QStringLiteral("SELECT s.id, s.mac, s.mac_attrib, p.name AS provozovatel FROM seznam s LEFT JOIN "
                             "provozovatel p ON (p.id = s.provozovatel_id) WHERE (s.mereni_id = :mer_id) "
                             "ORDER BY s.id + 0 ASC")
            : QStringLiteral("SELECT %1, p.name AS provozovatel FROM seznam s LEFT JOIN provozovatel p ON "
                             "(p.id = s.provozovatel_id) WHERE (s.mereni_id = :mer_id) ORDER BY s.id + 0 ASC")
                  .arg(kDeviceColumns);
        TFbStatement query(FTransaction, sql);
        query.SetParam(QStringLiteral("mer_id"), Key(measurement));
        query.Execute();
        while (query.Fetch()) {
            TDeviceHead device;
            device.Id = query.AsInt64(QStringLiteral("id"));
            device.Mac = query.AsString(QStringLiteral("mac"));
            device.Attributes = query.AsString(QStringLiteral("mac_attrib"));
            device.Vendor = FConnection.Vendors.VendorOf(device.Mac);
            device.Operator = query.AsString(QStringLiteral("provozovatel"));
            if (observations) {
                // Progress steps once per observation here, through DeviceObservations, and once
                // per device row in the other branch.
                DeviceObservations(device.Id, true, [&](const TObservation& o) { each(device, o); });
            } else {
                each(device, ReadObservation(query));
                Step();
            }
        }
    }

    bool MeasurementTable(int64_t measurement, bool observations)
    {
        // The count matches what MeasurementRows steps: every observation of the measurement's
        // devices, or one per device.
        Range(observations ? Count(QStringLiteral("SELECT COUNT(*) AS pocet FROM zaznamy z JOIN seznam s ON "
                                                  "(z.mac_id = s.id) WHERE (s.mereni_id = :mer_id)"),
                                 QStringLiteral("mer_id"), measurement)
                           : Count(QStringLiteral("SELECT COUNT(*) AS pocet FROM seznam WHERE (mereni_id = :mer_id)"),
                                 QStringLiteral("mer_id"), measurement));
        TXlsTableWriter table(FFile, kObservationHeaders);
        MeasurementRows(measurement, observations,
            [&](const TDeviceHead& device, const TObservation& o) { table.AddRow(ObservationCells(device, o)); });
        // True only when Finish reports at least one row.
        return table.Finish() > 0;
    }

    int64_t ObservationCount(int64_t device)
    {
        return Count(QStringLiteral("SELECT COUNT(*) AS pocet FROM zaznamy WHERE (mac_id=:mac_id)"),
            QStringLiteral("mac_id"), device);
    }

    // The observation tables of devices in turn.
    bool DevicesTable(const std::vector<int64_t>& devices, bool byDate)
    {
        // Counting first costs one COUNT query per device, but the bar gets its full range before
        // any row is written.
        int64_t total = 0;
        for (const int64_t id : devices)
            total += ObservationCount(id);
        Range(total);
        TXlsTableWriter table(FFile, kObservationHeaders);
        for (const int64_t id : devices) {
            const TDeviceHead device = Device(id);
            DeviceObservations(id, byDate, [&](const TObservation& o) { table.AddRow(ObservationCells(device, o)); });
        }
        return table.Finish() > 0;
    }

    // The observations of devices in turn as placemarks.
    bool DevicesKml(const std::vector<int64_t>& devices, const QString& documentName, bool namedByDevice)
    {
        int64_t total = 0;
        for (const int64_t id : devices)
            total += ObservationCount(id);
        Range(total);
        TKmlFile kml(FFile, FSources.GoogleExport);
        kml.SetName(documentName);
        for (const int64_t id : devices) {
            const TDeviceHead device = Device(id);
            // The document takes the device's MAC as its name. Only a name set before the first
            // kept placemark is written, which fits the single-device export that uses this.
            if (namedByDevice)
                kml.SetName(device.Mac);
            // Placemarks follow key order, not date. Those without a position are dropped by
            // TKmlFile::Add.
            DeviceObservations(id, false, [&](const TObservation& o) { kml.Add(ObservationPlacemark(device.Mac, o)); });
        }
        return kml.Finish();
    }

    std::vector<int64_t> ListedDevices() const
    {
        std::vector<int64_t> ids;
        for (const TZarizeni& device : Devices())
            ids.push_back(device.MacDbId);
        return ids;
    }

    std::vector<int64_t> PageDevices() const
    {
        std::vector<int64_t> ids;
        for (const TVyhledavani& row : Page())
            ids.push_back(row.MacDbId);
        return ids;
    }

    bool DeviceOverview()
    {
        // The device list is already in memory: one step per device and no query.
        Range(static_cast<int64_t>(Devices().size()));
        TXlsTableWriter table(FFile,
            OverviewHeaders() << QStringLiteral("Longitude (Longitude)") << QStringLiteral("Latitude (Latitude)")
                              << QStringLiteral("ATTR"));
        for (const TZarizeni& device : Devices()) {
            // + binds tighter than <<, so the coordinate cells precede ATTR, as the headers do.
            table.AddRow(OverviewCells(device) + CoordinateCells(device) << AttributeText(device.Attributes));
            Step();
        }
        return table.Finish() > 0;
    }

    bool DevicePlacemarks()
    {
        Range(static_cast<int64_t>(Devices().size()));
        TKmlFile kml(FFile, FSources.GoogleExport);
        kml.SetName(TrText(QStringLiteral("Export seznamu zařízení")));
        for (const TZarizeni& device : Devices()) {
            kml.Add(Placemark(device.Level, device.Ssid + u' ' + AzimuthTag(device.Azimut) + u' ' + device.Mac,
                device.LongCoord, device.LongChar, device.LatCoord, device.LatChar));
            Step();
        }
        return kml.Finish();
    }

    // Every result of the last search, read by one query.
    template <typename Each> void AllResults(Each each)
    {
        // The range is the caller's result count, not a fresh COUNT.
        Range(FSources.SearchResultCount);
        std::unique_ptr<TSearchResultReader> reader = FSources.AllSearchResults ? FSources.AllSearchResults() : nullptr;
        // Without a reader factory, or when it yields no reader, nothing is read and the export
        // finds no rows.
        if (!reader)
            return;
        // One row object is refilled by every Next.
        TVyhledavani row;
        while (reader->Next(row)) {
            each(row);
            Step();
        }
    }

    bool SearchOverview(bool withPosition)
    {
        QStringList headers = OverviewHeaders() << TrText(QStringLiteral("Datum")) << TrText(QStringLiteral("Mereni"))
                                                << TrText(QStringLiteral("Provozovatel"));
        if (withPosition)
            headers << QStringLiteral("Longitude (Longitude)") << QStringLiteral("Latitude (Latitude)");
        headers << TrText(QStringLiteral("Atributy"));
        TXlsTableWriter table(FFile, headers);
        AllResults([&](const TVyhledavani& row) {
            QStringList cells = OverviewCells(row) << DateText(row.Datum) << row.NazevMereni << row.Provozovatel;
            // Coordinates are appended only when withPosition added their headers, keeping cells
            // and headers aligned.
            if (withPosition)
                cells << CoordinateCells(row);
            table.AddRow(cells << AttributeText(row.Attributes));
        });
        return table.Finish() > 0;
    }

    bool SearchPlacemarks()
    {
        TKmlFile kml(FFile, FSources.GoogleExport);
        kml.SetName(TrText(QStringLiteral("Export výsledku vyhledávání")));
        AllResults([&](const TVyhledavani& row) {
            kml.Add(Placemark(row.Level,
                DateText(row.Datum) + QStringLiteral(" - ") + row.Ssid + u' ' + AzimuthTag(row.Azimut) + u' ' + row.Mac,
                row.LongCoord, row.LongChar, row.LatCoord, row.LatChar));
        });
        return kml.Finish();
    }

    // "MAC SSID (radio name)" of a device row.
    QString DeviceCaption(int64_t id)
    {
        TFbStatement query(
            FTransaction, QStringLiteral("SELECT mac, last_ssid, last_radioname FROM seznam WHERE (id=:mac_id)"));
        query.SetParam(QStringLiteral("mac_id"), Key(id));
        query.Execute();
        // An unknown key yields the placeholder MAC alone.
        if (!query.Fetch())
            return kMissingMac;
        QString caption = query.AsString(QStringLiteral("mac"));
        const QString ssid = query.AsString(QStringLiteral("last_ssid")).trimmed();
        const QString radioName = query.AsString(QStringLiteral("last_radioname")).trimmed();
        if (!ssid.isEmpty())
            caption += u' ' + ssid;
        if (!radioName.isEmpty())
            caption += QStringLiteral(" (%1)").arg(radioName);
        return caption;
    }

    // Where the device row's transmitter most likely stands, from that
    // row's observations; nothing is written without any position.
    bool EstimatePlacemarks(int64_t id)
    {
        Range(1);
        // The estimate and the caption are computed once and shared by the document name and the
        // placemarks.
        const std::vector<TBearingObservation> observations = TStoredBearings(FTransaction).OfDevice(id);
        const TTransmitterEstimate estimate = LocateTransmitter(observations);
        // No estimate means no file: false is returned before anything is opened.
        if (estimate.Kind == TEstimateKind::None)
            return false;
        const QString caption = DeviceCaption(id);
        TKmlFile kml(FFile, FSources.GoogleExport);
        kml.SetName(TrFormat(QStringLiteral("Odhad polohy vysílače %s"), { caption }));
        // Begun opens the file here, so a document is written even if WriteEstimatePlacemarks adds
        // nothing.
        WriteEstimatePlacemarks(kml.Begun(), caption, estimate, observations);
        FProgress.SetProgress(1);
        return kml.Finish();
    }

    // The observations of a measurement's devices, or of every search
    // result's device, each device's by date and time: each(device, o) for
    // every one, done(summary) after each device's last one.
    template <typename Each, typename Done>
    void GroupedObservations(std::optional<int64_t> measurement, Each each, Done done)
    {
        TDeviceSummary summary;
        const auto add = [&](const TDeviceHead& device, const TObservation& o) {
            // A new key closes the summary so far, so rows of one device must arrive together.
            // MeasurementRows reads device by device, and each search result's observations are
            // read in one go.
            if (device.Id != summary.Device.Id) {
                // The starting summary has no Strongest, so the first change of key calls done for
                // nothing.
                if (summary.Strongest)
                    done(summary);
                summary = TDeviceSummary { device, std::nullopt, std::nullopt, QDateTime(), QDateTime() };
            }
            summary.Add(o);
            each(device, o);
        };
        if (measurement) {
            Range(Count(
                QStringLiteral("SELECT COUNT(*) AS pocet FROM zaznamy z JOIN seznam s ON (z.mac_id = s.id) "
                               "WHERE (s.mereni_id = :mer_id)"),
                QStringLiteral("mer_id"), *measurement));
            MeasurementRows(*measurement, true, add);
        } else {
            AllResults([&](const TVyhledavani& row) {
                // The head comes from the search row, so no seznam query is made per result.
                const TDeviceHead device { row.MacDbId, row.Mac, row.Attributes, row.MacVendor,
                    row.Provozovatel };
                DeviceObservations(row.MacDbId, true, [&](const TObservation& o) { add(device, o); });
            });
        }
        // The last device is closed here, since no later key change follows it.
        if (summary.Strongest)
            done(summary);
    }

    bool WigleCsv(std::optional<int64_t> measurement, bool strongestOnly)
    {
        TRowFile file(FFile);
        TWigleCsvWriter csv(file.File());
        // A line without a place would put the device at 0,0: it is left out.
        const auto write = [&](const TDeviceHead& device, const TObservation& o) {
            const std::optional<TGeoPosition> position = Placed(o);
            if (!position)
                return;
            // Open runs only for a placed line, so a source with no placed observation writes no
            // file, not even a header.
            if (file.Open())
                csv.Begin();
            csv.Row(WigleRow(device, o, *position, FToUtc));
        };
        GroupedObservations(
            measurement,
            [&](const TDeviceHead& device, const TObservation& o) {
                // Either every placed observation as it comes, or only each device's strongest
                // placed one once the device is done.
                if (!strongestOnly)
                    write(device, o);
            },
            [&](const TDeviceSummary& summary) {
                if (strongestOnly && summary.StrongestPlaced)
                    write(summary.Device, *summary.StrongestPlaced);
            });
        return file.Finish();
    }

    bool GeoJson(std::optional<int64_t> measurement, bool everyObservation)
    {
        TRowFile file(FFile);
        TGeoJsonWriter geoJson(file.File());
        const auto begun = [&]() -> TGeoJsonWriter& {
            if (file.Open())
                geoJson.Begin();
            return geoJson;
        };
        GroupedObservations(
            measurement,
            [&](const TDeviceHead& device, const TObservation& o) {
                // A device's observation features come before its device feature, which done
                // writes after the device's last row.
                if (everyObservation)
                    begun().Point(Placed(o), ObservationProperties(device, o, FToUtc));
            },
            [&](const TDeviceSummary& summary) {
                // Every device gets a feature, also one without a position; Placed then passes
                // none to the writer.
                begun().Point(Placed(summary.Point()), DeviceProperties(summary, FToUtc));
            });
        // End is written only for an opened file. Without features no file exists, and Finish
        // returns false.
        if (file.File().isOpen())
            geoJson.End();
        return file.Finish();
    }

    bool EstimateGeoJson(int64_t id)
    {
        Range(1);
        const TTransmitterEstimate estimate = LocateTransmitter(TStoredBearings(FTransaction).OfDevice(id));
        if (estimate.Kind == TEstimateKind::None)
            return false;
        TRowFile file(FFile);
        // Opened without waiting for a row, since any estimate other than None is written.
        file.Open();
        TGeoJsonWriter geoJson(file.File());
        geoJson.Begin();
        WriteEstimateFeatures(geoJson, DeviceCaption(id), estimate);
        geoJson.End();
        FProgress.SetProgress(1);
        return file.Finish();
    }

    // The drive as the observations' positions by time (one point for each
    // time and position), after the devices' strongest points. GPX has no
    // point without a place: observations without a GPS fix are left out.
    bool GpxTrack(int64_t measurement)
    {
        // The waypoint pass writes one waypoint per device, at its strongest placed observation,
        // and also sets the progress range.
        TRowFile file(FFile);
        TGpxWriter gpx(file.File());
        const QString name = MeasurementName(measurement);
        const auto begun = [&]() -> TGpxWriter& {
            if (file.Open())
                gpx.Begin(name);
            return gpx;
        };
        GroupedObservations(
            measurement, [](const TDeviceHead&, const TObservation&) {},
            [&](const TDeviceSummary& summary) {
                if (!summary.StrongestPlaced)
                    return;
                const TObservation& o = *summary.StrongestPlaced;
                const TGeoPosition position = *Placed(o);
                begun().Waypoint(position.Lat, position.Lon, summary.Device.Mac + u' ' + o.Ssid,
                    TrFormat(QStringLiteral("%s dBm, %s MHz, %s"),
                        { o.Level.toString(), o.Freq.toString(), SeenText(SeenAt(o), FToUtc).toString() }));
            });
        // No waypoint means no observation had a position, so the track would be empty too, and
        // nothing is written.
        if (!file.File().isOpen())
            return false;
        // The track is read by one query ordered by date, time and key; its rows are not counted
        // in the progress.
        TFbStatement query(FTransaction,
            QStringLiteral(
                "SELECT z.z_date, z.z_time, z.z_long, z.z_lat, z.z_long_char, z.z_lat_char FROM zaznamy z "
                "JOIN seznam s ON (z.mac_id = s.id) WHERE (s.mereni_id = :mer_id) "
                "ORDER BY z.z_date ASC, z.z_time ASC, z.id ASC"));
        query.SetParam(QStringLiteral("mer_id"), Key(measurement));
        query.Execute();
        std::optional<std::pair<QDateTime, TGeoPosition>> previous;
        while (query.Fetch()) {
            const std::optional<TGeoPosition> placed = StoredPosition(query.AsDouble(QStringLiteral("z_lat")),
                LetterOf(query.AsString(QStringLiteral("z_lat_char"))),
                query.AsDouble(QStringLiteral("z_long")),
                LetterOf(query.AsString(QStringLiteral("z_long_char"))));
            if (!placed)
                continue;
            const TGeoPosition position = *placed;
            const QDateTime time
                = FToUtc(query.AsDate(QStringLiteral("z_date")), query.AsTime(QStringLiteral("z_time")));
            // A row repeating the previous time and position adds no point, as when several
            // devices were seen at the same moment and place. Only consecutive repeats are
            // dropped.
            if (previous && previous->first == time && previous->second.Lat == position.Lat
                && previous->second.Lon == position.Lon)
                continue;
            previous = std::make_pair(time, position);
            gpx.TrackPoint(position.Lat, position.Lon, time);
        }
        gpx.End();
        return file.Finish();
    }

    QString MeasurementName(int64_t measurement)
    {
        TFbStatement query(FTransaction, QStringLiteral("SELECT nazev FROM mereni WHERE (id=:mer_id)"));
        query.SetParam(QStringLiteral("mer_id"), Key(measurement));
        query.Execute();
        return query.Fetch() ? query.AsString(QStringLiteral("nazev")) : QString();
    }

    bool Export(int64_t id, TExportType type)
    {
        // What id means depends on the type. It is a measurement key for the measurement tables
        // and the WiGLE, GeoJSON and GPX exports, and a device key for single traces and
        // estimates. The list and search exports ignore it and read the sources instead.
        switch (type) {
        case etExcelTabPreview:
            return MeasurementTable(id, false);
        case etExcelTabAll:
        case etMaplookTraceAll:
            return MeasurementTable(id, true);
        case etMaplookTrace:
            return DevicesTable({ id }, false);
        case etExcelTrace:
            return DevicesTable({ id }, true);
        case etMaplookSearchAllTraces:
            return DevicesTable(PageDevices(), true);
        case etGoogleEarthTrace:
            return DevicesKml({ id }, QString(), true);
        case etGoogleEarthAllTraces:
            return DevicesKml(ListedDevices(), TrText(QStringLiteral("Export seznamu zařízení")), false);
        case etGoogleEarthSearchAllTraces:
            return DevicesKml(PageDevices(), TrText(QStringLiteral("Export výsledku vyhledávání")), false);
        case etPreviewMaplook:
            return DeviceOverview();
        case etPreviewGoogle:
            return DevicePlacemarks();
        case etSearchPreviewExcel:
            return SearchOverview(false);
        case etSearchPreviewMaplook:
            return SearchOverview(true);
        case etSearchPreviewGoogle:
            return SearchPlacemarks();
        case etGoogleEarthEstimate:
            return EstimatePlacemarks(id);
        case etWigleCsv:
            return WigleCsv(id, false);
        case etWigleCsvStrongest:
            return WigleCsv(id, true);
        case etSearchWigleCsv:
            return WigleCsv(std::nullopt, false);
        case etSearchWigleCsvStrongest:
            return WigleCsv(std::nullopt, true);
        case etGeoJson:
            return GeoJson(id, false);
        case etGeoJsonAll:
            return GeoJson(id, true);
        case etSearchGeoJson:
            return GeoJson(std::nullopt, false);
        case etSearchGeoJsonAll:
            return GeoJson(std::nullopt, true);
        case etGeoJsonEstimate:
            return EstimateGeoJson(id);
        case etGpxTrack:
            return GpxTrack(id);
        }
        // Reached only for a type not handled above.
        return false;
    }

private:
    // A missing source reads as an empty list, so an export over it simply finds no rows.
    const std::vector<TZarizeni>& Devices() const { return FSources.Devices ? *FSources.Devices : FNoDevices; }
    const std::vector<TVyhledavani>& Page() const { return FSources.SearchPage ? *FSources.SearchPage : FNoResults; }

    TFbTransaction& FTransaction;
    TDbConnection& FConnection;
    QString FFile;
    const TExportSources& FSources;
    IWorkProgress& FProgress;
    // One converter for the whole run, passed by reference wherever a time is written.
    TStoredToUtc FToUtc;
    int64_t FDone = 0;
    const std::vector<TZarizeni> FNoDevices;
    const std::vector<TVyhledavani> FNoResults;
};

TMeasuredDataExport::TMeasuredDataExport(TDbConnection& connection)
    : FConnection(connection)
{
}

bool TMeasuredDataExport::ExportMeasuredData(int64_t DataID, const QString& ExportFile, TExportType ExportType,
    const TExportSources& sources, IWorkProgress& progress)
{
    TFbTransaction& transaction = FConnection.ibtrHlavni;
    // The TRun is built inside the work, so its constructor's vendor read and all of its queries
    // run within it.
    return ReadWork(transaction, [&] {
        TRun run(FConnection, ExportFile, sources, progress);
        const bool written = run.Export(DataID, ExportType);
        // True when the export put rows into a file; false when there was nothing to write.
        return written;
    });
}
