/*
 * Moves a TDbInfo to and from the "db" section of an ini file, one key per field, and checks a
 * main copy's file name before it is joined to a folder. ReadDbInfoFile and WriteDbInfoFile use
 * the same key names, so a file written by one reads back field for field in the other. Dates and
 * times pass through the system date and long time text forms in both directions.
 */
#include "database/DbInfoFile.h"

#include "core/SystemDateTime.h"
#include "settings/TIniFile.h"

namespace {

const QString kSection = QStringLiteral("db");

} // namespace

TDbInfo ReadDbInfoFile(const QString& path)
{
    const TIniFile ini = TIniFile::FromFile(path);
    TDbInfo info;
    // A missing key keeps the struct's default: -1 for both versions, empty texts, and true for
    // in_upgrade, so a file without that key reads as locked.
    info.Db_Prog_Verze = ini.ReadInteger(kSection, QStringLiteral("prog_ver"), -1);
    info.Db_Import_Verze = ini.ReadInteger(kSection, QStringLiteral("import_ver"), -1);
    info.Last_Import_Date = ParseSystemDate(ini.ReadString(kSection, QStringLiteral("import_date"), QString()));
    info.Last_Import_Time = ParseSystemLongTime(ini.ReadString(kSection, QStringLiteral("import_time"), QString()));
    info.UpgradeDate = ParseSystemDate(ini.ReadString(kSection, QStringLiteral("upgrade_date"), QString()));
    info.UpgradeTime = ParseSystemLongTime(ini.ReadString(kSection, QStringLiteral("upgrade_time"), QString()));
    info.Db_FileName = ini.ReadString(kSection, QStringLiteral("db_filename"), QString());
    info.Last_Import_User = ini.ReadString(kSection, QStringLiteral("import_user"), QString());
    info.Last_Import_IP = ini.ReadString(kSection, QStringLiteral("import_ip"), QString());
    info.Last_Import_Pc_Name = ini.ReadString(kSection, QStringLiteral("import_pc_name"), QString());
    info.In_Upgrade = ini.ReadBool(kSection, QStringLiteral("in_upgrade"), true);
    info.LockOwner = ini.ReadString(kSection, QStringLiteral("lock_owner"), QString());
    return info;
}

bool WriteDbInfoFile(const QString& path, const TDbInfo& info)
{
    // The ini starts empty and every field is written below, so each save carries all twelve keys,
    // changed or not.
    TIniFile ini;
    ini.WriteInteger(kSection, QStringLiteral("prog_ver"), info.Db_Prog_Verze);
    ini.WriteInteger(kSection, QStringLiteral("import_ver"), info.Db_Import_Verze);
    ini.WriteString(kSection, QStringLiteral("import_date"), SystemDateText(info.Last_Import_Date));
    ini.WriteString(kSection, QStringLiteral("import_time"), SystemLongTimeText(info.Last_Import_Time));
    ini.WriteString(kSection, QStringLiteral("upgrade_date"), SystemDateText(info.UpgradeDate));
    ini.WriteString(kSection, QStringLiteral("upgrade_time"), SystemLongTimeText(info.UpgradeTime));
    ini.WriteString(kSection, QStringLiteral("db_filename"), info.Db_FileName);
    ini.WriteString(kSection, QStringLiteral("import_user"), info.Last_Import_User);
    ini.WriteString(kSection, QStringLiteral("import_ip"), info.Last_Import_IP);
    ini.WriteString(kSection, QStringLiteral("import_pc_name"), info.Last_Import_Pc_Name);
    ini.WriteBool(kSection, QStringLiteral("in_upgrade"), info.In_Upgrade);
    ini.WriteString(kSection, QStringLiteral("lock_owner"), info.LockOwner);
    // The save's result is returned as it is; nothing is retried.
    return ini.SaveToFile(path);
}

bool IsBareFileName(const QString& name)
{
    // "." and ".." name folders, not files, so joining either to a folder would point at a folder.
    if (name.isEmpty() || name == QStringLiteral(".") || name == QStringLiteral(".."))
        return false;
    // White space at either end is refused rather than trimmed: " main.fdb" gives false, so a
    // stored name is always exactly the file's name.
    if (name != name.trimmed())
        return false;
    // A slash, backslash or colon would bring a folder or drive part in: "sub/x.fdb" and "C:x.fdb"
    // both give false. Code points below 0x20 are control characters.
    for (const QChar c : name)
        if (c == u'/' || c == u'\\' || c == u':' || c.unicode() < 0x20)
            return false;
    return true;
}
