/*
 * Shows the recording side's messages and questions as modal boxes. It caches SSH key passphrases
 * per key file in FPassphrases, so a key is asked for again only on a retry or after a cancel.
 */
#include "TMessageBoxes.h"

#include "core/Translation.h"
#include "core/widgets/MessageDialogs.h"

#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>

void TMessageBoxes::ShowMessage(TMsgDlgType type, const QString& text)
{
    ShowMessageDialog(text, type, { mbOK }, mbOK);
}

bool TMessageBoxes::TrustNewHostKey(const QString& host, const QString& fingerprint)
{
    const QString question = TrFormat(
        QStringLiteral("Radiostanice %s se prokazuje klíčem SSH, který zatím není známý:\r\n%s\r\n"
                       "Důvěřuješ tomuto klíči? Bude uložen a příště ověřen."),
        { host, fingerprint });
    // No is the default button, so only an explicit Yes trusts the key.
    return ShowMessageDialog(question, mtConfirmation, { mbYes, mbNo }, mbNo) == mrYes;
}

std::optional<QString> TMessageBoxes::KeyPassphrase(const QString& keyFile, bool retry)
{
    // A cached passphrase is reused unless the caller reports that the last one failed.
    if (!retry && FPassphrases.contains(keyFile))
        return FPassphrases.value(keyFile);
    QInputDialog dialog(QApplication::activeWindow());
    dialog.setObjectName(QStringLiteral("dlgKeyPassphrase"));
    dialog.setWindowTitle(TrText(QStringLiteral("Klíč SSH")));
    dialog.setLabelText(TrFormat(retry ? QStringLiteral("Heslo nesouhlasí. Heslo ke klíči SSH \"%s\":")
                                       : QStringLiteral("Heslo ke klíči SSH \"%s\":"),
                                 { keyFile }));
    dialog.setTextEchoMode(QLineEdit::Password);
    if (dialog.exec() != QDialog::Accepted) {
        // Cancelling also forgets any passphrase stored for the key.
        FPassphrases.remove(keyFile);
        return std::nullopt;
    }
    FPassphrases.insert(keyFile, dialog.textValue());
    return dialog.textValue();
}
