#pragma once

#include <QObject>
#include <QStringList>
#include <QTimer>
#include <vector>

// Answers the message boxes a test makes the program show: a box whose text
// contains a rule's fragment gets the button of the latest such rule, any other box its
// default (Escape). Every box seen is recorded as "caption: text".
class TMessageBoxAnswerer : public QObject
{
public:
    TMessageBoxAnswerer();

    void Answer(const QString& textFragment, const QString& buttonLabel);
    QStringList Seen() const { return FSeen; }
    bool SawText(const QString& fragment) const;

private:
    void Poll();

    struct TRule
    {
        QString Fragment;
        QString Button;
    };
    std::vector<TRule> FRules;
    QStringList FSeen;
    QTimer FTimer;
};
