#pragma once

#include <QString>

// Compiles and runs one script over the given input (CR LF separated lines).
struct TScriptOutcome
{
    bool Compiled = false;
    bool Ran = false;
    QString Output;   // ResultSL's lines joined with "|"
    QString Messages; // compiler messages
    QString RunError; // run-time error text with its position
    bool Fatal = false;
    int RoutineNumber = -1;
};

TScriptOutcome RunScript(const QString& source, const QString& input = QString(), qint64 stepBudget = 0);

// A program around body with the helper W(S) that adds S to ResultSL:
// "program T; procedure W(...); <declarations> begin <body> end."
QString WrapScript(const QString& declarations, const QString& body);
