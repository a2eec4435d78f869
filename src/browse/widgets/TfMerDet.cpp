/*
 * Shows one device row of a MAC address and lets the user switch among every measurement row of
 * that MAC. For the chosen row it shows the position, levels, operator and a transmitter estimate,
 * and it can send the estimate or the observation trail to maps set from outside. Reads for each
 * user action go through Fill, which runs the given steps inside one ReadWork on the main
 * transaction. Operator writes go through RunReported and then IncreaseDbVersion. FFilling is
 * raised while code refills or reselects the operator combo, so only the user's own choice there
 * writes an operator. NactiInformaceOZarizeni and NactiOdhadPolohy set the shared FEstimate,
 * FObservations and FLevels, and the plot, the map buttons and the hover highlight read them.
 */
#include "browse/widgets/TfMerDet.h"

#include "browse/DeviceCoverage.h"
#include "browse/DeviceTexts.h"
#include "browse/StoredDataRules.h"
#include "browse/TOperatorRegistry.h"
#include "browse/widgets/TLevelPlot.h"
#include "browse/widgets/TfSezpro.h"
#include "core/Coordinates.h"
#include "core/QuietErrorLog.h"
#include "core/SystemDateTime.h"
#include "core/TextFormat.h"
#include "core/Translation.h"
#include "core/widgets/MessageDialogs.h"
#include "core/widgets/SelectableLabel.h"
#include "database/DbWork.h"
#include "database/TDbConnection.h"
#include "database/widgets/RunReported.h"
#include "locate/EstimateTexts.h"
#include "locate/IEstimateMap.h"
#include "locate/TStoredBearings.h"
#include "locate/TransmitterLocator.h"
#include "locate/widgets/TEstimateBox.h"
#include "settings/TNastaveni.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

