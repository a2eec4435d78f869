#pragma once

#include <QByteArray>
#include <QString>

// One pseudo-terminal: the simulator holds the master side, a program under
// test opens the slave path as its serial port. Raw mode, so bytes pass
// unchanged and nothing is echoed.
class TPseudoTerminal
{
public:
    // Throws std::runtime_error when no pseudo-terminal can be made.
    TPseudoTerminal();
    ~TPseudoTerminal();
    TPseudoTerminal(const TPseudoTerminal&) = delete;
    TPseudoTerminal& operator=(const TPseudoTerminal&) = delete;

    QString SlavePath() const { return FSlavePath; }
    // -1 once hung up.
    int MasterFd() const { return FMaster; }

    // Whether a program has the slave side open.
    bool SlaveOpen() const;
    // Sends bytes to the program; dropped, as on a serial line, while no
    // program listens or its input is full.
    void Write(const QByteArray& bytes);
    // What the program has written since the last call.
    QByteArray ReadAvailable();
    // Closes the master side: the program's port fails under it.
    void HangUp();

    // A symlink at linkPath pointing to the slave path (an existing symlink
    // there is replaced); removed again with the terminal. False on failure.
    bool MakeLink(const QString& linkPath);

private:
    int FMaster = -1;
    int FHeldSlave = -1;
    QString FSlavePath;
    QString FLinkPath;
};
