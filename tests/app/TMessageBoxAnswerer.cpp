#include "TMessageBoxAnswerer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>

TMessageBoxAnswerer::TMessageBoxAnswerer()
{
    FTimer.setInterval(20);
    connect(&FTimer, &QTimer::timeout, this, &TMessageBoxAnswerer::Poll);
    FTimer.start();
}

void TMessageBoxAnswerer::Answer(const QString& textFragment, const QString& buttonLabel)
{
    FRules.push_back({ textFragment, buttonLabel });
}

bool TMessageBoxAnswerer::SawText(const QString& fragment) const
{
    for (const QString& seen : FSeen)
        if (seen.contains(fragment))
            return true;
    return false;
}

void TMessageBoxAnswerer::Poll()
{
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible())
        return;
    FSeen << box->windowTitle() + QStringLiteral(": ") + box->text();
    // The latest rule for a text wins.
    for (auto rule = FRules.rbegin(); rule != FRules.rend(); ++rule) {
        if (!box->text().contains(rule->Fragment))
            continue;
        for (QAbstractButton* button : box->buttons()) {
            if (button->text() == rule->Button) {
                button->click();
                return;
            }
        }
    }
    box->reject();
}
