/*
 * Converts scanner profiles to and from their "*.mik" file text and does the folder work around
 * them. MikDevFromText takes the first eight lines as the profile's values and looks for the named
 * "link=" and "ssh-key=" lines only after them. MikDevToText rewrites those eight lines inside the
 * file's existing text, so every other line survives a save. LoadMikDevFolder and SaveMikDevFile
 * apply these two to the files of a folder, and NewMikDevFileName picks a "device_N.mik" name that
 * clashes with no file and no listed profile.
 */
#include "MikDevFiles.h"

#include "core/TextFiles.h"
#include "core/TextLines.h"
#include "core/ErrorLog.h"
#include "core/ProgramFolder.h"
#include "core/ValueText.h"

#include <QDir>
#include <QFileInfo>
#include <exception>

namespace {

// Named lines after the eight values; the other extra lines are left as they are.
const QString kLinkKey = QStringLiteral("link=");
const QString kKeyFileKey = QStringLiteral("ssh-key=");
const QString kSshValue = QStringLiteral("ssh");
const QString kTelnetValue = QStringLiteral("telnet");

// The search starts after the value lines, so a value such as a password that begins with "link="
// is never taken for a named line; the first match wins.
qsizetype FindNamedLine(const QStringList& lines, const QString& key)
{
    for (qsizetype i = kMikDevValueLines; i < lines.size(); ++i)
        if (lines[i].startsWith(key))
            return i;
    return -1;
}

QString NamedValue(const QStringList& lines, const QString& key)
{
    const qsizetype index = FindNamedLine(lines, key);
    // The key is cut off and blanks trimmed: "ssh-key= id.pem " gives "id.pem"; a missing line
    // gives an empty text.
    return index < 0 ? QString() : lines[index].mid(key.size()).trimmed();
}

// An existing line is changed where it stands; a missing one is added when asked.
void SetNamedValue(QStringList& lines, const QString& key, const QString& value, bool addWhenMissing)
{
    const qsizetype index = FindNamedLine(lines, key);
    if (index >= 0)
        lines[index] = key + value;
    else if (addWhenMissing)
        lines.append(key + value);
}

} // namespace

QString MikDevFolder()
{
    return ProgramPath("devices/");
}

std::optional<TMikDev> MikDevFromText(const QString& fileName, const QString& text)
{
    const QStringList lines = SplitTextLines(text);
    if (lines.size() < kMikDevValueLines)
        return std::nullopt;
    // Only exactly "1" turns the check on; "true" or " 1" leave it off.
    TMikDev profile(fileName, lines[0], lines[1], lines[2], lines[3], lines[4], lines[5], lines[6], lines[7] == "1");
    // Any other value, or no link line, leaves the Telnet default.
    if (NamedValue(lines, kLinkKey).compare(kSshValue, Qt::CaseInsensitive) == 0)
        profile.LinkKind = TConsoleLinkKind::Ssh;
    profile.KeyFile = NamedValue(lines, kKeyFileKey);
    return profile;
}

QString MikDevToText(const TMikDev& profile, const QString& existingText)
{
    QStringList lines = SplitTextLines(existingText);
    // Padding makes a new file eleven lines long before any named line is added: an empty text
    // with an SSH profile and key "k" ends as eight values, three empty lines, "link=ssh" and
    // "ssh-key=k".
    while (lines.size() < kMikDevMinimumLines)
        lines.append(QString());
    const QStringList values { profile.Name,          profile.IP,      profile.Port,
                               profile.Login,         profile.Pass,    profile.InterfaceName,
                               profile.Country,       BoolToText(profile.CheckBandFreq) };
    for (int i = 0; i < kMikDevValueLines; ++i)
        lines[i] = values[i];
    // A Telnet profile's file stays as it always was.
    const bool ssh = profile.LinkKind == TConsoleLinkKind::Ssh;
    // For Telnet an existing link line becomes "link=telnet", but a missing one is not added.
    SetNamedValue(lines, kLinkKey, ssh ? kSshValue : kTelnetValue, ssh);
    // An empty key file empties the value of an existing line but does not remove the line.
    SetNamedValue(lines, kKeyFileKey, profile.KeyFile, !profile.KeyFile.isEmpty());
    return JoinTextLines(lines);
}

TMikDevList LoadMikDevFolder(const QString& folder)
{
    QDir dir(folder);
    // Creates the folder when missing, so a first start finds an empty list rather than no folder.
    dir.mkpath(".");
    TMikDevList profiles;
    const QStringList names
        = dir.entryList({ "*.mik" }, QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QString& name : names) {
        std::optional<TMikDev> profile = MikDevFromText(name, ReadUtf8TextFile(dir.filePath(name)));
        if (profile) {
            profiles.append(*profile);
            continue;
        }
        // A failing log write is caught here so the remaining files still load.
        try {
            WriteErrorLog(QStringLiteral("Soubor zařízení \"%1\" má méně než %2 řádků, nebyl načten.")
                              .arg(name)
                              .arg(kMikDevValueLines));
        } catch (const std::exception&) {
            // A log that cannot be written must not stop the start-up.
        }
    }
    return profiles;
}

bool SaveMikDevFile(const QString& folder, const TMikDev& profile)
{
    // A profile with no file name is not written and reports failure.
    if (profile.FileName.isEmpty())
        return false;
    const QString path = QDir(folder).filePath(profile.FileName);
    // The current file is read first so that its extra lines are carried into the new text.
    return WriteUtf8TextFile(path, MikDevToText(profile, ReadUtf8TextFile(path)), TFileAccess::OwnerOnly);
}

QString NewMikDevFileName(const QString& folder, const TMikDevList& profiles)
{
    const QDir dir(folder);
    // The loop ends, since only finitely many names are in use: with "device_0.mik" on disk and
    // "device_1.mik" in the list, it returns "device_2.mik".
    for (int n = 0;; ++n) {
        const QString name = QStringLiteral("device_%1.mik").arg(n);
        const bool usedByProfile = std::any_of(profiles.begin(), profiles.end(),
                                               [&](const TMikDev& profile) { return profile.FileName == name; });
        if (!usedByProfile && !QFileInfo::exists(dir.filePath(name)))
            return name;
    }
}

qsizetype IndexOfMikDevName(const TMikDevList& profiles, const QString& name)
{
    // A case-sensitive exact match; the first hit wins when names repeat.
    for (qsizetype i = 0; i < profiles.size(); ++i)
        if (profiles[i].Name == name)
            return i;
    return -1;
}
