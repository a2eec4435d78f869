/*
 * Owns the scanner controller and carries out its life cycle on the UI thread: creation with
 * parsers, callbacks and a first log-in, reconnecting, and teardown. Every log-in goes through
 * LoginWithSelectedProfile, which finds the selected profile in the settings and holds back
 * profiles whose interface or country the controller would refuse. Failures end up either in a
 * message box or in the shared status text, whose owner reads it at each status tick. Host-key and
 * passphrase refusals reported by the controller are held until TakeLinkRefusal or a reconnect
 * clears them.
 */
#include "TScannerSupervisor.h"

#include "EventWait.h"
#include "core/QuietErrorLog.h"
#include "core/TWaitCursor.h"
#include "core/TextLines.h"
#include "core/Translation.h"
#include "profiles/MikDevFiles.h"
#include "scanner/ConsoleArgument.h"
#include "scanner/TMikrotikController.h"
#include "settings/TNastaveni.h"

#include <QCoreApplication>
#include <exception>

namespace {

QString RestartHint()
{
    return kCrLf + TrText(QStringLiteral("Restartuj aplikaci."));
}
} // namespace

// Settings, messages and the status text are held by reference, so their owner must keep them
// alive for this object's lifetime.
TScannerSupervisor::TScannerSupervisor(TNastaveni& settings, IUserMessages& messages,
    QString& statusMessageText, QObject* eventTarget, TParserFactory parserFactory)
    : FSettings(settings)
    , FMessages(messages)
    , FStatusMessageText(statusMessageText)
    , FEventTarget(eventTarget)
    , FParserFactory(std::move(parserFactory))
{
}

TScannerSupervisor::~TScannerSupervisor() = default;

bool TScannerSupervisor::Exists() const
{
    return FController != nullptr;
}

TMikrotikController* TScannerSupervisor::Controller() const
{
    return FController.get();
}

TMikrotikControllerState TScannerSupervisor::ActualState() const
{
    return FController ? FController->ActualState() : msUnknown;
}

int TScannerSupervisor::ReconnectCounter() const
{
    return FReconnectCounter;
}

void TScannerSupervisor::SetReconnectCounter(int counter)
{
    FReconnectCounter = counter;
}

void TScannerSupervisor::AllowMissingProfileWarning()
{
    // Cleared so that the next creation with no profile selected may show its warning once more.
    bVarovaniMikrotikNastaveniZobrazeno = false;
}

QString TScannerSupervisor::ProfileMissingText() const
{
    return TrText(QStringLiteral("Mikrotik s názvem")) + QStringLiteral(" \"") + FSettings.SelMikDevName
        + QStringLiteral("\" ") + TrText(QStringLiteral("neexistuje!"));
}

namespace {
QStringList RefusedLoginKey(const TMikDev& profile)
{
    // Only these three values identify a refusal, so a changed address or password of the same
    // profile is still refused.
    return { profile.Name, profile.InterfaceName, profile.Country };
}
} // namespace

const TMikDev* TScannerSupervisor::SelectedProfile() const
{
    const qsizetype index = IndexOfMikDevName(FSettings.MikrotikList, FSettings.SelMikDevName);
    // A negative index means the selected name is not in the list; the pointer is valid only until
    // MikrotikList changes.
    return index < 0 ? nullptr : &FSettings.MikrotikList.at(index);
}

bool TScannerSupervisor::LoginRefused() const
{
    const TMikDev* profile = SelectedProfile();
    // An empty key never matches, so nothing counts as refused before the first refusal.
    return profile && !FRefusedLogin.isEmpty() && RefusedLoginKey(*profile) == FRefusedLogin;
}

void TScannerSupervisor::NoteRefusal(const std::function<void(const QString&)>& report)
{
    const QString text = RefusedInterfaceOrCountryText();
    // The status text is refreshed on every call, but report runs only once per refused key.
    // Example: three ticks with the same refused profile set the text three times and report once.
    FStatusMessageText = text;
    if (FRefusalReported)
        return;
    FRefusalReported = true;
    report(text);
}

