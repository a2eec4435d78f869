/*
 * Builds the measurement name dialog and guards its acceptance. Enter in the name edit clicks
 * "Uložit", and Save accepts a name only if it is not blank. The name must also not be reported by
 * TMeasurementBrowser::MeasExists for this computer and today's date, unless it is the unchanged
 * name of the measurement being edited.
 */
#include "browse/widgets/TfMeas.h"

#include "browse/TMeasurementBrowser.h"
#include "browse/widgets/SaveCancelButtons.h"
#include "core/ComputerFacts.h"
#include "core/Translation.h"
#include "core/widgets/MessageDialogs.h"
#include "database/DbSchema.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfMeas::TfMeas(TMeasurementBrowser& browser, const TMereni& TmpMer, bool Update, QWidget* parent)
    : QDialog(parent)
    , edtName(new QLineEdit(TmpMer.Nazev, this))
    , FBrowser(browser)
    , FUpdate(Update)
    , FOldMeasName(TmpMer.Nazev)
{
    setObjectName(QStringLiteral("fMeas"));
    setWindowTitle(TrText(QStringLiteral("Přidání / editace měření")));
    edtName->setObjectName(QStringLiteral("edtName"));
    // The edit cannot hold more characters than the name column allows.
    edtName->setMaxLength(kMeasNameColumnSize);
    const TSaveCancelButtons buttons(this);
    btnUlozit = buttons.btnUlozit;
    btnZrusit = buttons.btnZrusit;
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(edtName);
    layout->addLayout(buttons.Row);
    resize(420, sizeHint().height());
    connect(edtName, &QLineEdit::returnPressed, btnUlozit, &QPushButton::click);
    connect(btnUlozit, &QPushButton::clicked, this, &TfMeas::Save);
}

QString TfMeas::Name() const
{
    return edtName->text();
}

void TfMeas::Save()
{
    const QString name = edtName->text();
    if (name.trimmed().isEmpty()) {
        ShowWarningBox(TrText(QStringLiteral("Nezadal jsi název měření!")));
        return;
    }
    // Keeping the same name accepts at once, without asking the browser. The comparison is exact,
    // so a change of case or spaces goes on to the lookup.
    if (FUpdate && name == FOldMeasName) {
        accept();
        return;
    }
    if (FBrowser.MeasExists(name, GetComputerNameText(), QDate::currentDate())) {
        ShowWarningBox(
            TrText(QStringLiteral("Nezadal jsi název měření, nebo měření se zadaným názvem již existuje!")));
        return;
    }
    accept();
}
