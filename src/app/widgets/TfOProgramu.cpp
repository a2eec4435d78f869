/*
 * Builds a dialog with the program version and rows of database information, each row a caption
 * label and a value label kept at the same index in two parallel lists. Each caption label carries
 * its untranslated caption as the "captionKey" property, so ShownValue, FindOut and the click
 * filter find rows by that key whatever language is shown. The three slow counts start with a
 * placeholder text and are read only when FindOut runs, either called directly or from a click on
 * the value label. Read errors are shown in an error box and leave the dialog open.
 */
#include "TfOProgramu.h"

#include "core/Translation.h"
#include "core/widgets/MessageDialogs.h"
#include "session/TDbInformation.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>
#include <exception>

namespace {
const char* const kCountCaptions[] = { "Počet zařízení:", "Počet unikátních zařízení:", "Počet záznamů:" };
}

TfOProgramu::TfOProgramu(TDbInformation& information, QWidget* parent)
    : QDialog(parent)
    , FInformation(information)
{
    setObjectName(QStringLiteral("fOProgramu"));
    setWindowTitle(TrText(QStringLiteral("Informace o programu")));
    auto* group = new QGroupBox(TrText(QStringLiteral("Informace o databázi")), this);
    auto* form = new QFormLayout(group);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(
        new QLabel(TrText(QStringLiteral("Skarvo ver. ")) + QStringLiteral(SKARVO_VERSION_TEXT), this));
    layout->addWidget(group);
    // If one of these reads throws, the rows after it are not added, and the dialog shows only the
    // rows read so far.
    try {
        AddRow(QStringLiteral("Verze databáze:"),
            information.Value(QStringLiteral("DB_IMPORT_VERZE"), QStringLiteral("?")));
        AddRow(QStringLiteral("Poslední změna:"),
            information.Value(QStringLiteral("LAST_IMPORT_DATE"), QStringLiteral("??.??.????"))
                + QStringLiteral(" ")
                + information.Value(QStringLiteral("LAST_IMPORT_TIME"), QStringLiteral("??:??:??")));
        AddRow(QStringLiteral("Počítač:"),
            information.Value(QStringLiteral("LAST_IMPORT_PC_NAME"), QStringLiteral("?")));
        AddRow(QStringLiteral("Uživatel:"),
            information.Value(QStringLiteral("LAST_IMPORT_PC_USER"), QStringLiteral("?")));
        AddRow(QStringLiteral("Počet měření:"), TDbInformation::CountText(information.MeasurementCount()));
    } catch (const std::exception& error) {
        ShowErrorBox(QString::fromUtf8(error.what()));
    }
    // The count rows are added outside the try, so they appear even when the information above
    // could not be read.
    for (const char* caption : kCountCaptions) {
        QLabel* value = AddRow(QString::fromUtf8(caption), TrText(QStringLiteral("zjistit ...")));
        value->setCursor(Qt::PointingHandCursor);
        value->installEventFilter(this);
    }
    // The rows go into the form only after all AddRow calls, in the order they were added.
    for (int i = 0; i < FCaptions.size(); ++i)
        form->addRow(FCaptions[i], FValues[i]);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
}

QLabel* TfOProgramu::AddRow(const QString& caption, const QString& value)
{
    // The caption shown is translated, but the property keeps the untranslated text that callers
    // pass in.
    FCaptions << new QLabel(TrText(caption), this);
    FValues << new QLabel(value, this);
    FCaptions.last()->setProperty("captionKey", caption);
    return FValues.last();
}

// Gives an empty string when no row has this caption.
QString TfOProgramu::ShownValue(const QString& caption) const
{
    for (int i = 0; i < FCaptions.size(); ++i)
        if (FCaptions[i]->property("captionKey").toString() == caption)
            return FValues[i]->text();
    return QString();
}

// A caption that matches no row changes nothing. On a failed read, the label keeps its previous
// text.
void TfOProgramu::FindOut(const QString& caption)
{
    for (int i = 0; i < FCaptions.size(); ++i) {
        if (FCaptions[i]->property("captionKey").toString() != caption)
            continue;
        try {
            int64_t count = 0;
            if (caption == QString::fromUtf8(kCountCaptions[0]))
                count = FInformation.DeviceCount();
            else if (caption == QString::fromUtf8(kCountCaptions[1]))
                count = FInformation.UniqueDeviceCount();
            else
                count = FInformation.RecordCount();
            FValues[i]->setText(TDbInformation::CountText(count));
        } catch (const std::exception& error) {
            ShowErrorBox(QString::fromUtf8(error.what()));
        }
    }
}

bool TfOProgramu::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        // Only the count value labels have this filter installed, so the index is found only for
        // them.
        const int index = FValues.indexOf(static_cast<QLabel*>(watched));
        if (index >= 0) {
            FindOut(FCaptions[index]->property("captionKey").toString());
            // Returning true consumes the click, so the label does not handle it further.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
