/*
 * Tests drive a TCmd interpreter process: build it for the user's shell or a given program, send
 * commands, and read the log of its output. After each command the log ends with a prompt made of
 * the working folder and ">". The tests call ClearLog before a command so that DoCmd's returned
 * text holds only that command's output and the next prompt. They also cover waiting for any text
 * with a timeout, a form feed dropping earlier log, quoting of working folder paths, ending the
 * process on destruction, and the exception thrown when the program cannot start.
 */
#include "core/TCmd.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {
const QString kShell = QStringLiteral("/bin/sh");
}

TEST(TCmd, RunsCommandsAndWaitsForThePrompt)
{
    // Construction already waits for the first prompt, so the log ends with ">" before any command
    // is sent.
    TCmd cmd; // the user's shell
    EXPECT_TRUE(cmd.CmdOutputLog().endsWith(">\n")) << cmd.CmdOutputLog().toStdString();
    cmd.ClearLog();
    // Standard output and standard error land in the same log. The returned text equals the whole
    // log because the log was cleared just before.
    const QString log = cmd.DoCmd(QStringLiteral("echo ahoj; echo chyba 1>&2"));
    EXPECT_EQ(log, cmd.CmdOutputLog());
    EXPECT_TRUE(log.contains(QStringLiteral("ahoj\n"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("chyba\n"))) << log.toStdString();
    EXPECT_TRUE(log.endsWith(QDir::currentPath() + ">\n")) << log.toStdString();

    // UTF-8 both ways.
    cmd.ClearLog();
    EXPECT_TRUE(cmd.DoCmd(QStringLiteral("echo 'Příliš žluťoučký kůň'"))
                    .startsWith(QStringLiteral("Příliš žluťoučký kůň\n")));
}

TEST(TCmd, AnEarlierPromptDoesNotEndTheNextWait)
{
    TCmd cmd(kShell);
    cmd.DoCmd(QStringLiteral("echo first"));
    ASSERT_TRUE(cmd.CmdOutput().contains('>'));
    cmd.ClearLog();
    // The '>' from the previous prompt was cleared, so the wait must see a new '>' after "second".
    // That is why the log begins with "second".
    const QString log = cmd.DoCmdEx(QStringLiteral("sleep 0.3; echo second"), QStringLiteral(">"), 3000);
    EXPECT_TRUE(log.startsWith(QStringLiteral("second\n"))) << log.toStdString();
    EXPECT_TRUE(log.endsWith(QStringLiteral(">\n"))) << log.toStdString();
}

TEST(TCmd, WaitsForAnyTextOrGivesUp)
{
    TCmd cmd(kShell);
    cmd.ClearLog();
    cmd.Send(QStringLiteral("echo x"));
    // An empty text to wait for returns true as soon as any output arrives within 2000 ms.
    EXPECT_TRUE(cmd.ReadResponseUntil(QString(), 2000));
    EXPECT_FALSE(cmd.CmdOutputLog().isEmpty());
    // Drains the prompt, so ReadResponse then finds nothing new within 50 ms and returns false.
    cmd.ReadResponseUntil(QStringLiteral(">"), 1000);
    EXPECT_FALSE(cmd.ReadResponse(50));
    EXPECT_FALSE(cmd.ReadResponseUntil(QStringLiteral("never"), 200));
}

TEST(TCmd, FormFeedCutsTheLog)
{
    TCmd cmd(kShell);
    cmd.ClearLog();
    cmd.DoCmd(QStringLiteral("echo before"));
    // Words no working folder's path holds: the prompt shows the path.
    const QString log = cmd.DoCmd(QStringLiteral("printf 'stale-output\\fnew\\n'"));
    EXPECT_TRUE(log.startsWith(QStringLiteral("new\n"))) << log.toStdString();
    EXPECT_TRUE(log.endsWith(QStringLiteral(">\n"))) << log.toStdString();
    EXPECT_FALSE(log.contains(QStringLiteral("stale-output")));
    EXPECT_FALSE(log.contains(QStringLiteral("before")));
}

TEST(TCmd, WorkingFolderPathCannotInjectCommands)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    // The name holds a space, both quotes, a semicolon, $( ) and backticks. If the path reached
    // the shell unquoted, one of the touch commands would create a file.
    const QString name = QStringLiteral("a b'c\"; touch pwned; $(touch pwned2) `touch pwned3`");
    const QString folder = root.filePath(name);
    ASSERT_TRUE(QDir().mkpath(folder));

    TCmd cmd(kShell);
    cmd.SetWorkingDirectory(folder);
    cmd.ClearLog();
    const QString log = cmd.DoCmd(QStringLiteral("pwd"));
    EXPECT_TRUE(log.startsWith(folder + "\n")) << log.toStdString();
    EXPECT_TRUE(log.endsWith(folder + ">\n")) << log.toStdString();
    // Checks every folder a stray touch could have written to: the temporary root, the test's
    // current folder and the new folder itself.
    for (const char* trap : { "pwned", "pwned2", "pwned3" }) {
        EXPECT_FALSE(QFile::exists(root.filePath(trap)));
        EXPECT_FALSE(QFile::exists(QDir::current().filePath(trap)));
        EXPECT_FALSE(QFile::exists(QDir(folder).filePath(trap)));
    }

    // A path beginning with "-" is a path, not an option.
    ASSERT_TRUE(QDir(root.path()).mkdir(QStringLiteral("-P")));
    cmd.SetWorkingDirectory(root.path());
    // The relative name is resolved against the previous working folder, giving root/-P. It must
    // not be read as a cd option.
    cmd.SetWorkingDirectory(QStringLiteral("-P"));
    cmd.ClearLog();
    EXPECT_TRUE(cmd.DoCmd(QStringLiteral("pwd")).startsWith(root.filePath(QStringLiteral("-P")) + "\n"));
}

TEST(TCmd, EndsTheInterpreterWhenDestroyed)
{
    qint64 pid = 0;
    {
        TCmd cmd(kShell);
        cmd.ClearLog();
        // $$ prints the shell's process id on the first output line. kill with signal 0 only
        // checks that the process exists.
        pid = cmd.DoCmd(QStringLiteral("echo $$")).section('\n', 0, 0).toLongLong();
        ASSERT_GT(pid, 0);
        EXPECT_EQ(::kill(static_cast<pid_t>(pid), 0), 0);
    }
    // Once the TCmd has gone out of scope, the same id no longer names a live process.
    EXPECT_NE(::kill(static_cast<pid_t>(pid), 0), 0);
}

TEST(TCmd, MissingInterpreterIsAnError)
{
    try {
        TCmd cmd(QStringLiteral("/nonexistent/shell"));
        FAIL() << "started";
    } catch (const std::runtime_error& error) {
        // The message text is matched exactly, spacing and error id included.
        EXPECT_STREQ(error.what(), "Can not create the CMD process! - [error_id = 2 ]");
    }
}
