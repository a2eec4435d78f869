/*
 * Edits one vendor entry: a multi-line MAC field plus a name field capped at the vendor column
 * size, and Save accepts unless both fields are blank.
 */
#include "browse/widgets/TfVyr.h"

#include "browse/widgets/SaveCancelButtons.h"
#include "core/Translation.h"
#include "core/widgets/MessageDialogs.h"
#include "database/DbSchema.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

TfVyr::TfVyr(const QString& mac, const QString& name, QWidget* parent)
    : QDialog(parent)
    , memMac(new QPlainTextEdit(mac, this))
    , edtNazev(new QLineEdit(name, this))
{
    setObjectName(QStringLiteral("fVyr"));
    setWindowTitle(TrText(QStringLiteral("Přidání / editace výrobce")));
    memMac->setObjectName(QStringLiteral("memMac"));
    edtNazev->setObjectName(QStringLiteral("edtNazev"));
    edtNazev->setMaxLength(kVendorNameColumnSize);
    const TSaveCancelButtons buttons(this);
    btnUlozit = buttons.btnUlozit;
    btnZrusit = buttons.btnZrusit;
    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("MAC:"), memMac);
    form->addRow(TrText(QStringLiteral("Název:")), edtNazev);
    form->addRow(buttons.Row);
    memMac->setFocus();
    // Enter in the name field goes through the same Save check. In the multi-line MAC field, Enter
    // adds a line instead.
    connect(edtNazev, &QLineEdit::returnPressed, btnUlozit, &QPushButton::click);
    connect(btnUlozit, &QPushButton::clicked, this, &TfVyr::Save);
}

QString TfVyr::Mac() const
{
    return memMac->toPlainText();
}

QString TfVyr::Name() const
{
    return edtNazev->text();
}

void TfVyr::Save()
{
    // Either field alone is enough to accept. Whitespace-only text counts as empty.
    if (Mac().trimmed().isEmpty() && Name().trimmed().isEmpty()) {
        ShowWarningBox(TrText(QStringLiteral("Zadej alespoň nějaká data!")));
        return;
    }
    accept();
}
