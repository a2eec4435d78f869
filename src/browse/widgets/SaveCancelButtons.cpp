/*
 * Creates both buttons as children of the dialog, with translated captions. Row is created without
 * a parent, so the dialog must still add it to one of its own layouts. Only Zrušit is connected;
 * the caller connects Uložit.
 */
#include "browse/widgets/SaveCancelButtons.h"

#include "core/Translation.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

TSaveCancelButtons::TSaveCancelButtons(QDialog* dialog)
    : btnUlozit(new QPushButton(TrText(QStringLiteral("Uložit")), dialog))
    , btnZrusit(new QPushButton(TrText(QStringLiteral("Zrušit")), dialog))
    , Row(new QHBoxLayout)
{
    btnUlozit->setObjectName(QStringLiteral("btnUlozit"));
    btnZrusit->setObjectName(QStringLiteral("btnZrusit"));
    btnUlozit->setAutoDefault(false);
    btnZrusit->setAutoDefault(false);
    Row->addStretch();
    Row->addWidget(btnUlozit);
    Row->addWidget(btnZrusit);
    QObject::connect(btnZrusit, &QPushButton::clicked, dialog, &QDialog::reject);
}
