/*
 * Runs one client connection of the simulator, either Telnet over a socket through libtelnet or an
 * unframed input and output pair. Run polls the input, feeds bytes through libtelnet or straight
 * to Receive, and redraws an open display when its refresh time comes. Receive sends each byte to
 * line editing for log-in, password and commands, or to single-key handling in a display. The
 * stage moves from Login to Password to Command, and to Display and back. Faults fire against a
 * display clock started by the first display. Abort may be called from another thread to end the
 * loop.
 */
#include "SimSession.h"

#include "core/Cp1250.h"

#include <libtelnet.h>

#include <algorithm>
#include <cerrno>
#include <poll.h>
#include <random>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

namespace {

// The server offers to do ECHO and SGA itself and asks the client to do TTYPE and NAWS. The
// {-1,0,0} entry ends the table.
const telnet_telopt_t kServerTelopts[] = {
    { TELNET_TELOPT_ECHO, TELNET_WILL, TELNET_DONT },
    { TELNET_TELOPT_SGA, TELNET_WILL, TELNET_DO },
    { TELNET_TELOPT_TTYPE, TELNET_WONT, TELNET_DO },
    { TELNET_TELOPT_NAWS, TELNET_WONT, TELNET_DO },
    { -1, 0, 0 },
};

// The longest poll wait when no redraw is nearer, so the Drop check runs at least this often.
constexpr int kIdlePollMs = 100;
// Size of one burst of garbage.
constexpr int kGarbageBytes = 4096;

} // namespace

SimSession::SimSession(int socket, const SimScenario& scenario, SimRecorder& recorder)
    : FScenario(scenario)
    , FRecorder(recorder)
    , FConsole(scenario)
    , FSocket(socket)
    , FOutput(socket)
    , FTelnetFraming(true)
{
}

// Stdio sessions skip Telnet and start logged in. FSocket is the input descriptor and FOutput the
// output one. Close never closes them, because FTelnetFraming is false.
SimSession::SimSession(const TStdio& stdio, const SimScenario& scenario, SimRecorder& recorder)
    : FScenario(scenario)
    , FRecorder(recorder)
    , FConsole(scenario)
    , FSocket(stdio.Input)
    , FOutput(stdio.Output)
    , FTelnetFraming(false)
    , FStdioLogin(stdio.Login)
{
}

SimSession::~SimSession()
{
    // Closes before freeing the Telnet state. FTelnet is set only if StartTelnet ran.
    Close();
    if (FTelnet)
        telnet_free(FTelnet);
}

bool SimSession::Finished() const
{
    return FFinished;
}

void SimSession::Abort()
{
    // The flag ends the loop at its next check. On a socket, shutdown under the lock also makes a
    // waiting poll or recv return.
    FAborted = true;
    const std::lock_guard lock(FSocketLock);
    if (FSocket >= 0)
        ::shutdown(FSocket, SHUT_RDWR);
}

void SimSession::Close()
{
    const std::lock_guard lock(FSocketLock);
    // Only Telnet sockets are shut down and closed; stdio descriptors are just dropped. Setting
    // FSocket to -1 ends Run's loop and makes every later write a no-op.
    if (FSocket >= 0 && FTelnetFraming) {
        ::shutdown(FSocket, SHUT_RDWR);
        ::close(FSocket);
    }
    FSocket = -1;
}

void SimSession::StartTelnet()
{
    // Passes this as user data so OnTelnetEvent can hand events to this session.
    FTelnet = telnet_init(kServerTelopts, &SimSession::OnTelnetEvent, 0, this);
    telnet_negotiate(FTelnet, TELNET_WILL, TELNET_TELOPT_ECHO);
    telnet_negotiate(FTelnet, TELNET_WILL, TELNET_TELOPT_SGA);
    // These requests let the client report its terminal type and window size while the log-in is
    // still going on.
    telnet_negotiate(FTelnet, TELNET_DO, TELNET_TELOPT_TTYPE);
    telnet_negotiate(FTelnet, TELNET_DO, TELNET_TELOPT_NAWS);
    Write(QStringLiteral("Login: "));
}

