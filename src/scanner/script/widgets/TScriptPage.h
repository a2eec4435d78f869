#pragma once

#include "scanner/script/TDataParser.h"
#include "scanner/script/TQuietPeriod.h"

#include <QWidget>

class QsciScintilla;

// One page of the script workbench: the script (Pascal colouring), the
// sample data and the parsed output, with a parser of its own that tests
// the script on the sample data once the texts have been quiet for a while.
class TScriptPage : public QWidget
{
    Q_OBJECT

public:
    // prefix names the editors: edt<prefix>Script, edt<prefix>Data, edt<prefix>Output.
    TScriptPage(const QString& prefix, QWidget* parent = nullptr);

    // Texts put in by the program are tested at the next check.
    void SetScript(const QString& script);
    void SetSampleData(const QString& data);
    QString Script() const;
    QString SampleData() const;
    QString Output() const;

    // Runs the test when the page changed longer than the quiet period ago.
    void TestWhenDue(qint64 nowMs);

private:
    void MarkEdited();
    void MarkForImmediateTest();
    void RunTest();

    QsciScintilla* FScript;
    QsciScintilla* FData;
    QsciScintilla* FOutput;
    TDataParser FParser;
    TQuietPeriod FQuiet;
};
