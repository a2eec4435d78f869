#pragma once

#include <QWidget>

class QButtonGroup;
class QComboBox;
class QFormLayout;

// The controls of one serial instrument's page: port, speed, data bits,
// stop bits, parity and flow control, shown from and written as the port
// setup text "port;speed;bits;stop;parity;flow;".
class TComPortBox : public QWidget
{
    Q_OBJECT

public:
    // prefix names the controls ("Gps" gives cbbGpsPort ...); ports are the
    // machine's serial ports offered in the port box.
    TComPortBox(const QString& prefix, const QStringList& ports, QWidget* parent = nullptr);

    // A value that is not offered leaves its box without a selection; a port
    // that is not offered stays typed in its box.
    void Load(const QString& setupText);
    QString SetupText() const;

signals:
    // Port, speed, data bits, stop bits or flow control changed by the user.
    void SetupChanged();
    void ParityChanged();

private:
    QComboBox* AddCombo(const QString& name, const QString& caption, const QStringList& items);

    QString FPrefix;
    QFormLayout* FForm;
    QList<QComboBox*> FBoxes;
    QComboBox* cbbParity = nullptr;
    QButtonGroup* FFlow = nullptr;
};