// The console echoes and reads key by key itself, as over Telnet: the
// terminal's own line editing and echo go.
void SimSession::StartLoggedIn(const QString& login)
{
    // Only a terminal gets raw mode and a size; redirected input keeps the default window.
    if (::isatty(FSocket)) {
        termios mode {};
        if (::tcgetattr(FSocket, &mode) == 0) {
            ::cfmakeraw(&mode);
            ::tcsetattr(FSocket, TCSANOW, &mode);
        }
        winsize window {};
        if (::ioctl(FSocket, TIOCGWINSZ, &window) == 0 && window.ws_col > 0 && window.ws_row > 0) {
            // Floors of 20 columns and 5 lines, the same as for Telnet window sizes.
            FWindow.Width = std::max<int>(20, window.ws_col);
            FWindow.Height = std::max<int>(5, window.ws_row);
        }
    }
    FLogin = login;
    FRecorder.AddLogin(login);
    // No password is asked here, but FinishLogin still rejects a wrong user name.
    FinishLogin();
}

ssize_t SimSession::ReadInput(char* buffer, size_t size)
{
    // recv for the socket; read for stdio, which may be a pipe or a terminal.
    return FTelnetFraming ? ::recv(FSocket, buffer, size, 0) : ::read(FSocket, buffer, size);
}

void SimSession::Run()
{
    if (FTelnetFraming)
        StartTelnet();
    else
        StartLoggedIn(FStdioLogin);
    char buffer[4096];
    while (!FAborted && FSocket >= 0) {
        int wait = kIdlePollMs;
        // With a display open, the wait shrinks to the time left until the next redraw, clamped to
        // 0 to 100 ms.
        if (FView) {
            const auto untilDraw = std::chrono::duration_cast<std::chrono::milliseconds>(FNextDraw - Clock::now());
            wait = static_cast<int>(std::clamp<long long>(untilDraw.count(), 0, kIdlePollMs));
        }
        pollfd waiting { FSocket, POLLIN, 0 };
        const int ready = ::poll(&waiting, 1, wait);
        // EINTR goes round again; any other poll error ends the session.
        if (ready < 0 && errno != EINTR)
            break;
        if (ready > 0) {
            const ssize_t received = ReadInput(buffer, sizeof buffer);
            if (received < 0 && errno == EINTR)
                continue;
            // Zero means the peer closed. Read errors other than EINTR also end the session.
            if (received <= 0)
                break;
            if (FTelnetFraming)
                telnet_recv(FTelnet, buffer, static_cast<size_t>(received));
            else
                Receive(buffer, static_cast<size_t>(received));
        }
        // Once a display has started the clock, this is checked every round, whether or not input
        // came. From its second on, the Drop fault ends the connection like a hang-up.
        if (FClockStart && DueFault(SimFaultKind::Drop, DisplaySecond(), false))
            break;
        // FSocket may already be -1 after handling input, for example after a quit or a failed
        // write.
        if (FView && FSocket >= 0 && Clock::now() >= FNextDraw)
            Tick();
    }
    Close();
    FFinished = true;
}

void SimSession::OnTelnetEvent(telnet_t* /*telnet*/, telnet_event_t* event, void* self)
{
    static_cast<SimSession*>(self)->HandleEvent(event);
}

void SimSession::HandleEvent(telnet_event_t* event)
{
    switch (event->type) {
    case TELNET_EV_DATA:
        Receive(event->data.buffer, event->data.size);
        break;
    case TELNET_EV_SEND:
        WriteRaw(event->data.buffer, event->data.size);
        break;
    case TELNET_EV_WILL:
        // Asks for the terminal type as soon as the client agrees to send it.
        if (event->neg.telopt == TELNET_TELOPT_TTYPE)
            telnet_ttype_send(FTelnet);
        break;
    case TELNET_EV_SUBNEGOTIATION:
        // NAWS sends width and height as two big-endian 16-bit numbers: the bytes 0 80 0 24 give
        // 80 by 24. Payloads of any other size are ignored.
        if (event->sub.telopt == TELNET_TELOPT_NAWS && event->sub.size == 4) {
            const auto* size = reinterpret_cast<const unsigned char*>(event->sub.buffer);
            FWindow.Width = std::max(20, size[0] * 256 + size[1]);
            FWindow.Height = std::max(5, size[2] * 256 + size[3]);
        }
        break;
    case TELNET_EV_TTYPE:
        if (event->ttype.cmd == TELNET_TTYPE_IS)
            FRecorder.AddTerminalType(QString::fromLatin1(event->ttype.name));
        break;
    default:
        break;
    }
}