TScannerSupervisor::TLoginResult TScannerSupervisor::LoginWithSelectedProfile()
{
    // The checks run in this order: no selection, then a name missing from the list, then the
    // refusal test, and only then the controller is touched.
    if (FSettings.SelMikDevName.isEmpty())
        return TLoginResult::NoSelection;
    const TMikDev* selected = SelectedProfile();
    if (!selected)
        return TLoginResult::NotFound;
    const TMikDev& profile = *selected;
    // The controller would refuse it too; a refusal is told once, not at every tick.
    if (!AreSafeInterfaceAndCountry(profile.InterfaceName, profile.Country)) {
        // A new name, interface or country starts a new refusal, so it is reported again.
        if (RefusedLoginKey(profile) != FRefusedLogin) {
            FRefusedLogin = RefusedLoginKey(profile);
            FRefusalReported = false;
        }
        return TLoginResult::Refused;
    }
    FController->SetDoBandAndFreqControl(profile.CheckBandFreq);
    FController->SetConsoleLink(profile.LinkKind, profile.KeyFile);
    FController->LoginToMikrotik(
        profile.IP, profile.Port, profile.Login, profile.Pass, profile.InterfaceName, profile.Country);
    return TLoginResult::Started;
}

void TScannerSupervisor::CreateMikrotikThread(bool showBoxes)
{
    if (FController)
        return;
    // With a factory each parser slot gets its own instance; without one both get nullptr.
    FController = std::make_unique<TMikrotikController>(
        FParserFactory ? FParserFactory() : nullptr, FParserFactory ? FParserFactory() : nullptr);
    // The flag is set before setup, so it is already true when setup throws.
    FSettings.MikrotikThreadExist = true;
    // Captures by reference; it is used only within this call.
    const auto report = [&](TMsgDlgType type, const QString& text) {
        if (showBoxes)
            FMessages.ShowMessage(type, text);
        else
            FStatusMessageText = text;
    };
    try {
        SetMikrotikParseScripts();
        ApplyRescanCount();
        QObject* target = FEventTarget;
        // The target pointer is copied rather than this, and each cycle is copied into the event.
        // Qt takes ownership of a posted event and deletes it after delivery.
        FController->SetUpdateDataProcedure([target](const TScanCycle& cycle) {
            if (target)
                QCoreApplication::postEvent(target, new TScanCycleEvent(std::make_unique<TScanCycle>(cycle)));
        });
        // Controller errors come back through ProcessMikrotikError.
        FController->SetErrorProcedure([this] { ProcessMikrotikError(); });
        FController->SetSshPrompts(&FMessages);
        switch (LoginWithSelectedProfile()) {
        case TLoginResult::Started:
            break;
        case TLoginResult::Refused:
            NoteRefusal([&](const QString& text) { report(mtError, text); });
            break;
        case TLoginResult::NotFound:
            report(
                mtError, ProfileMissingText() + kCrLf + TrText(QStringLiteral("Vyber existující zařízení.")));
            break;
        case TLoginResult::NoSelection:
            // Without any profile the main window offers to create one instead.
            if (!bVarovaniMikrotikNastaveniZobrazeno && !FSettings.MikrotikList.isEmpty()) {
                bVarovaniMikrotikNastaveniZobrazeno = true;
                report(mtWarning,
                    TrText(QStringLiteral("Nastavení pro MIKROTIK není zadáno!")) + kCrLf
                        + TrText(QStringLiteral("Zvol nastavení komunikace s MIKROTIKem.")));
            }
            break;
        }
    } catch (const std::exception&) {
        report(mtError, TrText(QStringLiteral("Při nastavování MIKROTIK vlákna došlo k chybě!")));
    }
    // Start is reached after a failed setup too, because the catch block only reports.
    FController->Start();
}

void TScannerSupervisor::DestroyMikrotikThread()
{
    if (!FController)
        return;
    const TWaitCursor cursor;
    // Logs out first, then asks the thread to end.
    FController->Logout();
    FController->Terminate();
    FStatusMessageText = TrText(QStringLiteral("Ukončuji MIKROTIK vlákno..."));
    // Events keep being processed and Terminate is repeated while the controller still runs; it is
    // freed only after it has stopped.
    WaitProcessingEvents([this] {
        FController->Terminate();
        return FController->IsRunnign();
    });
    FController.reset();
    FSettings.MikrotikThreadExist = false;
    FStatusMessageText = QStringLiteral("...");
}

