/*
 * Answers modal dialogs from inside whatever event loop is running. A 20 ms timer looks at the
 * active modal widget, which also works while a modal dialog runs its own nested loop. Message
 * boxes are matched against the rules, newest first. File dialogs get the path set by
 * AnswerFileDialog. Every box or dialog it looks at is appended to FSeen for SawText and Seen.
 */
#include "TMessageBoxAnswerer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

TMessageBoxAnswerer::TMessageBoxAnswerer()
{
    FTimer.setInterval(20);
    connect(&FTimer, &QTimer::timeout, this, &TMessageBoxAnswerer::Poll);
    FTimer.start();
}

void TMessageBoxAnswerer::Answer(
    const QString& textFragment, const QString& buttonLabel, std::function<void()> whenSeen)
{
    FRules.push_back({ textFragment, buttonLabel, std::move(whenSeen) });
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
    QWidget* modal = QApplication::activeModalWidget();
    // A modal that is hidden, or no modal at all, is left alone until a later tick.
    if (!modal || !modal->isVisible())
        return;
    if (auto* box = qobject_cast<QMessageBox*>(modal))
        AnswerBox(box);
    else if (auto* dialog = qobject_cast<QFileDialog*>(modal))
        AnswerFile(dialog);
}

void TMessageBoxAnswerer::AnswerFile(QFileDialog* dialog)
{
    FSeen << dialog->objectName() + QStringLiteral(": ") + dialog->nameFilters().join(QStringLiteral(";;"));
    // With no path set, the dialog is cancelled.
    if (FFilePath.isEmpty()) {
        dialog->reject();
        return;
    }
    // The dialog leaves a name field that has the focus as the user typed it.
    if (QWidget* focus = dialog->focusWidget())
        focus->clearFocus();
    dialog->selectFile(FFilePath);
    // As the dialog's own button does: QFileDialog checks the chosen name.
    static_cast<QDialog*>(dialog)->accept();
}

void TMessageBoxAnswerer::AnswerBox(QMessageBox* box)
{
    FSeen << box->windowTitle() + QStringLiteral(": ") + box->text();
    // The latest rule for a text wins.
    for (auto rule = FRules.rbegin(); rule != FRules.rend(); ++rule) {
        if (!box->text().contains(rule->Fragment))
            continue;
        if (rule->WhenSeen)
            rule->WhenSeen();
        for (QAbstractButton* button : box->buttons()) {
            if (button->text() == rule->Button) {
                button->click();
                return;
            }
        }
    }
    // When no rule's button is clicked, the box is rejected, as Escape would do.
    box->reject();
}