void SimSession::WriteRaw(const char* data, size_t size)
{
    // Loops over partial writes. MSG_NOSIGNAL keeps a closed peer from raising SIGPIPE. A failed
    // or zero-byte write closes the session.
    while (size > 0 && FSocket >= 0) {
        const ssize_t sent = FTelnetFraming ? ::send(FOutput, data, size, MSG_NOSIGNAL) : ::write(FOutput, data, size);
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent <= 0) {
            Close();
            break;
        }
        data += sent;
        size -= static_cast<size_t>(sent);
    }
}

void SimSession::Write(const QByteArray& bytes)
{
    if (FSocket < 0)
        return;
    // Telnet output goes through libtelnet, so byte 255 is escaped. libtelnet hands the result
    // back through the SEND event to WriteRaw.
    if (FTelnetFraming)
        telnet_send(FTelnet, bytes.constData(), static_cast<size_t>(bytes.size()));
    else
        WriteRaw(bytes.constData(), static_cast<size_t>(bytes.size()));
}

void SimSession::Write(const QString& text)
{
    // Text is sent as CP1250 bytes.
    Write(ToCp1250(text));
}

void SimSession::Receive(const char* data, size_t size)
{
    for (size_t i = 0; i < size && FSocket >= 0; ++i) {
        const char c = data[i];
        // Enter arrives as CR LF or CR NUL. A LF or NUL right after a CR is dropped so one Enter
        // gives one line. A lone LF still counts as Enter.
        const bool afterCr = FLastWasCr;
        FLastWasCr = c == '\r';
        if (afterCr && (c == '\n' || c == '\0'))
            continue;
        // The stage is checked for each byte, because an earlier line in the same buffer may have
        // opened a display.
        if (FStage == Stage::Display)
            PressKey(c);
        else
            TypeChar(c);
    }
}

void SimSession::TypeChar(char c)
{
    if (c == '\r' || c == '\n') {
        LineEntered();
        return;
    }
    // Everything is echoed except the password, unless the scenario asks for password echo.
    const bool echo = FStage != Stage::Password || FScenario.EchoPassword;
    if (c == 0x7f || c == 0x08) {
        if (!FLine.isEmpty()) {
            FLine.chop(1);
            if (echo)
                Write(QByteArray("\b \b"));
        }
        return;
    }
    // Other control characters are dropped.
    if (static_cast<unsigned char>(c) < 0x20)
        return;
    // The line is kept as raw bytes and decoded from CP1250 when it ends.
    FLine += c;
    if (echo)
        Write(QByteArray(1, c));
}

void SimSession::LineEntered()
{
    const QString line = FromCp1250(FLine);
    FLine.clear();
    switch (FStage) {
    case Stage::Login:
        // Any name moves on to the password. The user name is checked only after the password, so
        // a wrong name and a wrong password get the same reply.
        FLogin = line;
        FRecorder.AddLogin(line);
        FStage = Stage::Password;
        Write(QStringLiteral("\r\nPassword: "));
        break;
    case Stage::Password:
        Write(QStringLiteral("\r\n"));
        // The password is compared with the whole line. FinishLogin then checks the name part of
        // the log-in.
        if (line == FScenario.Password)
            FinishLogin();
        else
            FailLogin();
        break;
    case Stage::Command: {
        Write(QStringLiteral("\r\n"));
        // Blank lines are still executed but not recorded.
        if (!line.trimmed().isEmpty())
            FRecorder.AddInput(line);
        const SimCommandResult result = FConsole.Execute(line);
        // A quit result ends the connection here, with no prompt.
        if (result.Quit) {
            Write(QStringLiteral("interrupted\r\n"));
            Close();
            return;
        }
        for (const QString& output : result.Output)
            Write(output + QStringLiteral("\r\n"));
        // A display takes the place of the prompt; PressKey writes the prompt when the display is
        // quit.
        if (result.Display)
            OpenDisplay(*result.Display);
        else
            Write(FConsole.Prompt(FUser));
        break;
    }
    case Stage::Display:
        // No byte reaches this case, because Receive sends display-stage bytes to PressKey.
        break;
    }
}

