#pragma once

#include <QByteArray>
#include <QJsonDocument>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// What one run of skarvo-cli gave.
struct TCliResult
{
    int Status = -1;
    QByteArray Out;
    QByteArray Err;
    // stdout read by a JSON parser; null when it is no JSON.
    QJsonDocument Json() const { return QJsonDocument::fromJson(Out); }
};

// A program folder of its own for skarvo-cli runs, with the settings the
// test writes into its nastaveni.ini and, as an installed program's folder
// has, the shipped English language file.
class TCliHome
{
public:
    explicit TCliHome(const QString& settings = QString());
    QString Path() const { return FDir.path(); }
    QString FilePath(const QString& name) const { return FDir.filePath(name); }
    void WriteFile(const QString& name, const QByteArray& bytes) const;
    // skarvo-cli --home <folder> arguments..., waited for (a run that does
    // not end within a minute fails the test and is killed), by a user of
    // that locale (LANG; LC_ALL, LC_MESSAGES and LANGUAGE unset).
    TCliResult Run(const QStringList& arguments, const QString& locale = QStringLiteral("en_US.UTF-8")) const;

private:
    QTemporaryDir FDir;
};

// A scan file in the header-driven layout with devices of those MACs and SSIDs.
QByteArray ScanFile(const QList<std::pair<QString, QString>>& devices);
