#pragma once

#include "scanner/profiles/TMikDev.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The scanner profile dialog. Opened empty it shows the values of a new
// profile; "Uložit" is enabled only while name, IP, port, login and interface
// are filled in and the interface and country are names the radio takes.
// Values read back are trimmed, except the login.
class TfMikrotikNast : public QDialog
{
    Q_OBJECT

public:
    explicit TfMikrotikNast(QWidget* parent = nullptr);

    QString Name() const;
    void SetName(const QString& value);
    QString IP() const;
    void SetIP(const QString& value);
    QString Port() const;
    void SetPort(const QString& value);
    QString Login() const;
    void SetLogin(const QString& value);
    QString Pass() const;
    void SetPass(const QString& value);
    QString InterfaceName() const;
    void SetInterfaceName(const QString& value);
    QString Country() const;
    void SetCountry(const QString& value);
    bool CheckBandFreq() const;
    void SetCheckBandFreq(bool value);
    QString FileName() const;
    void SetFileName(const QString& value);

    // All values at once, for an edit and for the result.
    TMikDev Profile() const;
    void SetProfile(const TMikDev& profile);

private:
    QLineEdit* AddEdit(const char* objectName, const QString& text);
    void UpdateSaveButton();

    QLineEdit* edtName;
    QLineEdit* edtIP;
    QLineEdit* edtPort;
    QLineEdit* edtLogin;
    QLineEdit* edtPass;
    QLineEdit* edtInterface;
    QLineEdit* edtCountry;
    QCheckBox* chkCheckBandFreq;
    QLabel* lblRefusedNames;
    QPushButton* btnSave;
    QPushButton* btnCancel;
    QString FFileName;
};