TfMerDet::TfMerDet(TDbConnection& connection, TNastaveni& settings, int64_t MacID, QWidget* parent)
    : QDialog(parent)
    , cbbMeasurementName(new QComboBox(this))
    , lblMeasCount(NewSelectableLabel(this, "lblMeasCount"))
    , cbbProvider(new QComboBox(this))
    , btnProviderRecords(new QPushButton(this))
    , lblDatum(NewSelectableLabel(this, "lblDatum"))
    , lblCas(NewSelectableLabel(this, "lblCas"))
    , lblPozice(NewSelectableLabel(this, "lblPozice"))
    , lblRadioName(NewSelectableLabel(this, "lblRadioName"))
    , lblMac(NewSelectableLabel(this, "lblMac"))
    , lblLevel(NewSelectableLabel(this, "lblLevel"))
    , lblFreq(NewSelectableLabel(this, "lblFreq"))
    , lblSsid(NewSelectableLabel(this, "lblSsid"))
    , grpOdhadPolohy(new TEstimateBox(this))
    , btnPokrytiNaMapu(new QPushButton(TrText(QString::fromUtf8("Zobraz pokrytí na mapě")), this))
    , btnSkrytPokryti(new QPushButton(TrText(QString::fromUtf8("Skrýt pokrytí")), this))
    , chrPrubehUrovne(new TLevelPlot(this))
    , FConnection(connection)
    , FSettings(settings)
    , FDetail(connection)
{
    setObjectName(QStringLiteral("fMerDet"));
    setWindowTitle(TrText(QStringLiteral("Informace o vybrané MAC adrese")));
    cbbMeasurementName->setObjectName(QStringLiteral("cbbMeasurementName"));
    cbbProvider->setObjectName(QStringLiteral("cbbProvider"));
    btnProviderRecords->setObjectName(QStringLiteral("btnProviderRecords"));
    // Not auto-default, so it does not become the dialog's default button when focused and Enter
    // does not press it.
    btnProviderRecords->setAutoDefault(false);
    // No text selection on the position label: with the pointing cursor and the event filter, a
    // mouse release on it opens the web map.
    lblPozice->setTextInteractionFlags(Qt::NoTextInteraction);
    lblPozice->setCursor(Qt::PointingHandCursor);
    lblPozice->installEventFilter(this);
    // The provider combo gets its own context menu, built in the customContextMenuRequested
    // handler below.
    cbbProvider->setContextMenuPolicy(Qt::CustomContextMenu);

    auto* measurement = new QHBoxLayout;
    measurement->addWidget(cbbMeasurementName, 1);
    measurement->addWidget(lblMeasCount);
    auto* form = new QFormLayout;
    form->addRow(TrText(QStringLiteral("Měření:")), measurement);
    form->addRow(TrText(QStringLiteral("Datum:")), lblDatum);
    form->addRow(TrText(QStringLiteral("Čas:")), lblCas);
    form->addRow(TrText(QStringLiteral("Pozice:")), lblPozice);
    form->addRow(QStringLiteral("RADIONAME:"), lblRadioName);
    form->addRow(QStringLiteral("MAC:"), lblMac);
    form->addRow(QStringLiteral("LEVEL:"), lblLevel);
    form->addRow(QStringLiteral("FREQ:"), lblFreq);
    form->addRow(QStringLiteral("SSID:"), lblSsid);
    auto* provider = new QHBoxLayout;
    provider->addWidget(cbbProvider, 1);
    provider->addWidget(btnProviderRecords);
    form->addRow(TrText(QStringLiteral("Provozovatel:")), provider);
    form->addRow(grpOdhadPolohy);
    btnPokrytiNaMapu->setObjectName(QStringLiteral("btnPokrytiNaMapu"));
    btnSkrytPokryti->setObjectName(QStringLiteral("btnSkrytPokryti"));
    auto* coverage = new QHBoxLayout;
    for (QPushButton* button : { btnPokrytiNaMapu, btnSkrytPokryti }) {
        button->setAutoDefault(false);
        coverage->addWidget(button);
    }
    coverage->addStretch(1);
    form->addRow(coverage);
    chrPrubehUrovne->setMinimumHeight(240);
    form->addRow(chrPrubehUrovne);
    setLayout(form);
    // Width fixed at 560, height taken from the layout's preferred size.
    resize(560, sizeHint().height());

    // The load runs before any signal is connected, so filling the combos here cannot fire
    // MeasurementChosen or write an operator. Order matters: NactiSeznamMereni sets MacAdr and the
    // selected row, which the next steps read through SelectedMeasurementItem. The operator list
    // must also exist before NastavProvozovatele picks from it and NastavPopisekProhresku counts
    // for that pick.
    Fill([&] {
        NactiSeznamMereni(MacID);
        NactiInformaceOZarizeni();
        NactiSeznamProvozovatelu(MacID);
        NastavProvozovatele();
        NastavPopisekProhresku();
    });
    connect(cbbMeasurementName, &QComboBox::currentIndexChanged, this, &TfMerDet::MeasurementChosen);
    // Only a change made by the user writes to the database; code that refills or reselects the
    // combo raises FFilling first.
    connect(cbbProvider, &QComboBox::currentIndexChanged, this, [this] {
        if (!FFilling)
            PriradProvozovatele();
    });
    connect(cbbProvider, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        QMenu menu(this);
        QAction* all = menu.addAction(TrText(
            QStringLiteral("Nastav tohoto provozvatele pro právě vybranou MAC adresu ve všech měřeních")));
        all->setObjectName(QStringLiteral("mniProviderToAllMacs"));
        // exec blocks until the menu closes and returns the chosen action, or null when dismissed,
        // so only that one entry runs the bulk assignment.
        if (menu.exec(cbbProvider->mapToGlobal(pos)) == all)
            CurrentProviderToAllMacs();
    });
    connect(btnProviderRecords, &QPushButton::clicked, this, &TfMerDet::ShowProviderRecords);
    connect(
        grpOdhadPolohy, &TEstimateBox::ScopeChanged, this, [this] { Fill([this] { NactiOdhadPolohy(); }); });
    connect(grpOdhadPolohy, &TEstimateBox::ShowOnMapRequested, this, &TfMerDet::ZobrazOdhadNaMape);
    connect(chrPrubehUrovne, &TLevelPlot::SampleHovered, this, &TfMerDet::SampleHovered);
    connect(btnPokrytiNaMapu, &QPushButton::clicked, this, &TfMerDet::ZobrazPokrytiNaMape);
    connect(btnSkrytPokryti, &QPushButton::clicked, this, [this] {
        if (FCoverageMap)
            FCoverageMap->HideCoverage();
    });
    // No map is known yet, so the map buttons start hidden until the owner passes maps in.
    SetEstimateMap(nullptr);
    SetCoverageMap(nullptr);
}

void TfMerDet::SetEstimateMap(IEstimateMap* map)
{
    FEstimateMap = map;
    grpOdhadPolohy->btnOdhadNaMapu->setVisible(map != nullptr);
}

