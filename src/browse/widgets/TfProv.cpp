/*
 * Edits an operator's name, address and note. The record passed in is kept in FOperator and
 * overwritten only by a successful Save, which both the save button and Enter in the note reach.
 * Operator returns that record.
 */
#include "browse/widgets/TfProv.h"

#include "browse/widgets/SaveCancelButtons.h"
#include "core/Translation.h"
#include "core/widgets/MessageDialogs.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

TfProv::TfProv(const TProvozovatel& Operator, QWidget* parent)
    : QDialog(parent)
    , edtName(new QLineEdit(Operator.Name, this))
    , edtAddress(new QLineEdit(Operator.Address, this))
    , memNote(new QPlainTextEdit(Operator.Note, this))
    , FOperator(Operator)
{
    setObjectName(QStringLiteral("fProv"));
    setWindowTitle(TrText(QStringLiteral("Přidání / editace provozovatele")));
    edtName->setObjectName(QStringLiteral("edtName"));
    edtAddress->setObjectName(QStringLiteral("edtAddress"));
    memNote->setObjectName(QStringLiteral("memNote"));
    // Name and address are capped at kOperatorTextSize characters.
    edtName->setMaxLength(kOperatorTextSize);
    edtAddress->setMaxLength(kOperatorTextSize);
    const TSaveCancelButtons buttons(this);
    btnUlozit = buttons.btnUlozit;
    btnZrusit = buttons.btnZrusit;
    auto* form = new QFormLayout(this);
    form->addRow(TrText(QStringLiteral("Název:")), edtName);
    form->addRow(TrText(QStringLiteral("Adresa:")), edtAddress);
    form->addRow(TrText(QStringLiteral("Poznámka:")), memNote);
    form->addRow(buttons.Row);
    memNote->installEventFilter(this);
    // Enter in the name moves to the address, and Enter in the address moves to the note.
    connect(edtName, &QLineEdit::returnPressed, edtAddress, [this] { edtAddress->setFocus(); });
    connect(edtAddress, &QLineEdit::returnPressed, memNote, [this] { memNote->setFocus(); });
    connect(btnUlozit, &QPushButton::clicked, this, &TfProv::Save);
}

TProvozovatel TfProv::Operator() const
{
    return FOperator;
}

bool TfProv::eventFilter(QObject* watched, QEvent* event)
{
    // Enter in the note saves; Shift+Enter breaks the line.
    if (watched == memNote && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            && !(key->modifiers() & Qt::ShiftModifier)) {
            // Clicking the button, rather than calling Save directly, keeps one path, so the
            // empty-data check still applies.
            btnUlozit->click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TfProv::Save()
{
    // Blocks only when all three are blank after trimming; a warning is then shown and the dialog
    // stays open.
    if (edtName->text().trimmed().isEmpty() && edtAddress->text().trimmed().isEmpty()
        && memNote->toPlainText().trimmed().isEmpty()) {
        ShowWarningBox(TrText(QStringLiteral("Zadej alespoň nějaká data!")));
        return;
    }
    // The stored texts are the untrimmed ones.
    FOperator.Name = edtName->text();
    FOperator.Address = edtAddress->text();
    FOperator.Note = memNote->toPlainText();
    accept();
}
