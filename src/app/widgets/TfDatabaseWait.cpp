/*
 * A modal wait dialog tied to a TDbOutage. Its state label follows StatusTextChanged, Restored
 * accepts the dialog, and "Uložit později" or Escape rejects it. WaitFor returns true at once when
 * the outage does not report the database lost. Otherwise it runs the dialog and returns true only
 * when Restored ended it.
 */
#include "TfDatabaseWait.h"

#include "core/Translation.h"
#include "database/TDbOutage.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TfDatabaseWait::TfDatabaseWait(TDbOutage& outage)
    : QDialog(nullptr)
    , FState(new QLabel(outage.StatusText(), this))
{
    setObjectName(QStringLiteral("fDatabaseWait"));
    setWindowTitle(TrText(QStringLiteral("Čekám na databázi")));
    setWindowModality(Qt::ApplicationModal);
    auto* text = new QLabel(
        TrText(QStringLiteral("Měření bude uloženo, jakmile bude databáze opět dostupná.")), this);
    text->setObjectName(QStringLiteral("lblDatabaseWaitText"));
    FState->setObjectName(QStringLiteral("lblDatabaseWaitState"));
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* later
        = buttons->addButton(TrText(QStringLiteral("Uložit později")), QDialogButtonBox::RejectRole);
    later->setObjectName(QStringLiteral("btnSaveLater"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addWidget(FState);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The label is the connection's context, so the connection ends when the dialog and its label
    // are destroyed.
    connect(&outage, &TDbOutage::StatusTextChanged, FState, &QLabel::setText);
    connect(&outage, &TDbOutage::Restored, this, &QDialog::accept);
}

bool TfDatabaseWait::WaitFor(TDbOutage& outage)
{
    if (!outage.IsLost())
        return true;
    // The dialog lives on the stack and goes, with its connections to the outage, when WaitFor
    // returns.
    TfDatabaseWait dialog(outage);
    return dialog.exec() == QDialog::Accepted;
}