void TfMerDet::SetCoverageMap(ICoverageMap* map)
{
    FCoverageMap = map;
    btnPokrytiNaMapu->setVisible(map != nullptr);
    btnSkrytPokryti->setVisible(map != nullptr);
}

void TfMerDet::ZobrazPokrytiNaMape()
{
    // Draws the dots of FObservations, so the trail follows whichever scope the estimate box had
    // at the last NactiOdhadPolohy; without a coverage map nothing happens.
    if (FCoverageMap)
        FCoverageMap->ShowCoverage(
            CoverageCaption(MacAdr, lblRadioName->text()), CoverageDots(FObservations));
}

void TfMerDet::Fill(const std::function<void()>& work)
{
    // All steps run on the main transaction inside one ReadWork call, wrapped by RunReported; the
    // lambda reaches return true only when work() returns normally.
    TFbTransaction& transaction = FConnection.ibtrHlavni;
    RunReported([&] {
        ReadWork(transaction, [&] {
            work();
            return true;
        });
    });
}

int64_t TfMerDet::SelectedMeasurementItem() const
{
    // -1 when the combo has no current item, e.g. when the starting id was not among the MAC's
    // rows; otherwise the row id stored as item data.
    return cbbMeasurementName->currentIndex() >= 0 ? cbbMeasurementName->currentData().toLongLong() : -1;
}

int64_t TfMerDet::SelectedProvider() const
{
    // -1 with no current item; otherwise the operator id stored as item data.
    return cbbProvider->currentIndex() >= 0 ? cbbProvider->currentData().toLongLong() : -1;
}

void TfMerDet::NactiSeznamMereni(int64_t MacID)
{
    // MacID is a device row id; its MAC address is kept in MacAdr for this list, for the estimate
    // over all measurements and for the map captions.
    MacAdr = FDetail.MacOfDevice(MacID);
    cbbMeasurementName->clear();
    for (const TKeyedItem& item : FDetail.MeasurementsOfMac(MacAdr))
        cbbMeasurementName->addItem(item.Text, QVariant::fromValue<qint64>(item.Id));
    // Preselects the row the dialog was opened for. findData gives -1 if that id is not in the
    // list, and setCurrentIndex(-1) leaves nothing chosen, so the later steps see -1.
    cbbMeasurementName->setCurrentIndex(cbbMeasurementName->findData(QVariant::fromValue<qint64>(MacID)));
    // Number of rows in brackets, e.g. three measurements give "[3]".
    lblMeasCount->setText(QStringLiteral("[%1]").arg(cbbMeasurementName->count()));
}

void TfMerDet::NactiInformaceOZarizeni()
{
    const std::optional<TDeviceDetailRow> row = FDetail.Device(SelectedMeasurementItem());
    // No row, e.g. for id -1: every label and all shared state are emptied, and the empty estimate
    // and the plot are still redrawn so nothing from the previous row stays on screen.
    if (!row) {
        for (QLabel* label :
            { lblDatum, lblCas, lblPozice, lblRadioName, lblMac, lblLevel, lblFreq, lblSsid })
            label->clear();
        FCoordString.clear();
        FObservations.clear();
        FLevels.clear();
        FEstimate = TTransmitterEstimate();
        grpOdhadPolohy->ShowEstimate(FEstimate, FSettings.ShowDecimalCoordinates);
        UkazPrubehUrovne();
        return;
    }
    lblDatum->setText(SystemDateText(row->Date));
    lblCas->setText(SystemTimeText(row->Time));
    // Decimal degrees with six places, or the device's own coordinate text, depending on the
    // setting; in both forms the hemisphere letter comes first.
    const QString position = FSettings.ShowDecimalCoordinates
        ? FormatText(QStringLiteral("%s %3.6f / %s %3.6f"),
            { LetterText(row->LatChar), row->Lat, LetterText(row->LongChar), row->Long })
        : QStringLiteral("%1%2 / %3%4")
              .arg(LetterText(row->LatChar), DeviceCoordinateText(QChar(), row->Lat, false),
                  LetterText(row->LongChar), DeviceCoordinateText(QChar(), row->Long, false));
    lblPozice->setText(position + DetailAzimuthText(row->Azimut));
    lblRadioName->setText(row->RadioName);
    const QString attributes = row->Attributes.trimmed().toUpper();
    // A MAC whose attributes are empty or "A" after trimming and upper-casing gets the "[KL]" tag;
    // e.g. " a " becomes "A" and is tagged, while "B" is not.
    lblMac->setText(row->Mac
        + (attributes.isEmpty() || attributes == QStringLiteral("A") ? QStringLiteral("    [KL]")
                                                                     : QString()));
    // Level, noise and SNR joined by slashes, e.g. -60, -95 and 35 give "-60/-95/35".
    lblLevel->setText(QStringLiteral("%1/%2/%3").arg(row->Level).arg(row->Noise).arg(row->Snr));
    lblFreq->setText(QString::number(row->Freq));
    lblSsid->setText(row->Ssid);
    // Kept for the click on the position label and for CoordString; it is cleared when no row is
    // loaded.
    FCoordString = WebMapQuery(row->Lat, row->LatChar, row->Long, row->LongChar);
    // FLevels must be read before NactiOdhadPolohy, which ends by plotting them.
    FLevels = ReadLevelHistory(FConnection.ibtrHlavni, SelectedMeasurementItem());
    NactiOdhadPolohy();
}

