/*
 * Builds the scanner profile dialog: a form of line edits, a Telnet/SSH choice with a key-file
 * row, a band check box and a red warning label. Values move in and out one by one or as a TMikDev
 * through Profile and SetProfile. Every line edit made by AddEdit reruns UpdateSaveButton on each
 * change, and that enables Save only while the required fields are filled and
 * AreSafeInterfaceAndCountry accepts the interface and country. The link-kind combo drives
 * LinkKindChanged, which shows the key-file row for SSH only and swaps a default port for the
 * other kind's.
 */
#include "TfMikrotikNast.h"

#include "core/Translation.h"
#include "scanner/ConsoleArgument.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Telnet's usual port; a new profile starts as Telnet, the first item of the combo, so this is
// also its starting port.
const QString kNewPort = QStringLiteral("23");
const QString kSshPort = QStringLiteral("22");

QString DefaultPort(TConsoleLinkKind kind)
{
    return kind == TConsoleLinkKind::Ssh ? kSshPort : kNewPort;
}
const QString kNewLogin = QStringLiteral("admin");
const QString kNewInterface = QStringLiteral("wlan1");
}

TfMikrotikNast::TfMikrotikNast(QWidget* parent)
    : QDialog(parent)
{
    setObjectName("fMikrotikNast");
    setWindowTitle(TrText("Nastavení mikrotiku"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    layout->addLayout(form);

    edtName = AddEdit("edtName", QString());
    edtIP = AddEdit("edtIP", QString());
    edtPort = AddEdit("edtPort", kNewPort);
    edtLogin = AddEdit("edtLogin", kNewLogin);
    edtPass = AddEdit("edtPass", QString());
    edtPass->setEchoMode(QLineEdit::Password);
    edtInterface = AddEdit("edtInterface", kNewInterface);
    edtCountry = AddEdit("edtCountry", QString());
    cbLinkKind = new QComboBox(this);
    cbLinkKind->setObjectName("cbLinkKind");
    // The kind is stored as its int value in the item data; LinkKind casts it back and SetLinkKind
    // finds the item by that value.
    cbLinkKind->addItem(QStringLiteral("Telnet"), QVariant::fromValue(static_cast<int>(TConsoleLinkKind::Telnet)));
    cbLinkKind->addItem(QStringLiteral("SSH"), QVariant::fromValue(static_cast<int>(TConsoleLinkKind::Ssh)));
    edtKeyFile = AddEdit("edtKeyFile", QString());
    edtKeyFile->setPlaceholderText(TrText("přihlásit heslem"));
    btnKeyFile = new QPushButton(QStringLiteral("..."), this);
    btnKeyFile->setObjectName("btnKeyFile");
    btnKeyFile->setAccessibleName(TrText("Vybrat soubor klíče SSH"));
    pnlKeyFile = new QWidget(this);
    pnlKeyFile->setObjectName("pnlKeyFile");
    auto* keyRow = new QHBoxLayout(pnlKeyFile);
    keyRow->setContentsMargins(0, 0, 0, 0);
    keyRow->addWidget(edtKeyFile);
    keyRow->addWidget(btnKeyFile);
    lblKeyFile = new QLabel(TrText("Klíč SSH:"), this);
    lblKeyFile->setObjectName("lblKeyFile");
    lblKeyFile->setBuddy(edtKeyFile);
    auto* lblLinkKind = new QLabel(TrText("Spojení:"), this);
    lblLinkKind->setObjectName("lblLinkKind");
    lblLinkKind->setBuddy(cbLinkKind);

    form->addRow(TrText("Název:"), edtName);
    form->addRow(TrText("IP adresa:"), edtIP);
    form->addRow(lblLinkKind, cbLinkKind);
    form->addRow(TrText("Port:"), edtPort);
    form->addRow(TrText("Login:"), edtLogin);
    form->addRow(TrText("Heslo:"), edtPass);
    form->addRow(TrText("Rozhraní:"), edtInterface);
    form->addRow(TrText("Země:"), edtCountry);
    form->addRow(lblKeyFile, pnlKeyFile);
    // Connected only after the items are added, so the move to index 0 made by the first addItem
    // does not reach LinkKindChanged.
    connect(cbLinkKind, &QComboBox::currentIndexChanged, this, &TfMikrotikNast::LinkKindChanged);
    connect(btnKeyFile, &QPushButton::clicked, this, &TfMikrotikNast::PickKeyFile);

    chkCheckBandFreq = new QCheckBox(TrText("kontrolovat pásmo a rozsah frekvencí před spuštěním"), this);
    chkCheckBandFreq->setObjectName("chkCheckBandFreq");
    layout->addWidget(chkCheckBandFreq);

    // The radio would refuse the log-in with these names: said as they are typed.
    lblRefusedNames = new QLabel(RefusedInterfaceOrCountryText(), this);
    lblRefusedNames->setObjectName("lblRefusedNames");
    lblRefusedNames->setStyleSheet(QStringLiteral("color: red"));
    lblRefusedNames->setVisible(false);
    layout->addWidget(lblRefusedNames);

    auto* buttons = new QDialogButtonBox(this);
    btnSave = buttons->addButton(TrText("Uložit"), QDialogButtonBox::AcceptRole);
    btnSave->setObjectName("btnSave");
    // Enter presses Save, which acts only while UpdateSaveButton keeps it enabled.
    btnSave->setDefault(true);
    btnCancel = buttons->addButton(TrText("Zrušit"), QDialogButtonBox::RejectRole);
    btnCancel->setObjectName("btnCancel");
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // Called by hand because the combo's starting index never reached the slot. For the starting
    // Telnet it hides the key-file row and leaves port 23 alone, since that is not SSH's 22.
    LinkKindChanged();
    // The starting texts were set before AddEdit connected textChanged, so the first check runs
    // here; with name and IP still empty, Save starts disabled.
    UpdateSaveButton();
}

// The port follows the kind only while it is the other kind's default: a port the user typed stays.
void TfMikrotikNast::LinkKindChanged()
{
    const TConsoleLinkKind kind = LinkKind();
    const TConsoleLinkKind other = kind == TConsoleLinkKind::Ssh ? TConsoleLinkKind::Telnet : TConsoleLinkKind::Ssh;
    // Example: switching Telnet to SSH with port 23 compares it with Telnet's 23 and sets 22; with
    // port 2323 nothing matches and the port stays.
    if (Port() == DefaultPort(other))
        SetPort(DefaultPort(kind));
    const bool ssh = kind == TConsoleLinkKind::Ssh;
    // The key-file text stays in the hidden edit, so switching back to SSH shows it again; KeyFile
    // ignores it while Telnet is chosen.
    lblKeyFile->setVisible(ssh);
    pnlKeyFile->setVisible(ssh);
}

void TfMikrotikNast::PickKeyFile()
{
    // The file dialog opens at the current key file; a cancelled dialog returns an empty name and
    // leaves the edit as it was.
    const QString picked = QFileDialog::getOpenFileName(this, TrText("Soubor klíče SSH"), KeyFile());
    if (!picked.isEmpty())
        SetKeyFile(picked);
}

QLineEdit* TfMikrotikNast::AddEdit(const char* objectName, const QString& text)
{
    auto* edit = new QLineEdit(text, this);
    edit->setObjectName(objectName);
    connect(edit, &QLineEdit::textChanged, this, &TfMikrotikNast::UpdateSaveButton);
    return edit;
}

void TfMikrotikNast::UpdateSaveButton()
{
    // A field of blanks counts as empty because each text is trimmed; password, country and key
    // file are not required.
    const bool complete = !edtName->text().trimmed().isEmpty() && !edtIP->text().trimmed().isEmpty()
        && !edtPort->text().trimmed().isEmpty() && !edtLogin->text().trimmed().isEmpty()
        && !edtInterface->text().trimmed().isEmpty();
    const bool refused = !AreSafeInterfaceAndCountry(InterfaceName(), Country());
    lblRefusedNames->setHidden(!refused);
    btnSave->setEnabled(complete && !refused);
}

QString TfMikrotikNast::Name() const { return edtName->text().trimmed(); }
void TfMikrotikNast::SetName(const QString& value) { edtName->setText(value); }
QString TfMikrotikNast::IP() const { return edtIP->text().trimmed(); }
void TfMikrotikNast::SetIP(const QString& value) { edtIP->setText(value); }
QString TfMikrotikNast::Port() const { return edtPort->text().trimmed(); }
void TfMikrotikNast::SetPort(const QString& value) { edtPort->setText(value); }
// The login is taken as typed: a radio's user name may carry blanks.
QString TfMikrotikNast::Login() const { return edtLogin->text(); }
void TfMikrotikNast::SetLogin(const QString& value) { edtLogin->setText(value); }
QString TfMikrotikNast::Pass() const { return edtPass->text().trimmed(); }
void TfMikrotikNast::SetPass(const QString& value) { edtPass->setText(value); }
QString TfMikrotikNast::InterfaceName() const { return edtInterface->text().trimmed(); }
void TfMikrotikNast::SetInterfaceName(const QString& value) { edtInterface->setText(value); }
QString TfMikrotikNast::Country() const { return edtCountry->text().trimmed(); }
void TfMikrotikNast::SetCountry(const QString& value) { edtCountry->setText(value); }
bool TfMikrotikNast::CheckBandFreq() const { return chkCheckBandFreq->isChecked(); }
void TfMikrotikNast::SetCheckBandFreq(bool value) { chkCheckBandFreq->setChecked(value); }
// FFileName has no edit of its own: it is carried from SetProfile to Profile and trimmed on the
// way out.
QString TfMikrotikNast::FileName() const { return FFileName.trimmed(); }
void TfMikrotikNast::SetFileName(const QString& value) { FFileName = value; }

TConsoleLinkKind TfMikrotikNast::LinkKind() const
{
    return static_cast<TConsoleLinkKind>(cbLinkKind->currentData().toInt());
}

void TfMikrotikNast::SetLinkKind(TConsoleLinkKind value)
{
    cbLinkKind->setCurrentIndex(cbLinkKind->findData(static_cast<int>(value)));
}

// A Telnet profile keeps no key file.
QString TfMikrotikNast::KeyFile() const
{
    return LinkKind() == TConsoleLinkKind::Ssh ? edtKeyFile->text().trimmed() : QString();
}

void TfMikrotikNast::SetKeyFile(const QString& value) { edtKeyFile->setText(value); }

TMikDev TfMikrotikNast::Profile() const
{
    // The link kind and key file are not constructor arguments and are set on the built profile.
    TMikDev profile(FileName(), Name(), IP(), Port(), Login(), Pass(), InterfaceName(), Country(), CheckBandFreq());
    profile.LinkKind = LinkKind();
    profile.KeyFile = KeyFile();
    return profile;
}

void TfMikrotikNast::SetProfile(const TMikDev& profile)
{
    SetFileName(profile.FileName);
    SetName(profile.Name);
    SetIP(profile.IP);
    // The link kind is set before the port: changing it may run LinkKindChanged and rewrite the
    // port, and the profile's own port, set afterwards, wins.
    SetLinkKind(profile.LinkKind);
    SetKeyFile(profile.KeyFile);
    SetPort(profile.Port);
    SetLogin(profile.Login);
    SetPass(profile.Pass);
    SetInterfaceName(profile.InterfaceName);
    SetCountry(profile.Country);
    SetCheckBandFreq(profile.CheckBandFreq);
}
