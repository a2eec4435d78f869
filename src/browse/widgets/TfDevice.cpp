/*
 * Builds the device dialog from a stored device: the text edits and the N/S and E/W boxes start
 * with its values, Enter moves the focus down the edits and finally clicks "Uložit", and Save
 * sends every text to CheckDeviceForm. Only a check without an error replaces FDevice and accepts
 * the dialog, so until then Device() returns the device passed in.
 */
#include "browse/widgets/TfDevice.h"

#include "browse/DeviceForm.h"
#include "browse/widgets/NamedControls.h"
#include "browse/widgets/SaveCancelButtons.h"
#include "core/Translation.h"
#include "core/widgets/MessageDialogs.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Zero becomes an empty edit rather than "0", so FREQ, LEVEL and AZIMUT show blank for a stored 0.
QString NonZero(int value)
{
    return value != 0 ? QString::number(value) : QString();
}

// The letter box showing the stored letter (the first one for another).
QComboBox* NewSelectedLetterCombo(QWidget* parent, const char* name, const QStringList& letters, QChar selected)
{
    QComboBox* combo = NewLetterCombo(parent, name, letters);
    // indexOf gives -1 for a letter not in the list, and max turns that into 0; e.g. a LatChar of
    // 'X' selects "N".
    combo->setCurrentIndex(std::max<int>(0, static_cast<int>(letters.indexOf(QString(selected)))));
    return combo;
}

} // namespace

TfDevice::TfDevice(const TZarizeni& TmpZar, const QString& radioName, QWidget* parent)
    : QDialog(parent)
    , edtMac(NewNamedEdit(this, "edtMac", 17))
    , edtSSID(NewNamedEdit(this, "edtSSID", 50))
    , edtRadioname(NewNamedEdit(this, "edtRadioname", 50))
    , edtFreq(NewNamedEdit(this, "edtFreq"))
    , edtLevel(NewNamedEdit(this, "edtLevel"))
    , edtAzimut(NewNamedEdit(this, "edtAzimut", 5))
    , edtLat(NewNamedEdit(this, "edtLat"))
    , edtLong(NewNamedEdit(this, "edtLong"))
    , cbbLatChar(
          NewSelectedLetterCombo(this, "cbbLatChar", { QStringLiteral("N"), QStringLiteral("S") }, TmpZar.LatChar))
    , cbbLongChar(
          NewSelectedLetterCombo(this, "cbbLongChar", { QStringLiteral("E"), QStringLiteral("W") }, TmpZar.LongChar))
    , FDevice(TmpZar)
{
    setObjectName(QStringLiteral("fDevice"));
    setWindowTitle(TrText(QStringLiteral("Přidání / editace zařízení")));
    const TSaveCancelButtons buttons(this);
    btnUlozit = buttons.btnUlozit;
    btnZrusit = buttons.btnZrusit;
    for (QLineEdit* coordinate : { edtLat, edtLong })
        coordinate->setToolTip(QStringLiteral("SSMMVV / SS.SSSSS"));

    edtMac->setText(TmpZar.Mac);
    edtSSID->setText(TmpZar.Ssid);
    edtRadioname->setText(radioName);
    // Coordinates are filled in only when both are nonzero; otherwise both edits stay empty. A
    // value of 50.1 is shown as "50,100000": six decimals with a comma as the separator.
    if (TmpZar.LatCoord != 0 && TmpZar.LongCoord != 0) {
        edtLat->setText(QString::number(TmpZar.LatCoord, 'f', 6).replace(u'.', u','));
        edtLong->setText(QString::number(TmpZar.LongCoord, 'f', 6).replace(u'.', u','));
    }
    edtFreq->setText(NonZero(TmpZar.Freq));
    edtLevel->setText(NonZero(TmpZar.Level));
    edtAzimut->setText(NonZero(TmpZar.Azimut));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("MAC:"), edtMac);
    form->addRow(QStringLiteral("SSID:"), edtSSID);
    form->addRow(QStringLiteral("RADIONAME:"), edtRadioname);
    auto* longRow = new QHBoxLayout;
    longRow->addWidget(cbbLongChar);
    longRow->addWidget(edtLong, 1);
    form->addRow(QStringLiteral("LONG:"), longRow);
    auto* latRow = new QHBoxLayout;
    latRow->addWidget(cbbLatChar);
    latRow->addWidget(edtLat, 1);
    form->addRow(QStringLiteral("LAT:"), latRow);
    form->addRow(QStringLiteral("FREQ:"), edtFreq);
    form->addRow(QStringLiteral("LEVEL:"), edtLevel);
    form->addRow(QStringLiteral("AZIMUT:"), edtAzimut);
    form->addRow(buttons.Row);
    setLayout(form);

    // Enter walks MAC → SSID → RADIONAME → LONG → LAT → FREQ → LEVEL → AZIMUT → "Uložit".
    const QList<QLineEdit*> order { edtMac, edtSSID, edtRadioname, edtLong, edtLat, edtFreq, edtLevel,
        edtAzimut };
    // Each edit passes the focus to the next one in the order. The last edit has no successor here
    // and is wired to the save button below instead. The next edit is the receiver, so each link
    // ends when that edit is destroyed.
    for (int i = 0; i + 1 < order.size(); ++i)
        connect(
            order[i], &QLineEdit::returnPressed, order[i + 1], [next = order[i + 1]] { next->setFocus(); });
    connect(edtAzimut, &QLineEdit::returnPressed, btnUlozit, &QPushButton::click);
    connect(btnUlozit, &QPushButton::clicked, this, &TfDevice::Save);
}

void TfDevice::Save()
{
    const TDeviceFormResult result = CheckDeviceForm({ edtMac->text(), edtSSID->text(), edtRadioname->text(),
        edtFreq->text(), edtLevel->text(), edtAzimut->text(), edtLat->text(), edtLong->text(),
        cbbLatChar->currentText(), cbbLongChar->currentText() });
    // When the check hands back coordinate texts, they are written into the edits before the error
    // test, so they appear even when the save is refused.
    if (!result.Lat.isNull()) {
        edtLat->setText(result.Lat);
        edtLong->setText(result.Long);
    }
    // On an error the dialog stays open and FDevice keeps its previous value.
    if (!result.Error.isEmpty()) {
        ShowWarningBox(result.Error);
        return;
    }
    FDevice = result.Device;
    accept();
}
