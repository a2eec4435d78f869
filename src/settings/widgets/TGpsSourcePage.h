#pragma once

#include <QWidget>

class QLineEdit;
class QRadioButton;
class QSpinBox;
class TComPortBox;
class TNastaveni;

// The GPS page of the settings dialog: the GPS is read either from its serial
// port (the port setup as for the other instruments) or from gpsd, which
// shares the receiver among the programs of the machine (host and port).
class TGpsSourcePage : public QWidget
{
    Q_OBJECT

public:
    // ports are the machine's serial ports offered in the port box.
    explicit TGpsSourcePage(const QStringList& ports, QWidget* parent = nullptr);

    void Load(const TNastaveni& settings);
    // Both sources are kept, the one not chosen as it was shown.
    void Save(TNastaveni& settings) const;

signals:
    // The user changed the source or its setup: the GPS opens anew.
    void SourceChanged();

private:
    void UpdateEnabledControls();

    QRadioButton* rbGpsSerial;
    QRadioButton* rbGpsGpsd;
    TComPortBox* FPort;
    QLineEdit* edtGpsdHost;
    QSpinBox* spnGpsdPort;
};
