#pragma once

#include <QObject>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <vector>

class QFileDialog;
class QMessageBox;

// Answers the message boxes a test makes the program show: a box whose text
// contains a rule's fragment gets the button of the latest such rule, any other box its
// default (Escape). Every box seen is recorded as "caption: text". A file
// dialog gets the file of AnswerFileDialog, or is cancelled when there is
// none; it is recorded as "object name: name filters".
class TMessageBoxAnswerer : public QObject
{
public:
    TMessageBoxAnswerer();

    // whenSeen runs while the box is up, before it is answered: what the
    // program has done by the time it asks.
    void Answer(const QString& textFragment, const QString& buttonLabel, std::function<void()> whenSeen = {});
    void AnswerFileDialog(const QString& path) { FFilePath = path; }
    QStringList Seen() const { return FSeen; }
    bool SawText(const QString& fragment) const;

private:
    void Poll();
    void AnswerBox(QMessageBox* box);
    void AnswerFile(QFileDialog* dialog);

    struct TRule
    {
        QString Fragment;
        QString Button;
        std::function<void()> WhenSeen;
    };
    std::vector<TRule> FRules;
    QStringList FSeen;
    QString FFilePath;
    QTimer FTimer;
};
