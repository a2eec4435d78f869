#pragma once

#include "browse/LevelHistory.h"
#include "browse/TDeviceDetail.h"
#include "locate/BearingObservation.h"
#include "locate/TransmitterEstimate.h"

#include <QDialog>
#include <functional>
#include <vector>

class ICoverageMap;
class IEstimateMap;
class QComboBox;
class QLabel;
class QPushButton;
class TDbConnection;
class TEstimateBox;
class TLevelPlot;
class TNastaveni;

// "Informace o vybrané MAC adrese": one MAC across all measurements
// (cbbMeasurementName), the values of the chosen row, and its operator
// (cbbProvider) with the button to the operators and their offences.
class TfMerDet : public QDialog
{
    Q_OBJECT

public:
    TfMerDet(TDbConnection& connection, TNastaveni& settings, int64_t MacID, QWidget* parent = nullptr);

    // The operator of the chosen row for every row of the MAC.
    bool CurrentProviderToAllMacs();
    // The button: the operators window for the chosen row, then its
    // operators again.
    void ShowProviderRecords();
    QString CoordString() const { return FCoordString; }
    // The map that "Zobraz odhad na mapě" draws on; without one the button
    // stays hidden.
    void SetEstimateMap(IEstimateMap* map);
    // The button: the estimate shown, with its ellipse and bearing lines, on
    // the map.
    void ZobrazOdhadNaMape();
    // The map that "Zobraz pokrytí na mapě" draws on; without one the
    // buttons stay hidden.
    void SetCoverageMap(ICoverageMap* map);
    // The button: the observations the estimate comes from (this
    // measurement's, or all with "Ze všech měření") as a trail on the map.
    void ZobrazPokrytiNaMape();

    QComboBox* cbbMeasurementName;
    QLabel* lblMeasCount;
    QComboBox* cbbProvider;
    QPushButton* btnProviderRecords;
    QLabel* lblDatum;
    QLabel* lblCas;
    QLabel* lblPozice;
    QLabel* lblRadioName;
    QLabel* lblMac;
    QLabel* lblLevel;
    QLabel* lblFreq;
    QLabel* lblSsid;
    TEstimateBox* grpOdhadPolohy;
    QPushButton* btnPokrytiNaMapu;
    QPushButton* btnSkrytPokryti;
    TLevelPlot* chrPrubehUrovne;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void NactiSeznamMereni(int64_t MacID);
    void NactiInformaceOZarizeni();
    // Where the device most likely stands: from the chosen row's
    // observations, or from those of every row of the MAC.
    void NactiOdhadPolohy();
    // The chosen row's levels against time, and the distance from the estimate.
    void UkazPrubehUrovne();
    // The map rings the trail's dot of the sample pointed at in the plot.
    void SampleHovered(int index);
    void NactiSeznamProvozovatelu(int64_t MacID);
    void NastavProvozovatele();
    void NastavPopisekProhresku();
    void PriradProvozovatele();
    void MeasurementChosen();
    // Reads of one user action as one piece of work, committed once.
    void Fill(const std::function<void()>& work);
    int64_t SelectedMeasurementItem() const;
    int64_t SelectedProvider() const;
    void SelectProvider(int64_t ProviderID);

    TDbConnection& FConnection;
    TNastaveni& FSettings;
    TDeviceDetail FDetail;
    QString MacAdr;
    QString FCoordString;
    IEstimateMap* FEstimateMap = nullptr;
    ICoverageMap* FCoverageMap = nullptr;
    // The estimate shown and the observations it came from.
    TTransmitterEstimate FEstimate;
    std::vector<TBearingObservation> FObservations;
    // The chosen row's observations for the level plot.
    std::vector<TLevelSample> FLevels;
    bool FFilling = false;
};