void SimSession::FinishLogin()
{
    // Text after the first '+' is a terminal suffix: "admin+c" logs in as admin without colours.
    const qsizetype plus = FLogin.indexOf('+');
    FUser = plus < 0 ? FLogin : FLogin.left(plus);
    // Uses the window size known at this moment. Later NAWS updates change FWindow only, not
    // FTerminal.
    FTerminal = FWindow.WithLoginSuffix(plus < 0 ? QString() : FLogin.mid(plus + 1));
    if (FUser != FScenario.Login) {
        FailLogin();
        return;
    }
    FStage = Stage::Command;
    Write(QStringLiteral("\r\n\r\n  RouterOS console (simulated), identity %1\r\n\r\n").arg(FScenario.Identity)
          + FConsole.Prompt(FUser));
}

void SimSession::FailLogin()
{
    Write(QStringLiteral("Login failed, incorrect username or password\r\n\r\n"));
    // Failures add up over the connection. Once the count reaches LoginAttempts, the connection
    // closes instead of prompting again.
    if (++FFailedLogins >= FScenario.LoginAttempts) {
        Close();
        return;
    }
    FStage = Stage::Login;
    Write(QStringLiteral("Login: "));
}

void SimSession::PressKey(char key)
{
    // Blanks and control bytes, Enter included, are ignored in a display.
    if (static_cast<unsigned char>(key) <= ' ')
        return;
    FRecorder.AddInput(QString(QLatin1Char(key)));
    if (key == 'q' || key == 'Q') {
        FView.reset();
        FStage = Stage::Command;
        Write(QStringLiteral("\r\n") + FConsole.Prompt(FUser));
        return;
    }
    // The scan display reacts only to quit. The snooper views switch among themselves with s, n
    // and f; other keys keep the view.
    if (*FView == SimView::Scan)
        return;
    const SimView next = key == 's' ? SimView::Stations : key == 'n' ? SimView::Networks
                       : key == 'f'                     ? SimView::Frequencies
                                                        : *FView;
    // A view switch redraws with a full clear, since the column layout changes.
    if (next != *FView) {
        FView = next;
        Redraw(true);
    }
}

void SimSession::OpenDisplay(SimView view)
{
    // The clock is set only on the first display, so fault seconds keep counting across later
    // displays on this connection.
    if (!FClockStart)
        FClockStart = Clock::now();
    // Each newly opened display gathers its rows afresh.
    FSeen.clear();
    FView = view;
    FStage = Stage::Display;
    Redraw(true);
    // The first timed redraw comes one refresh period after the opening draw.
    FNextDraw = Clock::now() + std::chrono::milliseconds(FScenario.RefreshMs);
}

double SimSession::DisplaySecond() const
{
    return std::chrono::duration<double>(Clock::now() - *FClockStart).count();
}

void SimSession::Tick()
{
    const auto period = std::chrono::milliseconds(FScenario.RefreshMs);
    // Normally this steps a whole period from the planned time, keeping the rhythm. With a 1000 ms
    // refresh planned at 5 s, the next is 6 s. If the loop fell further behind, the next draw is
    // due at once.
    FNextDraw = std::max(FNextDraw + period, Clock::now());
    // A stall stays due from its second on, so the display stops refreshing while the connection
    // stays open.
    if (DueFault(SimFaultKind::Stall, DisplaySecond(), false))
        return;
    Redraw(false);
}

const SimFault* SimSession::DueFault(SimFaultKind kind, double second, bool once)
{
    for (size_t i = 0; i < FScenario.Faults.size(); ++i) {
        const SimFault& fault = FScenario.Faults[i];
        // Faults are searched in scenario order and the first match is returned. With once, a
        // fault fires a single time, tracked by its index in FFiredFaults. Without once, it stays
        // due from its At second onward.
        if (fault.Kind != kind || fault.At > second || (once && FFiredFaults.count(i)))
            continue;
        // Empty faults are due only inside their span, from At up to but not including Until.
        if (kind == SimFaultKind::Empty && second >= fault.Until)
            continue;
        if (once)
            FFiredFaults.insert(i);
        return &fault;
    }
    return nullptr;
}

