#pragma once

#include "IUserMessages.h"
#include "THandOverEvent.h"
#include "TStatusPair.h"
#include "core/ScanCycle.h"
#include "scanner/IScriptParser.h"
#include "scanner/TError.h"
#include "scanner/TMikrotikControllerState.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QObject;
class TMikrotikController;
class TNastaveni;
struct TMikDev;

// Message 1126: one finished cycle of the radio's display.
using TScanCycleEvent = THandOverEvent<TScanCycle, kScanCycleEvent>;

// Creates, destroys and reconnects the scanner controller, logs it in with
// the selected profile and shows its messages. UI thread only; the
// controller's update callback posts message 1126 to the event target.
class TScannerSupervisor
{
public:
    using TParserFactory = std::function<std::unique_ptr<IScriptParser>()>;

    TScannerSupervisor(TNastaveni& settings, IUserMessages& messages, QString& statusMessageText,
        QObject* eventTarget, TParserFactory parserFactory);
    ~TScannerSupervisor();
    TScannerSupervisor(const TScannerSupervisor&) = delete;
    TScannerSupervisor& operator=(const TScannerSupervisor&) = delete;

    bool Exists() const;
    TMikrotikController* Controller() const;
    // msUnknown without a controller.
    TMikrotikControllerState ActualState() const;
    int ReconnectCounter() const;
    void SetReconnectCounter(int counter);

    // Nothing when the controller exists. With showBoxes false the failures
    // go to the status message (the status tick replacing the controller).
    void CreateMikrotikThread(bool showBoxes = true);
    // Logs out, stops the controller while processing events, frees it.
    void DestroyMikrotikThread();
    // Counts one attempt, logs out and logs in again with the profile. Ends
    // a refusal's hold: the status tick never reconnects while it holds, so
    // this is the user asking.
    void ReconectMikrotikThread();
    // The use-scripts setting and both scripts, handed to the controller.
    void SetMikrotikParseScripts();
    // The display restarts after this many lines of a cycle, or never when
    // automatic restart is off: set at creation and before every run.
    void ApplyRescanCount();
    // The controller's last message: a box, or the status message.
    void ProcessMikrotikError();

    // The profile combo was cleared: the missing-profile warning may show again.
    void AllowMissingProfileWarning();
    // The selected profile's interface or country was refused at log-in and
    // has not changed since: logging in again would only be refused again.
    bool LoginRefused() const;
    // The user's side refused the link (host key declined or changed, key
    // passphrase not given): no new log-in until the user asks for one.
    bool LinkRefused() const;
    // What the scanner panel shows while the refusal holds.
    TStatusPair LinkRefusalStatus() const;
    // The refusal's reason after a line break, empty without one; the hold
    // ends, as the user asked to connect.
    QString TakeLinkRefusal();

private:
    enum class TLoginResult { Started, NoSelection, NotFound, Refused };
    TLoginResult LoginWithSelectedProfile();
    const TMikDev* SelectedProfile() const;
    // The refusal goes to the status message; the first one for a profile's
    // values also to report.
    void NoteRefusal(const std::function<void(const QString&)>& report);
    QString ProfileMissingText() const;
    // Holds the refusal; a changed key is told in a box, once for its fingerprints.
    void NoteLinkRefusal(const TError& error);

    TNastaveni& FSettings;
    IUserMessages& FMessages;
    QString& FStatusMessageText;
    QObject* FEventTarget;
    TParserFactory FParserFactory;
    std::unique_ptr<TMikrotikController> FController;
    int FReconnectCounter = 0;
    bool bVarovaniMikrotikNastaveniZobrazeno = false;
    // Name, interface and country of the profile refused last.
    QStringList FRefusedLogin;
    bool FRefusalReported = false;
    TLinkRefusal FLinkRefusal = TLinkRefusal::None;
    QString FLinkRefusalText;
    // The changed-key refusal told in a box last.
    QString FLinkRefusalTold;
};
