#pragma once

#include "profiles/TMikDev.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The scanner profile dialog. Opened empty it shows the values of a new
// profile; "Uložit" is enabled only while name, IP, port, login and interface
// are filled in and the interface and country are names the radio takes.
// Values read back are trimmed, except the login. "Spojení" picks Telnet or
// SSH; switching it moves a port left at the other kind's default (23, 22) to
// this kind's, and only SSH shows the optional key file.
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
    TConsoleLinkKind LinkKind() const;
    void SetLinkKind(TConsoleLinkKind value);
    QString KeyFile() const;
    void SetKeyFile(const QString& value);

    // All values at once, for an edit and for the result.
    TMikDev Profile() const;
    void SetProfile(const TMikDev& profile);

private:
    QLineEdit* AddEdit(const char* objectName, const QString& text);
    void UpdateSaveButton();
    void LinkKindChanged();
    void PickKeyFile();

    QLineEdit* edtName;
    QLineEdit* edtIP;
    QLineEdit* edtPort;
    QLineEdit* edtLogin;
    QLineEdit* edtPass;
    QLineEdit* edtInterface;
    QLineEdit* edtCountry;
    QComboBox* cbLinkKind;
    QLabel* lblKeyFile;
    QWidget* pnlKeyFile;
    QLineEdit* edtKeyFile;
    QPushButton* btnKeyFile;
    QCheckBox* chkCheckBandFreq;
    QLabel* lblRefusedNames;
    QPushButton* btnSave;
    QPushButton* btnCancel;
    QString FFileName;
};