void TfMerDet::NactiOdhadPolohy()
{
    TStoredBearings stored(FConnection.ibtrHlavni);
    // The estimate box's scope picks the observations: those of every row of MacAdr, or only those
    // of the selected row. The same vector later feeds the estimate shapes and the coverage trail.
    FObservations = grpOdhadPolohy->AllMeasurements() ? stored.OfMac(MacAdr)
                                                      : stored.OfDevice(SelectedMeasurementItem());
    FEstimate = LocateTransmitter(FObservations);
    grpOdhadPolohy->ShowEstimate(FEstimate, FSettings.ShowDecimalCoordinates);
    UkazPrubehUrovne();
}

void TfMerDet::UkazPrubehUrovne()
{
    // The end of the drive is no estimate of where the transmitter stands.
    const bool placed
        = FEstimate.Kind == TEstimateKind::Bearings || FEstimate.Kind == TEstimateKind::StrongestCentre;
    // Any other kind, None included, gives the plot no place, so no distance to the estimate is
    // drawn.
    chrPrubehUrovne->ShowSamples(
        FLevels, placed ? std::optional(TLevelPlot::TPlace { FEstimate.Lat, FEstimate.Lon }) : std::nullopt);
}

void TfMerDet::SampleHovered(int index)
{
    // Highlights only while a coverage trail is shown on the map.
    if (!FCoverageMap || !FCoverageMap->CoverageShown())
        return;
    const std::vector<TLevelSample>& samples = chrPrubehUrovne->Samples();
    // An index outside the plot's samples, or a sample without a latitude, clears the highlight
    // instead.
    if (index < 0 || size_t(index) >= samples.size() || !samples[size_t(index)].Lat) {
        FCoverageMap->HighlightCoverage(std::nullopt);
        return;
    }
    const TLevelSample& sample = samples[size_t(index)];
    FCoverageMap->HighlightCoverage(std::pair(*sample.Lat, *sample.Lon));
}

void TfMerDet::ZobrazOdhadNaMape()
{
    // Needs both a map and an estimate; with kind None the button does nothing.
    if (!FEstimateMap || FEstimate.Kind == TEstimateKind::None)
        return;
    const QString caption = EstimatePointName(FEstimate, DeviceMapName(MacAdr, lblRadioName->text()));
    // Shapes come from the estimate and the same observations it was computed from; the label in
    // the box then describes what was drawn.
    const TEstimateShapes shapes = EstimateShapes(FEstimate, FObservations);
    FEstimateMap->ShowEstimate(MacAdr, caption, shapes);
    grpOdhadPolohy->lblOdhadNaMape->setText(EstimateMapText(FEstimate, shapes));
}

void TfMerDet::NactiSeznamProvozovatelu(int64_t MacID)
{
    // Raised so that clearing and refilling the combo, which fires currentIndexChanged, does not
    // assign an operator.
    FFilling = true;
    cbbProvider->clear();
    for (const TKeyedItem& item : FDetail.Operators())
        cbbProvider->addItem(item.Text, QVariant::fromValue<qint64>(item.Id));
    QFont italic = cbbProvider->font();
    italic.setItalic(true);
    // The first item is shown in italics; index 0 is also where SelectProvider falls back and what
    // NastavPopisekProhresku treats as no operator.
    cbbProvider->setItemData(0, italic, Qt::FontRole);
    SelectProvider(FDetail.OperatorOfDevice(MacID));
    FFilling = false;
}