void TScannerSupervisor::ReconectMikrotikThread()
{
    // Counted even when there is no controller; ReconnectStep compares this count with the limit.
    ++FReconnectCounter;
    // Clearing the link refusal is what lets the status tick try again.
    FLinkRefusal = TLinkRefusal::None;
    if (!FController) {
        FMessages.ShowMessage(mtError, TrText(QStringLiteral("MIKROTIK vlákno neexistuje!")) + RestartHint());
        return;
    }
    try {
        // Only states ordered after msDisconnected need a log-out; the wait then lasts until the
        // controller reports msDisconnected.
        if (FController->ActualState() > msDisconnected)
            FController->Logout();
        WaitProcessingEvents([this] { return FController->ActualState() != msDisconnected; });
        switch (LoginWithSelectedProfile()) {
        case TLoginResult::Started:
            break;
        case TLoginResult::Refused:
            // A reconnect never opens a box for a refusal, but it still marks the refusal as
            // reported.
            NoteRefusal([](const QString&) {});
            break;
        case TLoginResult::NotFound:
            FStatusMessageText = ProfileMissingText();
            break;
        case TLoginResult::NoSelection:
            FStatusMessageText = TrText(QStringLiteral("Nastavení MIKROTIKu není zadáno!"));
            break;
        }
    } catch (const std::exception&) {
        FMessages.ShowMessage(mtError,
            TrText(QStringLiteral("Při pokusu o znovupřipojení MIKROTIK vlákna došlo k neznámé chybě!"))
                + RestartHint());
    }
}

void TScannerSupervisor::SetMikrotikParseScripts()
{
    if (!FController)
        return;
    FController->SetUseParsingScripts(FSettings.UseParsingScripts);
    FController->SetScanParserScript(FSettings.ReadScanScript());
    FController->SetSnooperParserScript(FSettings.ReadSnooperScript());
}

void TScannerSupervisor::ApplyRescanCount()
{
    // -1 stands for no automatic restart; otherwise the count from the settings is passed on.
    if (FController)
        FController->SetRescanCount(FSettings.DisableMikrotikAutoRestart ? -1 : FSettings.ScanResetCount);
}

bool TScannerSupervisor::LinkRefused() const
{
    return FLinkRefusal != TLinkRefusal::None;
}

TStatusPair TScannerSupervisor::LinkRefusalStatus() const
{
    QString text;
    switch (FLinkRefusal) {
    case TLinkRefusal::None:
        break;
    case TLinkRefusal::HostKeyDeclined:
        text = TrText(QStringLiteral("klíč SSH nepřijat"));
        break;
    case TLinkRefusal::HostKeyChanged:
        text = TrText(QStringLiteral("klíč SSH změněn"));
        break;
    case TLinkRefusal::PassphraseCancelled:
        text = TrText(QStringLiteral("bez hesla ke klíči"));
        break;
    }
    // The short text names the kind of refusal, and the detail carries the controller's full
    // message. With no refusal the text is empty.
    return { scDisconnected, text, FLinkRefusalText };
}

QString TScannerSupervisor::TakeLinkRefusal()
{
    if (!LinkRefused())
        return QString();
    // FLinkRefusalText is kept; only the hold ends.
    FLinkRefusal = TLinkRefusal::None;
    return kCrLf + FLinkRefusalText;
}

void TScannerSupervisor::NoteLinkRefusal(const TError& error)
{
    FLinkRefusal = error.Refusal;
    FLinkRefusalText = error.ErrorString;
    // The user who declined a key or a passphrase knows it already.
    if (error.Refusal != TLinkRefusal::HostKeyChanged || FLinkRefusalTold == error.ErrorString)
        return;
    // Remembered so that the same changed-key message opens at most one box until a different one
    // arrives.
    FLinkRefusalTold = error.ErrorString;
    FMessages.ShowMessage(mtError,
        error.ErrorString + kCrLf
            + TrText(QStringLiteral(
                "Řádek radiostanice v souboru known_hosts smaž, jen když víš, proč se klíč změnil.")));
}

void TScannerSupervisor::ProcessMikrotikError()
{
    if (!FController)
        return;
    const TError error = FController->Error();
    // A refusal is noted before anything is shown, so the hold applies even when the error becomes
    // a box.
    if (error.Refusal != TLinkRefusal::None)
        NoteLinkRefusal(error);
    // ShowError sends the message to a box and leaves the status text untouched.
    if (error.ShowError) {
        FMessages.ShowMessage(error.ErrorType, error.ErrorString);
        return;
    }
    QString kind;
    switch (error.ErrorType) {
    case mtWarning:
        kind = TrText(QStringLiteral("Varování"));
        break;
    case mtError:
        kind = TrText(QStringLiteral("Chyba"));
        break;
    case mtInformation:
        kind = TrText(QStringLiteral("Informace"));
        break;
    case mtCustom:
        kind = TrText(QStringLiteral("Loguji"));
        // Custom messages are also written to the error log.
        WriteErrorLogQuietly(error.ErrorString);
        break;
    case mtConfirmation:
        // A confirmation only clears the status text.
        FStatusMessageText.clear();
        return;
    }
    FStatusMessageText = kind + QStringLiteral(": ") + error.ErrorString;
}
