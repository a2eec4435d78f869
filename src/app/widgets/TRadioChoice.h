#pragma once

#include <QObject>

class TMeasurementTab;
class TNastaveni;
class TStatusTimer;
class TWorkerSupervisor;

// The measurement tab's choice of radio: the scanner profile combo (a new
// choice reconnects the scanner) and the band and frequency range combos,
// each kept in step with the settings; and the radio's data log, switched by
// a double click on the tab's "dBm" label.
class TRadioChoice : public QObject
{
    Q_OBJECT

public:
    TRadioChoice(TNastaveni& settings, TWorkerSupervisor& workers, TStatusTimer& timer, TMeasurementTab& tab,
        QObject* parent);

    // Refills the profile combo, keeping the selected name when it is still there.
    void FillMikrotikCombo();
    // The lists of the settings, the stored band and range selected (else the first).
    void FillBandCombos();

private:
    void MikrotikComboSelected();
    void ToggleDataLogging();

    TNastaveni& FSettings;
    TWorkerSupervisor& FWorkers;
    TStatusTimer& FTimer;
    TMeasurementTab& FTab;
};
