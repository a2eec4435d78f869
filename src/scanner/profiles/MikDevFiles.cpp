/*
 * Reads and writes device profiles, one *.mik text file each in the program's devices folder. A
 * profile is the first value lines of its file in a fixed order, and MikDevToText writes just
 * those lines over the file's existing text, so any lines after them survive a save. Loading skips
 * and logs files that are too short, and new profiles get the name device_N.mik with the lowest
 * free N.
 */
#include "MikDevFiles.h"

#include "TextFiles.h"
#include "scanner/TextLines.h"
#include "core/ErrorLog.h"
#include "core/ProgramFolder.h"
#include "core/ValueText.h"

#include <QDir>
#include <QFileInfo>
#include <exception>

QString MikDevFolder()
{
    return ProgramPath("devices/");
}

std::optional<TMikDev> MikDevFromText(const QString& fileName, const QString& text)
{
    const QStringList lines = SplitTextLines(text);
    if (lines.size() < kMikDevValueLines)
        return std::nullopt;
    // Fields go by line position; the band-frequency check is on only for the exact text "1".
    return TMikDev(fileName, lines[0], lines[1], lines[2], lines[3], lines[4], lines[5], lines[6], lines[7] == "1");
}

QString MikDevToText(const TMikDev& profile, const QString& existingText)
{
    QStringList lines = SplitTextLines(existingText);
    // Short or empty existing text is padded so every value has a line; lines beyond the values
    // are kept as they are.
    while (lines.size() < kMikDevMinimumLines)
        lines.append(QString());
    const QStringList values { profile.Name,          profile.IP,      profile.Port,
                               profile.Login,         profile.Pass,    profile.InterfaceName,
                               profile.Country,       BoolToText(profile.CheckBandFreq) };
    for (int i = 0; i < kMikDevValueLines; ++i)
        lines[i] = values[i];
    return JoinTextLines(lines);
}

TMikDevList LoadMikDevFolder(const QString& folder)
{
    QDir dir(folder);
    dir.mkpath(".");
    TMikDevList profiles;
    // Sorted by file name ignoring case, which fixes the order of the returned profiles.
    const QStringList names
        = dir.entryList({ "*.mik" }, QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QString& name : names) {
        std::optional<TMikDev> profile = MikDevFromText(name, ReadUtf8TextFile(dir.filePath(name)));
        if (profile) {
            profiles.append(*profile);
            continue;
        }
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
    if (profile.FileName.isEmpty())
        return false;
    const QString path = QDir(folder).filePath(profile.FileName);
    // The current file is read back first so its extra lines are kept, and the file is written
    // readable by its owner only.
    return WriteUtf8TextFile(path, MikDevToText(profile, ReadUtf8TextFile(path)), TFileAccess::OwnerOnly);
}

QString NewMikDevFileName(const QString& folder, const TMikDevList& profiles)
{
    const QDir dir(folder);
    // Example: with device_0.mik and device_1.mik taken by a profile or present on disk,
    // device_2.mik is returned.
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
    // First exact, case-sensitive match of the profile name, or -1 when none matches.
    for (qsizetype i = 0; i < profiles.size(); ++i)
        if (profiles[i].Name == name)
            return i;
    return -1;
}
