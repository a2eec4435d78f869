#pragma once

#include "core/MsgDlgTypes.h"

#include <QString>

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