void TfMerDet::SelectProvider(int64_t ProviderID)
{
    // The previous flag is restored rather than cleared, so a call from inside
    // NactiSeznamProvozovatelu leaves FFilling raised until that method ends.
    const bool filling = FFilling;
    FFilling = true;
    // An id not in the list makes findData return -1, which std::max turns into index 0.
    cbbProvider->setCurrentIndex(std::max(0, cbbProvider->findData(QVariant::fromValue<qint64>(ProviderID))));
    FFilling = filling;
}

void TfMerDet::NastavProvozovatele()
{
    // Shows the operator stored for the selected row, or item 0 when that id is not in the list.
    SelectProvider(FDetail.OperatorOfDevice(SelectedMeasurementItem()));
}

void TfMerDet::NastavPopisekProhresku()
{
    // Index 0, or no item at all, means no operator: the button then offers adding one instead of
    // counting offences.
    if (cbbProvider->currentIndex() <= 0) {
        btnProviderRecords->setText(TrText(QStringLiteral("Přidat provozovatele")));
        return;
    }
    // Number of offences of the selected operator, put into the button caption.
    const int64_t count = TOperatorRegistry(FConnection).OffenceCount(SelectedProvider());
    btnProviderRecords->setText(
        TrFormat(QStringLiteral("Zobraz  %d  prohřešků"), { static_cast<qlonglong>(count) }));
}

void TfMerDet::MeasurementChosen()
{
    // Choosing another row reloads that row's values, estimate, plot, operator and button caption;
    // the list of rows itself stays.
    Fill([this] {
        NactiInformaceOZarizeni();
        NastavProvozovatele();
        NastavPopisekProhresku();
    });
}

void TfMerDet::PriradProvozovatele()
{
    // Read before any reload so the write goes to the row that was selected when the user changed
    // the operator.
    const int64_t device = SelectedMeasurementItem();
    // When writes are refused, the combo is set back to the operator stored for the row;
    // SelectProvider raises FFilling, so this reset does not come back here.
    if (RefusedDuringRun(FConnection)) {
        Fill([&] { NastavProvozovatele(); });
        return;
    }
    // Caption, write and database version bump run in that order inside one RunReported.
    RunReported([&] {
        NastavPopisekProhresku();
        FDetail.PriradProvozovatele(device, SelectedProvider());
        IncreaseDbVersion(FConnection);
    });
}

bool TfMerDet::CurrentProviderToAllMacs()
{
    if (RefusedDuringRun(FConnection))
        return false;
    // Every measurement row of the MAC, taken from the combo's item data, gets the selected
    // operator in one call.
    std::vector<int64_t> rows;
    for (int i = 0; i < cbbMeasurementName->count(); ++i)
        rows.push_back(cbbMeasurementName->itemData(i).toLongLong());
    bool done = false;
    try {
        FDetail.CurrentProviderToAllMacs(SelectedProvider(), rows);
        IncreaseDbVersion(FConnection);
        done = true;
    } catch (const std::exception& error) {
        // An error reported as an outage ends without a message box; any other is logged quietly
        // and shown as a failure.
        if (ReportedAsOutage(error))
            return false;
        WriteErrorLogQuietly(QString::fromUtf8(error.what()));
    }
    if (done)
        ShowInfoBox(TrText(QStringLiteral("Provozovatel byl úspěšně nastaven!")));
    else
        ShowErrorBox(TrText(QStringLiteral("Při nastavování provozovatele došlo k chybě!")));
    return done;
}

void TfMerDet::ShowProviderRecords()
{
    // Taken before the operators window opens, so the reload after it refers to the same row.
    const int64_t device = SelectedMeasurementItem();
    {
        // Scoped so the operators window is destroyed before the reload below.
        TfSezpro operators(FConnection, FSettings, device, this);
        operators.FocusNaProvozovatele(SelectedProvider());
        operators.exec();
    }
    // The window may have added, changed or removed operators, so the list is rebuilt, the row's
    // operator is picked again and its caption is updated.
    Fill([&] {
        NactiSeznamProvozovatelu(device);
        NastavPopisekProhresku();
    });
}

bool TfMerDet::eventFilter(QObject* watched, QEvent* event)
{
    // Only a release on the position label with known coordinates opens the web map; the event is
    // then consumed.
    if (watched == lblPozice && event->type() == QEvent::MouseButtonRelease && !FCoordString.isEmpty()) {
        QDesktopServices::openUrl(QUrl(WebMapUrl(FCoordString)));
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
