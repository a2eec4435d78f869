/*
 * Builds modal message boxes from the program's button set and dialog types. A table maps each
 * TMsgDlgBtn to a Qt standard button, a label passed through TrText and the result to return.
 * RunMessageBox adds the requested buttons in table order, remembers which button pointer gives
 * which result, and runs the box. ShowMessageDialog takes the caption and icon from the type, and
 * the short helpers fix the type, buttons and default.
 */
#include "MessageDialogs.h"

#include "core/Translation.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <map>

namespace {

// One row per button kind the dialogs can show.
struct TButtonKind
{
    TMsgDlgBtn button;
    QMessageBox::StandardButton standard; // NoButton: a button of our own
    const char16_t* label;
    TModalResult result;
};

// In the order of TMsgDlgBtn.
const TButtonKind kButtonKinds[] = {
    { mbYes, QMessageBox::Yes, u"Ano", mrYes },
    { mbNo, QMessageBox::No, u"Ne", mrNo },
    { mbOK, QMessageBox::Ok, u"Ok", mrOk },
    { mbCancel, QMessageBox::Cancel, u"Zrušit", mrCancel },
    { mbAbort, QMessageBox::Abort, u"Přerušit", mrAbort },
    { mbRetry, QMessageBox::Retry, u"Opakovat", mrRetry },
    { mbIgnore, QMessageBox::Ignore, u"Ignorovat", mrIgnore },
    { mbAll, QMessageBox::NoButton, u"Vše", mrAll },
    { mbNoToAll, QMessageBox::NoToAll, u"Ne všem", mrNoToAll },
    { mbYesToAll, QMessageBox::YesToAll, u"Ano všem", mrYesToAll },
    { mbHelp, QMessageBox::Help, u"Nápověda", mrHelp },
};

TModalResult RunMessageBox(const QString& message, const QString& caption, QMessageBox::Icon icon,
    TMsgDlgButtons buttons, TMsgDlgBtn defaultButton)
{
    // No parent: the box is application modal and centred on the desktop.
    QMessageBox box(icon, caption, message);
    // Maps each added button to its result; after exec it is looked up with the clicked button.
    std::map<QAbstractButton*, TModalResult> results;
    QList<QAbstractButton*> tabOrder;
    for (const TButtonKind& kind : kButtonKinds) {
        if (!buttons.Contains(kind.button))
            continue;
        const QString label = TrText(QString::fromUtf16(kind.label));
        // mbAll has no standard counterpart, so it is added as a plain accept-role button that
        // already carries its label.
        QAbstractButton* button = kind.standard == QMessageBox::NoButton
            ? box.addButton(label, QMessageBox::AcceptRole)
            : box.addButton(kind.standard);
        // Standard buttons get the translated label in place of Qt's own text.
        button->setText(label);
        results[button] = kind.result;
        // The default button goes to the front of the tab chain and the others keep table order.
        // For example, Yes/No with default No gives the chain No, Yes.
        if (kind.button == defaultButton) {
            box.setDefaultButton(qobject_cast<QPushButton*>(button));
            tabOrder.prepend(button);
        } else {
            tabOrder.append(button);
        }
    }
    for (qsizetype i = 1; i < tabOrder.size(); ++i)
        QWidget::setTabOrder(tabOrder.at(i - 1), tabOrder.at(i));
    // Focus is set only when the default is one of the shown buttons.
    if (buttons.Contains(defaultButton) && !tabOrder.isEmpty())
        tabOrder.first()->setFocus();

    box.exec();
    const auto found = results.find(box.clickedButton());
    // A close that reports no mapped button gives mrCancel.
    return found == results.end() ? mrCancel : found->second;
}

} // namespace

TModalResult ShowMessageDialog(
    const QString& message, TMsgDlgType type, TMsgDlgButtons buttons, TMsgDlgBtn defaultButton)
{
    struct TTypeLook
    {
        const char16_t* caption; // nullptr: the application's title
        QMessageBox::Icon icon;
    };
    // In the order of TMsgDlgType.
    static const TTypeLook looks[] = {
        { u"Varování", QMessageBox::Warning },
        { u"Chyba", QMessageBox::Critical },
        { u"Informace", QMessageBox::Information },
        { u"Potvrzení", QMessageBox::Question },
        { nullptr, QMessageBox::NoIcon },
    };
    // type indexes the table directly, so it must be one of the five TMsgDlgType values, in this
    // order.
    const TTypeLook& look = looks[type];
    const QString caption
        = look.caption ? TrText(QString::fromUtf16(look.caption)) : QGuiApplication::applicationDisplayName();
    return RunMessageBox(message, caption, look.icon, buttons, defaultButton);
}

bool ConfirmAction(const QString& message, const QString& caption)
{
    const QString text
        = message.isEmpty() ? TrText(QStringLiteral("Opravdu chcete provést vybranou akci?")) : message;
    // Calls RunMessageBox directly, so the caller's caption is used together with the question
    // icon.
    return RunMessageBox(text, caption, QMessageBox::Question, { mbYes, mbNo }, mbNo) == mrYes;
}

void ShowErrorBox(const QString& message)
{
    ShowMessageDialog(message, mtError, { mbOK }, mbOK);
}

void ShowWarningBox(const QString& message)
{
    ShowMessageDialog(message, mtWarning, { mbOK }, mbOK);
}

void ShowInfoBox(const QString& message)
{
    ShowMessageDialog(message, mtInformation, { mbOK }, mbOK);
}

bool AskQuestion(const QString& message)
{
    return ShowMessageDialog(message, mtConfirmation, { mbYes, mbNo }, mbNo) == mrYes;
}
