/*
 * Builds one serial instrument's port controls and converts them to and from the
 * semicolon-separated setup text. The constructor puts the port, speed, data bits and stop bits
 * boxes into FBoxes, in that order, so their indices 0 to 3 match the first four fields of the
 * text. Parity is kept apart as field 4, and the flow radio buttons with ids 0 to 2 give field 5.
 * Load and SetupText depend on this fixed order. Only user actions (activated, textEdited,
 * idClicked) emit SetupChanged or ParityChanged, so Load itself emits neither.
 */
#include "TComPortBox.h"

#include "core/Translation.h"
#include "core/widgets/ComboBoxes.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {
// Offered baud rates; a stored speed outside this list loads as no selection.
const char* const kSpeeds[] = { "110", "300", "600", "1200", "2400", "4800", "9600", "14400", "19200", "38400",
    "56000", "57600", "115200", "128000", "256000" };
// The index in this list is the flow id written to the setup text: 0 none, 1 hardware, 2 software.
const char* const kFlows[] = { "žádné řízení toku dat", "hardwarové řízení toku dat", "softwarové řízení toku dat" };
const char* const kFlowNames[] = { "rbFlowNone", "rbFlowHardware", "rbFlowSoftware" };
} // namespace

TComPortBox::TComPortBox(const QString& prefix, const QStringList& ports, QWidget* parent)
    : QWidget(parent)
    , FPrefix(prefix)
    , FForm(new QFormLayout)
{
    setObjectName(QStringLiteral("pnl%1Port").arg(prefix));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(FForm);
    QStringList speeds;
    for (const char* speed : kSpeeds)
        speeds << QString::fromLatin1(speed);
    // The order of these four boxes fixes the field order read by Load and written by SetupText.
    FBoxes << AddCombo(QStringLiteral("Port"), QStringLiteral("COM port:"), ports)
           << AddCombo(QStringLiteral("Speed"), QStringLiteral("Rychlost [Bd]:"), speeds)
           << AddCombo(QStringLiteral("DataBits"), QStringLiteral("Počet datových bitů:"),
                  { QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8") })
           << AddCombo(QStringLiteral("StopBits"), QStringLiteral("Počet stop bitů:"),
                  { QStringLiteral("1"), QStringLiteral("1,5"), QStringLiteral("2") });
    cbbParity = AddCombo(QStringLiteral("Parity"), QStringLiteral("Parita:"),
        { TrText(QStringLiteral("N - žádná")), TrText(QStringLiteral("O - sudá")),
            TrText(QStringLiteral("E - lichá")), TrText(QStringLiteral("M - log1")),
            TrText(QStringLiteral("S - log0")) });
    // A port that is not there now (an unplugged adapter, a pseudo-terminal
    // of a later session) can be typed, and a stored one is kept as it is.
    FBoxes[0]->setEditable(true);
    connect(FBoxes[0]->lineEdit(), &QLineEdit::textEdited, this, &TComPortBox::SetupChanged);
    for (QComboBox* box : FBoxes)
        connect(box, &QComboBox::activated, this, &TComPortBox::SetupChanged);
    connect(cbbParity, &QComboBox::activated, this, &TComPortBox::ParityChanged);
    FFlow = new QButtonGroup(this);
    for (int flow = 0; flow < 3; ++flow) {
        auto* button = new QRadioButton(TrText(QString::fromUtf8(kFlows[flow])), this);
        button->setObjectName(QString::fromLatin1(kFlowNames[flow]) + prefix);
        FFlow->addButton(button, flow);
        layout->addWidget(button);
    }
    layout->addStretch();
    connect(FFlow, &QButtonGroup::idClicked, this, &TComPortBox::SetupChanged);
}

QComboBox* TComPortBox::AddCombo(const QString& name, const QString& caption, const QStringList& items)
{
    auto* combo = new QComboBox(this);
    combo->setObjectName(QStringLiteral("cbb%1%2").arg(FPrefix, name));
    combo->addItems(items);
    auto* label = new QLabel(TrText(caption), this);
    label->setObjectName(QStringLiteral("lbl%1%2").arg(FPrefix, name));
    FForm->addRow(label, combo);
    return combo;
}

void TComPortBox::Load(const QString& setupText)
{
    const QStringList fields = setupText.split(QLatin1Char(';'));
    // Missing trailing fields read as empty; for example "COM3;9600" leaves data bits, stop bits
    // and parity unselected and flow at 0.
    const auto field = [&](int index) { return index < fields.size() ? fields.at(index) : QString(); };
    for (int i = 0; i < FBoxes.size(); ++i) {
        const QSignalBlocker block(FBoxes[i]);
        // MatchFixedString compares without case, and a text not in the box gives index -1, which
        // means no selection.
        FBoxes[i]->setCurrentIndex(FBoxes[i]->findText(field(i), Qt::MatchFixedString));
    }
    // The port box is editable, so a stored port the machine does not offer now is put back as
    // typed text.
    if (FBoxes[0]->currentIndex() < 0)
        FBoxes[0]->setEditText(field(0));
    const QSignalBlocker block(cbbParity);
    // The previous parity is cleared first, so none is shown unless SelectComboItemByInitial picks
    // one from field 4.
    cbbParity->setCurrentIndex(-1);
    SelectComboItemByInitial(cbbParity, field(4));
    bool isNumber = false;
    const int flow = field(5).toInt(&isNumber);
    // A non-numeric or out-of-range flow, such as "7" or "", falls back to button 0 (no flow
    // control).
    FFlow->button(isNumber && flow >= 0 && flow <= 2 ? flow : 0)->setChecked(true);
}

QString TComPortBox::SetupText() const
{
    QString text;
    for (QComboBox* box : FBoxes)
        text += box->currentText() + QLatin1Char(';');
    text += cbbParity->currentText() + QLatin1Char(';');
    // Each field ends with ';', including the last, and with no flow button checked the text still
    // ends in "0;". Example: "COM3;9600;8;1;N - žádná;0;".
    return text + QString::number(FFlow->checkedId() < 0 ? 0 : FFlow->checkedId()) + QLatin1Char(';');
}
