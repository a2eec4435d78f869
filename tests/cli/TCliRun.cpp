/*
 * TCliHome prepares a program folder with a settings file and the English language file. It runs
 * the binary named by SKARVO_CLI against that folder with --home and captures the exit status and
 * both output streams. ScanFile builds the CSV scan files that the tests import.
 */
#include "TCliRun.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

TCliHome::TCliHome(const QString& settings)
{
    // The settings text follows a [parametry] header, so plain key=value lines land in that
    // section.
    WriteFile(QStringLiteral("nastaveni.ini"), (QStringLiteral("[parametry]\n") + settings).toUtf8());
    QDir(Path()).mkpath(QStringLiteral("lng"));
    EXPECT_TRUE(QFile::copy(QStringLiteral(SKARVO_ENGLISH_LNG), FilePath(QStringLiteral("lng/English.lng"))));
}

void TCliHome::WriteFile(const QString& name, const QByteArray& bytes) const
{
    QFile file(FilePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << name.toStdString();
    file.write(bytes);
}

TCliResult TCliHome::Run(const QStringList& arguments, const QString& locale) const
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Variables that would outrank LANG or name another folder are removed, so only the locale
    // argument and --home decide.
    for (const char* variable : { "SKARVO_HOME", "LC_ALL", "LC_MESSAGES", "LANGUAGE" })
        environment.remove(QString::fromLatin1(variable));
    environment.insert(QStringLiteral("LANG"), locale);
    process.setProcessEnvironment(environment);
    process.start(
        qEnvironmentVariable("SKARVO_CLI"), QStringList { QStringLiteral("--home"), Path() } + arguments);
    TCliResult result;
    // A run taking over a minute is killed, recorded as a failure, and returned with default
    // fields.
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        ADD_FAILURE() << "skarvo-cli did not end: " << arguments.join(' ').toStdString();
        return result;
    }
    // A crash reports -1 instead of an exit code.
    result.Status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.Out = process.readAllStandardOutput();
    result.Err = process.readAllStandardError();
    return result;
}

QByteArray ScanFile(const QList<std::pair<QString, QString>>& devices)
{
    QString text = QStringLiteral("MAC;SSID;FREQ;LONGITUDE;LATITUDE;OWNER\n");
    int step = 0;
    // The step counter gives each row its coordinates: the first row gets 14.100;50.100, the
    // second 14.101;50.101, and each row has frequency 5500 and an empty OWNER.
    for (const auto& [mac, ssid] : devices)
        text += QStringLiteral("%1;%2;5500;14.%3;50.%3;\n").arg(mac, ssid).arg(100 + step++);
    return text.toUtf8();
}
