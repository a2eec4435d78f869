#include "TMessageBoxes.h"

void TMessageBoxes::ShowMessage(TMsgDlgType type, const QString& text)
{
    ShowMessageDialog(text, type, { mbOK }, mbOK);
}
