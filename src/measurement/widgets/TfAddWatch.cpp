/*
 * A dialog for adding or editing one watched device. It starts in add mode, with catch time, catch
 * coordinates, level and note disabled. SetForEdit enables those fields and fills every field, and
 * Texts reads them back. Save checks the texts with WatchDialogRefusal: a non-empty refusal is
 * shown as a warning and the dialog stays open; otherwise the dialog is accepted. The caller reads
 * Texts after exec returns Accepted.
 */
#include "TfAddWatch.h"

#include "core/Translation.h"
#include "core/widgets/MessageDialogs.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QLineEdit* NewEdit(const QString& objectName, QWidget* parent)
{
    // Each edit is parented to the dialog, so it is deleted along with the dialog.
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(objectName);
    return edit;
}

} // namespace

TfAddWatch::TfAddWatch(QWidget* parent)
    : QDialog(parent)
    , edtMac(new QPlainTextEdit(this))
    , edtSsid(NewEdit(QStringLiteral("edtSsid"), this))
    , edtRadioName(NewEdit(QStringLiteral("edtRadioName"), this))
    , edtFreq(NewEdit(QStringLiteral("edtFreq"), this))
    , edtSouradnice(NewEdit(QStringLiteral("edtSouradnice"), this))
    , edtCasZachyceni(NewEdit(QStringLiteral("edtCasZachyceni"), this))
    , edtSouradniceZachyceni(NewEdit(QStringLiteral("edtSouradniceZachyceni"), this))
    , edtLevel(NewEdit(QStringLiteral("edtLevel"), this))
    , edtPoznamka(NewEdit(QStringLiteral("edtPoznamka"), this))
    , btnUlozit(new QPushButton(TrText(QStringLiteral("Uložit")), this))
{
    setObjectName(QStringLiteral("TfAddWatch"));
    setWindowTitle(TrText(QStringLiteral("Přidání / editace hledaného zařízení")));
    edtMac->setObjectName(QStringLiteral("edtMac"));
    // Tab moves on to the next field instead of typing a tab into the multi-line MAC box.
    edtMac->setTabChangesFocus(true);
    // The box is four text lines tall plus 12 pixels.
    edtMac->setFixedHeight(edtMac->fontMetrics().lineSpacing() * 4 + 12);
    // Input is capped at four characters, for example 5180.
    edtFreq->setMaxLength(4);
    btnUlozit->setObjectName(QStringLiteral("btnUlozit"));
    // Only Enter in the frequency or the level saves (below).
    btnUlozit->setAutoDefault(false);

    auto* form = new QFormLayout;
    form->addRow(TrText(QStringLiteral("MAC")), edtMac);
    form->addRow(TrText(QStringLiteral("SSID")), edtSsid);
    form->addRow(TrText(QStringLiteral("RADIONAME")), edtRadioName);
    form->addRow(TrText(QStringLiteral("FREQ [MHz]")), edtFreq);
    form->addRow(TrText(QStringLiteral("Souřadnice bodu")), edtSouradnice);
    form->addRow(TrText(QStringLiteral("Čas zachycení")), edtCasZachyceni);
    form->addRow(TrText(QStringLiteral("Souřadnice zachycení")), edtSouradniceZachyceni);
    form->addRow(TrText(QStringLiteral("LEVEL")), edtLevel);
    form->addRow(TrText(QStringLiteral("Poznámka")), edtPoznamka);

    auto* buttons = new QDialogButtonBox(this);
    // The box's accepted signal is not connected. Uložit goes through Save, so a refused entry
    // never closes the dialog.
    buttons->addButton(btnUlozit, QDialogButtonBox::AcceptRole);
    QPushButton* cancel = buttons->addButton(TrText(QStringLiteral("Zrušit")), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("btnZrusit"));
    // With autoDefault off, Enter in the other fields does not press Cancel either.
    cancel->setAutoDefault(false);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(btnUlozit, &QPushButton::clicked, this, &TfAddWatch::Save);
    // Enter in the frequency or level field clicks Uložit, which runs Save.
    connect(edtFreq, &QLineEdit::returnPressed, btnUlozit, &QPushButton::click);
    connect(edtLevel, &QLineEdit::returnPressed, btnUlozit, &QPushButton::click);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    // The fields start in add mode; SetForEdit switches them over.
    SetForAdd();
}

void TfAddWatch::SetForAdd()
{
    FAdding = true;
    // The fields are disabled but not cleared, so texts from an earlier SetForEdit stay in them.
    for (QLineEdit* edit : { edtCasZachyceni, edtSouradniceZachyceni, edtLevel, edtPoznamka })
        edit->setEnabled(false);
}

void TfAddWatch::SetForEdit(const TWatchDialogTexts& texts)
{
    FAdding = false;
    for (QLineEdit* edit : { edtCasZachyceni, edtSouradniceZachyceni, edtLevel, edtPoznamka })
        edit->setEnabled(true);
    edtMac->setPlainText(texts.Mac);
    edtSsid->setText(texts.Ssid);
    edtRadioName->setText(texts.RadioName);
    edtFreq->setText(texts.Freq);
    edtSouradnice->setText(texts.Souradnice);
    edtCasZachyceni->setText(texts.CasZachyceni);
    edtSouradniceZachyceni->setText(texts.SouradniceZachyceni);
    edtLevel->setText(texts.Level);
    edtPoznamka->setText(texts.Poznamka);
}

TWatchDialogTexts TfAddWatch::Texts() const
{
    TWatchDialogTexts texts;
    texts.Mac = edtMac->toPlainText();
    texts.Ssid = edtSsid->text();
    texts.RadioName = edtRadioName->text();
    texts.Freq = edtFreq->text();
    texts.Souradnice = edtSouradnice->text();
    texts.CasZachyceni = edtCasZachyceni->text();
    texts.SouradniceZachyceni = edtSouradniceZachyceni->text();
    texts.Level = edtLevel->text();
    texts.Poznamka = edtPoznamka->text();
    // This applies only in add mode. In edit mode the MAC and the point coordinates stay in
    // separate fields.
    if (FAdding)
        texts.Mac = MacTextWithPosition(texts);
    return texts;
}

void TfAddWatch::Save()
{
    const QString refusal = WatchDialogRefusal(Texts());
    // An empty refusal means the texts pass. Otherwise the dialog stays open for correction.
    if (!refusal.isEmpty()) {
        ShowWarningBox(refusal);
        return;
    }
    accept();
}
