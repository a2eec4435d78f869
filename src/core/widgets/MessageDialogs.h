#pragma once

#include <QString>
#include <initializer_list>

// Kind of a message dialog; it decides the caption and the icon.
enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };

// Buttons of a message dialog, in the order that numbers the default button.
enum TMsgDlgBtn {
    mbYes = 0,
    mbNo = 1,
    mbOK = 2,
    mbCancel = 3,
    mbAbort = 4,
    mbRetry = 5,
    mbIgnore = 6,
    mbAll = 7,
    mbNoToAll = 8,
    mbYesToAll = 9,
    mbHelp = 10
};

// A set of buttons: ShowMessageDialog(text, mtConfirmation, { mbYes, mbNo }, mbNo).
class TMsgDlgButtons
{
public:
    constexpr TMsgDlgButtons(std::initializer_list<TMsgDlgBtn> buttons)
    {
        for (const TMsgDlgBtn button : buttons)
            FBits |= Bit(button);
    }
    constexpr bool Contains(TMsgDlgBtn button) const { return (FBits & Bit(button)) != 0; }

private:
    static constexpr unsigned Bit(TMsgDlgBtn button) { return 1U << static_cast<unsigned>(button); }
    unsigned FBits = 0;
};

// What closed a modal dialog.
enum TModalResult {
    mrNone,
    mrOk,
    mrCancel,
    mrAbort,
    mrRetry,
    mrIgnore,
    mrYes,
    mrNo,
    mrAll,
    mrNoToAll,
    mrYesToAll,
    mrHelp
};

// A modal message box centred on the desktop, captioned by its type
// ("Varování", "Chyba", "Informace", "Potvrzení"; mtCustom keeps the
// application's title), with Czech button labels. The default button is the
// first in tab order and has the focus. A box closed without a button gives
// its escape button's result, else mrCancel.
TModalResult ShowMessageDialog(
    const QString& message, TMsgDlgType type, TMsgDlgButtons buttons, TMsgDlgBtn defaultButton);

// A Yes/No question with the given caption, defaulting to No; an empty message
// asks "Opravdu chcete provést vybranou akci?". True for Yes.
bool ConfirmAction(const QString& message = QString(), const QString& caption = QString());

// The boxes the program shows most: error, warning and information with OK,
// and a Yes/No question defaulting to No (true for Yes).
void ShowErrorBox(const QString& message);
void ShowWarningBox(const QString& message);
void ShowInfoBox(const QString& message);
bool AskQuestion(const QString& message);
