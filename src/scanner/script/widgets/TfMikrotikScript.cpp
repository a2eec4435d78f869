/*
 * Shows the scan and snooper script pages as tabs of a dialog and fills each with the sample data
 * and script read from the program folder. A one-second timer asks both pages whether their texts
 * are due for a test. The caller may replace the scripts after construction and reads them back
 * once the dialog closes. Save writes only the two sample files and accepts; Cancel rejects.
 */
#include "TfMikrotikScript.h"

#include "TScriptPage.h"
#include "core/Translation.h"
#include "profiles/ScriptFiles.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
constexpr int kTestTimerMs = 1000;
}

TfMikrotikScript::TfMikrotikScript(const QString& programFolder, QWidget* parent)
    : QDialog(parent), FProgramFolder(programFolder)
{
    setObjectName(QStringLiteral("fMikrotikScript"));
    setWindowTitle(TrText("Skripty pro parsování dat"));
    resize(1100, 700);

    auto* pages = new QTabWidget(this);
    pages->setObjectName(QStringLiteral("pcScripts"));
    FScanPage = new TScriptPage(QStringLiteral("Scan"), pages);
    FScanPage->setObjectName(QStringLiteral("tsScan"));
    FSnooperPage = new TScriptPage(QStringLiteral("Snooper"), pages);
    FSnooperPage->setObjectName(QStringLiteral("tsSnooper"));
    pages->addTab(FScanPage, TrText("Scan"));
    pages->addTab(FSnooperPage, TrText("Snooper"));

    auto* save = new QPushButton(TrText("Uložit"), this);
    save->setObjectName(QStringLiteral("btnSave"));
    // Neither button is a default or auto-default one, so Enter typed in an editor does not press
    // Save and close the dialog.
    save->setDefault(false);
    save->setAutoDefault(false);
    auto* cancel = new QPushButton(TrText("Zrušit"), this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    cancel->setAutoDefault(false);
    connect(save, &QPushButton::clicked, this, &TfMikrotikScript::Save);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages);
    layout->addLayout(buttons);

    // Both setters mark the page for a test at the first timer tick, so the files' texts are
    // parsed as soon as the timer first fires.
    FScanPage->SetSampleData(ReadScriptsFile(FProgramFolder, kScanSampleFile));
    FSnooperPage->SetSampleData(ReadScriptsFile(FProgramFolder, kSnooperSampleFile));
    FScanPage->SetScript(ReadScriptsFile(FProgramFolder, kScanScriptFile));
    FSnooperPage->SetScript(ReadScriptsFile(FProgramFolder, kSnooperScriptFile));

    // With the pages' three-second quiet period, an edit is tested at a tick after it has stood
    // quiet that long, so roughly three to four seconds after the last keystroke.
    FTestTimer.setInterval(kTestTimerMs);
    connect(&FTestTimer, &QTimer::timeout, this, &TfMikrotikScript::OnTestTimer);
    FTestTimer.start();
}

void TfMikrotikScript::SetScanScript(const QString& script)
{
    FScanPage->SetScript(script);
}

void TfMikrotikScript::SetSnooperScript(const QString& script)
{
    FSnooperPage->SetScript(script);
}

QString TfMikrotikScript::ScanScript() const
{
    return FScanPage->Script();
}

QString TfMikrotikScript::SnooperScript() const
{
    return FSnooperPage->Script();
}

void TfMikrotikScript::OnTestTimer()
{
    // One time stamp serves both pages, so both are judged against the same moment.
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    FScanPage->TestWhenDue(now);
    FSnooperPage->TestWhenDue(now);
}

void TfMikrotikScript::Save()
{
    // Sample data that cannot be written are skipped without a message.
    WriteSampleFile(FProgramFolder, kScanSampleFile, FScanPage->SampleData());
    WriteSampleFile(FProgramFolder, kSnooperSampleFile, FSnooperPage->SampleData());
    // accept() ends the dialog with the scripts left in the pages for ScanScript and SnooperScript
    // to read.
    accept();
}