std::vector<SimRow> SimSession::VisibleRows(double second)
{
    // A placed transmitter is heard while the car is close enough and the
    // antenna points near enough at it.
    const bool anyPlaced = std::any_of(FScenario.Devices.begin(), FScenario.Devices.end(),
        [](const SimDevice& device) { return device.Placed; });
    // The state file is read only when some device is placed and a file is named. Without an
    // antenna, each placed device gets a level below sensitivity and stays unheard.
    const std::optional<SimAntenna> antenna = anyPlaced && !FScenario.Instruments.isEmpty()
        ? SimRadioPath::ReadAntenna(FScenario.Instruments)
        : std::nullopt;
    std::vector<SimRow> rows;
    std::vector<std::pair<const SimDevice*, int>> placedLevels;
    for (const SimDevice& device : FScenario.Devices) {
        bool heard = device.HeardAt(second);
        if (device.Placed) {
            const int level = antenna ? FRadioPath.Level(device, *antenna) : SimRadioPath::kSensitivity - 1;
            heard = heard && level >= SimRadioPath::kSensitivity;
            placedLevels.emplace_back(&device, level);
        }
        // FSeen keeps devices in the order first heard in this display. It also keeps them after
        // they fade, so they stay listed as rows no longer heard.
        if (heard && std::find(FSeen.begin(), FSeen.end(), &device) == FSeen.end())
            FSeen.push_back(&device);
    }
    for (const SimDevice* device : FSeen) {
        // Stations never show in the scan display, though they still enter FSeen.
        if (*FView == SimView::Scan && !device->AccessPoint)
            continue;
        if (device->Placed) {
            const auto placed = std::find_if(placedLevels.begin(), placedLevels.end(),
                [device](const auto& entry) { return entry.first == device; });
            // The first loop gave each placed device a level, looked up here. The shown level is
            // at least the sensitivity, and SNR is worked from it and the noise: -100 over -105
            // gives 5.
            const int level = placed->second;
            const bool heard = device->HeardAt(second) && level >= SimRadioPath::kSensitivity;
            const int shown = std::max(level, SimRadioPath::kSensitivity);
            rows.push_back({ device, heard, shown, shown - device->Noise });
            continue;
        }
        // An unplaced device uses its own per-second signal and SNR lists.
        rows.push_back({ device, device->HeardAt(second), device->SignalAt(second), device->SnrAt(second) });
    }
    return rows;
}

void SimSession::Redraw(bool firstDraw)
{
    const double second = DisplaySecond();
    const std::vector<SimRow> rows = VisibleRows(second);
    // Garbage fires once, written just before the screen it comes with.
    if (DueFault(SimFaultKind::Garbage, second, true))
        Write(Garbage(second));
    QString oversized;
    if (const SimFault* longLine = DueFault(SimFaultKind::LongLine, second, true))
        oversized = QStringLiteral("A       00:0C:42:FF:FF:FF ") + QString(longLine->Length, QChar('x'));
    QStringList head;
    QStringList body;
    // Inside an empty span, the head and body are left out and the oversized line is dropped, so
    // only the footer is drawn.
    if (!DueFault(SimFaultKind::Empty, second, false)) {
        head = SimScreens::Head(*FView, FScenario.Layout);
        body = SimScreens::Rows(*FView, FScenario.Layout, rows);
    } else {
        oversized.clear();
    }
    Write(SimScreens::Draw(head, body, SimScreens::Footer(*FView), FTerminal, firstDraw, oversized));
}

// Printable text mixed with control characters, stray escape sequences and
// bytes of the upper half (never 255, which Telnet itself would double).
QByteArray SimSession::Garbage(double second) const
{
    // Seeded from the display second in milliseconds, so the same second always gives the same
    // bytes.
    std::minstd_rand random(static_cast<unsigned>(second * 1000) + 1);
    std::uniform_int_distribution<int> kind(0, 9);
    std::uniform_int_distribution<int> printable(0x20, 0x7e);
    std::uniform_int_distribution<int> control(0, 0x1f);
    std::uniform_int_distribution<int> high(0x80, 0xfe);
    QByteArray bytes;
    // The escape-sequence pick adds several bytes at once, so the result can run a little past
    // kGarbageBytes.
    while (bytes.size() < kGarbageBytes) {
        const int pick = kind(random);
        // Seven picks in ten give a printable byte, one a control byte, one a high byte, and one a
        // stray ESC [ with a number from 0 to 31 and a printable final character.
        if (pick < 7)
            bytes += static_cast<char>(printable(random));
        else if (pick == 7)
            bytes += static_cast<char>(control(random));
        else if (pick == 8)
            bytes += static_cast<char>(high(random));
        else
            bytes += "\x1b[" + QByteArray::number(control(random)) + static_cast<char>(printable(random));
    }
    return bytes;
}
