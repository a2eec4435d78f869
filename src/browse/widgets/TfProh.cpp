/*
 * Edits one offence record: the constructor copies a TProhresek into the fields and keeps the
 * record, and Prohresek returns that copy with the edited fields written over it. Enter moves
 * focus from the message to the kind and from the kind to the note. The save button accepts the
 * dialog.
 */
#include "browse/widgets/TfProh.h"

#include "browse/TOperatorRegistry.h"
#include "browse/widgets/SaveCancelButtons.h"
#include "core/Translation.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

TfProh::TfProh(const TProhresek& Prohresek, const QString& operatorName, const QString& deviceText,
    const QString& ProhListStr, QWidget* parent)
    : QDialog(parent)
    , edtZarizeni(new QLineEdit(this))
    , dtpDatum(new QDateEdit(this))
    , edtZprava(new QLineEdit(this))
    , cbbProhresek(new QComboBox(this))
    , memNote(new QPlainTextEdit(Prohresek.Note, this))
    , FProhresek(Prohresek)
{
    setObjectName(QStringLiteral("fProh"));
    // The title joins the translated caption and the operator's name with a dash.
    setWindowTitle(QStringLiteral("%1 - %2").arg(TrText(QStringLiteral("Prohřešek")), operatorName));
    edtZarizeni->setObjectName(QStringLiteral("edtZarizeni"));
    dtpDatum->setObjectName(QStringLiteral("dtpDatum"));
    edtZprava->setObjectName(QStringLiteral("edtZprava"));
    cbbProhresek->setObjectName(QStringLiteral("cbbProhresek"));
    memNote->setObjectName(QStringLiteral("memNote"));
    const TSaveCancelButtons buttons(this);
    btnUlozit = buttons.btnUlozit;
    btnZrusit = buttons.btnZrusit;

    edtZarizeni->setReadOnly(true);
    // An empty device text shows a translated placeholder instead.
    edtZarizeni->setText(deviceText.isEmpty() ? TrText(QStringLiteral("není zvoleno zařízení")) : deviceText);
    dtpDatum->setCalendarPopup(true);
    // A new offence happened today unless the user says otherwise.
    dtpDatum->setDate(Prohresek.Datum.isValid() ? Prohresek.Datum.date() : QDate::currentDate());
    edtZprava->setMaxLength(kOffenceMessageSize);
    edtZprava->setText(Prohresek.Zprava);
    cbbProhresek->setEditable(true);
    // The offered list comes from ProhListStr through OffenceKinds; the text is set after the
    // items, so a stored kind that is not in the list still appears.
    cbbProhresek->addItems(OffenceKinds(ProhListStr));
    cbbProhresek->lineEdit()->setMaxLength(kOffenceKindSize);
    cbbProhresek->setCurrentText(Prohresek.DruhProhresku);

    auto* form = new QFormLayout(this);
    form->addRow(TrText(QStringLiteral("Zařízení:")), edtZarizeni);
    form->addRow(TrText(QStringLiteral("Datum:")), dtpDatum);
    form->addRow(TrText(QStringLiteral("Zpráva:")), edtZprava);
    form->addRow(TrText(QStringLiteral("Prohřešek:")), cbbProhresek);
    form->addRow(TrText(QStringLiteral("Poznámka:")), memNote);
    form->addRow(buttons.Row);
    connect(edtZprava, &QLineEdit::returnPressed, cbbProhresek, [this] { cbbProhresek->setFocus(); });
    // Enter in the kind's text field moves focus to the note.
    connect(cbbProhresek->lineEdit(), &QLineEdit::returnPressed, memNote, [this] { memNote->setFocus(); });
    connect(btnUlozit, &QPushButton::clicked, this, &QDialog::accept);
}

TProhresek TfProh::Prohresek() const
{
    // Starts from the record given to the constructor, so fields the dialog does not show are
    // kept.
    TProhresek result = FProhresek;
    // Only the date is edited; the time is set to midnight.
    result.Datum = QDateTime(dtpDatum->date(), QTime(0, 0));
    result.Zprava = edtZprava->text();
    result.DruhProhresku = cbbProhresek->currentText();
    result.Note = memNote->toPlainText();
    return result;
}
