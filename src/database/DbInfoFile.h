#pragma once

#include <QDateTime>
#include <QString>
#include <cstdint>

// What "db-info.ini" of a main folder (section "db") says of the main copy,
// and the local database's own values in the same form.
struct TDbInfo
{
    int Db_Prog_Verze = -1;
    int Db_Import_Verze = -1;
    QDate Last_Import_Date;
    QTime Last_Import_Time;
    QDate UpgradeDate;
    QTime UpgradeTime;
    QString Last_Import_User;
    QString Last_Import_IP;
    QString Last_Import_Pc_Name;
    QString Db_FileName;
    // The lock: a station works on the main copy. A file without the key is locked.
    bool In_Upgrade = true;
    // Who holds the lock (a token of the station that took it); empty in
    // files of older installations.
    QString LockOwner;
};

// A missing or unreadable file gives the defaults (locked, no file name).
TDbInfo ReadDbInfoFile(const QString& path);
// Writes every key; false when the file cannot be written.
bool WriteDbInfoFile(const QString& path, const TDbInfo& info);

// The main copy's name is joined to folders: only a plain file name is taken
// (no folder part, no "." or "..", nothing the file system would read as a
// path).
bool IsBareFileName(const QString& name);
