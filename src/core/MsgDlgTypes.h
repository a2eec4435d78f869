#pragma once

#include <initializer_list>

// The kinds, buttons and results of the program's message boxes: logic that
// asks or tells the user names them, and the window or console it reports
// to shows them.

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
