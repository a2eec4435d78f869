#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QStringList>
#include <QTimer>

// Nobody answers a message box on the offscreen platform: one that comes up
// while a benchmark runs is closed and its text kept, so that the benchmark
// can report it instead of waiting for ever.
class TBoxCloser
{
public:
    TBoxCloser()
    {
        QObject::connect(&FTimer, &QTimer::timeout, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                FTexts << box->text();
                box->reject();
            }
        });
        FTimer.start(50);
    }

    // The texts of the boxes closed so far; empty when none came up.
    std::string Texts() const { return FTexts.join(QStringLiteral(" | ")).toStdString(); }

private:
    QStringList FTexts;
    QTimer FTimer;
};
