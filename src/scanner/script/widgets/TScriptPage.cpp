/*
 * Builds a page of three QScintilla editors, the script on the left and the sample data above the
 * read-only output on the right, and tests the script on the data through the page's own
 * TDataParser. Edits in the script or data stamp the change time in a TQuietPeriod. The owner
 * calls TestWhenDue with the current time, and the test runs only when the quiet period reports
 * the change as due. Texts set by the program are stamped a day back so that the next check takes
 * them at once.
 */
#include "TScriptPage.h"

#include <Qsci/qscilexerpascal.h>
#include <Qsci/qsciscintilla.h>
#include <QDateTime>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QSplitter>

namespace {

constexpr qint64 kQuietPeriodMs = 3000;
// One day in milliseconds, 86,400,000, far beyond the three-second quiet period.
constexpr qint64 kDayMs = 24 * 60 * 60 * 1000;

QsciScintilla* NewEditor(const QString& name, QWidget* parent)
{
    auto* editor = new QsciScintilla(parent);
    editor->setObjectName(name);
    editor->setUtf8(true);
    editor->setEolMode(QsciScintilla::EolWindows);
    editor->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    editor->setIndentationsUseTabs(true);
    editor->setTabWidth(4);
    editor->setWrapMode(QsciScintilla::WrapNone);
    return editor;
}

} // namespace

TScriptPage::TScriptPage(const QString& prefix, QWidget* parent)
    : QWidget(parent), FQuiet(kQuietPeriodMs)
{
    auto* columns = new QSplitter(Qt::Horizontal, this);
    FScript = NewEditor("edt" + prefix + "Script", columns);
    auto* lexer = new QsciLexerPascal(FScript);
    // The lexer draws text in its own fonts, so it is handed the fixed font that NewEditor gave
    // the editor.
    lexer->setDefaultFont(FScript->font());
    FScript->setLexer(lexer);
    FScript->setMarginType(0, QsciScintilla::NumberMargin);
    // Wide enough for line numbers of five digits.
    FScript->setMarginWidth(0, QStringLiteral("00000"));
    FScript->setAutoIndent(true);

    auto* rows = new QSplitter(Qt::Vertical, columns);
    FData = NewEditor("edt" + prefix + "Data", rows);
    FOutput = NewEditor("edt" + prefix + "Output", rows);
    FOutput->setReadOnly(true);
    columns->setStretchFactor(0, 1);
    columns->setStretchFactor(1, 1);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(columns);

    connect(FScript, &QsciScintilla::textChanged, this, &TScriptPage::MarkEdited);
    connect(FData, &QsciScintilla::textChanged, this, &TScriptPage::MarkEdited);
}

void TScriptPage::SetScript(const QString& script)
{
    FScript->setText(script);
    // setText fires textChanged and so MarkEdited with the current time; this call comes after it
    // so the last stamp is the one a day back.
    MarkForImmediateTest();
}

void TScriptPage::SetSampleData(const QString& data)
{
    FData->setText(data);
    MarkForImmediateTest();
}

QString TScriptPage::Script() const
{
    return FScript->text();
}

QString TScriptPage::SampleData() const
{
    return FData->text();
}

QString TScriptPage::Output() const
{
    return FOutput->text();
}

void TScriptPage::MarkEdited()
{
    FQuiet.MarkChanged(QDateTime::currentMSecsSinceEpoch());
}

void TScriptPage::MarkForImmediateTest()
{
    FQuiet.MarkChanged(QDateTime::currentMSecsSinceEpoch() - kDayMs);
}

void TScriptPage::TestWhenDue(qint64 nowMs)
{
    if (FQuiet.TakeDue(nowMs))
        RunTest();
}

void TScriptPage::RunTest()
{
    // The editor's text is the script, even when empty: a cleared editor
    // shows that no script is given rather than the last script's output.
    FParser.SetScript(FScript->text());
    QString data = FData->text();
    // On success the output shows data as it stands after the parse call; on failure it shows the
    // error and the compiler messages, a blank line apart in the editors' Windows line ends.
    if (FParser.ParseMikrotikData(data, QString()))
        FOutput->setText(data);
    else
        FOutput->setText(FParser.ShownLastError() + "\r\n\r\n" + FParser.ShownCompilerMessages());
}
