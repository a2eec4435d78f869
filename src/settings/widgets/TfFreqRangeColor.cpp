/*
 * Edits one colour rule: a colour, a frequency list, a description, a sound file and two
 * checkboxes for where the sound plays. The constructor's values fill the widgets, and the getters
 * read the widgets back. The sound path is the exception: it is held in FSoundFile because the
 * label shows only a shortened form. UpdateSaveButton runs again after every colour or text change
 * and after a sound is picked, and Save makes the last checks before accept().
 */
#include "TfFreqRangeColor.h"

#include "SoundChoice.h"
#include "TColourBox.h"
#include "core/NamedObject.h"
#include "core/Translation.h"
#include "core/widgets/MessageDialogs.h"
#include "settings/FreqRules.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
constexpr int kMaxFrequencyLength = 1000;
constexpr int kShownRangeSoundName = 25;
} // namespace

// Defaults for a new rule: red, empty texts, no sound and both sound switches ticked.
TfFreqRangeColor::TfFreqRangeColor(QWidget* parent)
    : TfFreqRangeColor(Qt::red, QString(), QString(), QString(), true, true, parent)
{
}

TfFreqRangeColor::TfFreqRangeColor(const QColor& colour, const QString& frequency, const QString& description,
    const QString& soundFile, bool watchList, bool scan, QWidget* parent)
    : QDialog(parent)
    , clrBarva(Named(new TColourBox(this), "clrBarva"))
    , edtFrekvence(Named(new QLineEdit(frequency.trimmed(), this), "edtFrekvence"))
    , edtPopis(Named(new QLineEdit(description.trimmed(), this), "edtPopis"))
    , lblZvuk(Named(new QLabel(this), "lblZvuk"))
    , btnZvuk(Named(new QPushButton(QStringLiteral("..."), this), "btnZvuk"))
    , chkZvukWatchlist(Named(new QCheckBox(TrText(QStringLiteral("zvuk pro watchlist")), this), "chkZvukWatchlist"))
    , chkZvukScan(Named(new QCheckBox(TrText(QStringLiteral("zvuk pro scan / snooper")), this), "chkZvukScan"))
    , btnUlozit(Named(new QPushButton(TrText(QStringLiteral("Uložit")), this), "btnUlozit"))
    , btnZrusit(Named(new QPushButton(TrText(QStringLiteral("Zrušit")), this), "btnZrusit"))
{
    setObjectName(QStringLiteral("fFreqRangeColor"));
    setWindowTitle(TrText(QStringLiteral("Přidání / editace rozsahu")));
    clrBarva->SetColour(colour);
    // The field accepts at most this many characters.
    edtFrekvence->setMaxLength(kMaxFrequencyLength);
    chkZvukWatchlist->setChecked(watchList);
    chkZvukScan->setChecked(scan);
    // Goes through SetSoundFile, so a path that is not an existing file is dropped before the
    // label is filled.
    SetSoundFile(soundFile.trimmed());

    auto* form = new QFormLayout;
    form->addRow(TrText(QStringLiteral("Barva:")), clrBarva);
    form->addRow(TrText(QStringLiteral("Frekvence:")), edtFrekvence);
    form->addRow(TrText(QStringLiteral("Popis:")), edtPopis);
    auto* sound = new QHBoxLayout;
    sound->addWidget(lblZvuk, 1);
    sound->addWidget(btnZvuk);
    form->addRow(TrText(QStringLiteral("Zvuk:")), sound);
    form->addRow(chkZvukWatchlist);
    form->addRow(chkZvukScan);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnUlozit);
    buttons->addWidget(btnZrusit);
    form->addRow(buttons);
    setLayout(form);

    connect(btnUlozit, &QPushButton::clicked, this, &TfFreqRangeColor::Save);
    connect(btnZrusit, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnZvuk, &QPushButton::clicked, this, &TfFreqRangeColor::ChooseSound);
    connect(clrBarva, &TColourBox::ColourChanged, this, &TfFreqRangeColor::UpdateSaveButton);
    connect(edtFrekvence, &QLineEdit::textChanged, this, &TfFreqRangeColor::UpdateSaveButton);
    connect(edtPopis, &QLineEdit::textChanged, this, &TfFreqRangeColor::UpdateSaveButton);
    // Sets the first state, because the values above were set before these connections existed and
    // raised no signal.
    UpdateSaveButton();
}

QColor TfFreqRangeColor::Colour() const
{
    return clrBarva->Colour();
}

QString TfFreqRangeColor::Frequency() const
{
    // Returns the cleaned form, while Save checks the raw text of the field.
    return CleanFrequencyList(edtFrekvence->text());
}

QString TfFreqRangeColor::Description() const
{
    return edtPopis->text();
}

QString TfFreqRangeColor::SoundFile() const
{
    return FSoundFile;
}

bool TfFreqRangeColor::SoundForWatchList() const
{
    return chkZvukWatchlist->isChecked();
}

bool TfFreqRangeColor::SoundForScan() const
{
    return chkZvukScan->isChecked();
}

void TfFreqRangeColor::UpdateSaveButton()
{
    QString typed = edtFrekvence->text().trimmed();
    // A comma is added to non-empty text before the comparison. For example, "2412" is compared as
    // "2412,", and the button is enabled only if CleanFrequencyList returns that same text. Any
    // text that cleaning would alter keeps the button disabled.
    if (!typed.isEmpty() && !typed.endsWith(QLatin1Char(',')))
        typed += QLatin1Char(',');
    btnUlozit->setEnabled(Colour().isValid() && typed == CleanFrequencyList(typed));
}

void TfFreqRangeColor::SetSoundFile(const QString& path)
{
    // A path is kept only when it names an existing file; anything else means no sound.
    FSoundFile = QFileInfo(path).isFile() ? path : QString();
    lblZvuk->setText(SoundLabelText(FSoundFile, kShownRangeSoundName));
}

void TfFreqRangeColor::ChooseSound()
{
    const QString chosen = ChooseSoundFile(this);
    // An empty result means the choice was cancelled, so the earlier sound stays.
    if (!chosen.isEmpty()) {
        SetSoundFile(chosen);
        UpdateSaveButton();
    }
}

void TfFreqRangeColor::Save()
{
    const QString frequency = edtFrekvence->text();
    // Checked on the raw field text, the description and the stored sound path, before the check
    // for missing values.
    const auto forbidden = [](const QString& text) {
        return text.contains(QLatin1Char(';')) || text.contains(QLatin1Char('|'));
    };
    if (forbidden(frequency) || forbidden(Description()) || forbidden(FSoundFile)) {
        ShowWarningBox(TrText(QStringLiteral("Zadané parametry nesmí obsahovat následující znaky: \"|\", \";\" !")));
        return;
    }
    // Trimming makes a field that holds only spaces count as empty.
    if (frequency.trimmed().isEmpty() || !Colour().isValid()) {
        ShowWarningBox(TrText(QStringLiteral("Zadej alespoň frekvenci a barvu!")));
        return;
    }
    accept();
}
