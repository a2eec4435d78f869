/*
 * Holds the INI content as an ordered list of sections, each an ordered list of key/value entries,
 * so that writing keeps the file's order. FromText fills the store line by line. The Read methods
 * look entries up through SectionIndex and FindEntry. The Write methods replace an existing value
 * in place, or append a new section or key at the end.
 */
#include "TIniFile.h"

#include "core/Cp1250.h"
#include "core/ValueText.h"
#include "core/TextLines.h"
#include "core/TextFiles.h"

#include <QFile>

namespace {
bool SameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}
}

TIniFile TIniFile::FromFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return FromText(DecodeUtf8OrCp1250(file.readAll()));
}

TIniFile TIniFile::FromText(const QString& text)
{
    TIniFile ini;
    TSection* current = nullptr;
    for (const QString& line : SplitTextLines(text)) {
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(';') || trimmed.startsWith('#'))
            continue;
        if (trimmed.startsWith('[') && trimmed.contains(']')) {
            // The name is what lies between "[" and the first "]", trimmed; any text after "]" is
            // ignored.
            const QString name = trimmed.mid(1, trimmed.indexOf(']') - 1).trimmed();
            current = ini.FindSection(name);
            // A repeated section header, in any case, continues the existing section instead of
            // adding a second one.
            if (!current) {
                ini.FSections.append({ name, {} });
                current = &ini.FSections.last();
            }
            continue;
        }
        const qsizetype equals = line.indexOf('=');
        // Lines before the first section header, and lines without "=", are dropped.
        if (!current || equals < 0)
            continue;
        const QString key = line.left(equals).trimmed();
        // The first of duplicate keys wins: "a=1" followed by "A=2" keeps 1.
        if (key.isEmpty() || ini.FindEntry(current->Name, key))
            continue;
        // The value is everything after the first "=" of the untrimmed line, so " x = 5 " stores
        // the key "x" with the value " 5 ".
        current->Entries.append({ key, line.mid(equals + 1) });
    }
    return ini;
}

bool TIniFile::SaveToFile(const QString& path) const
{
    return WriteFileAtomically(path, Text().toUtf8(), TFileAccess::OwnerOnly);
}

QString TIniFile::Text() const
{
    QString text;
    for (const TSection& section : FSections) {
        // Sections are separated by an empty line.
        if (!text.isEmpty())
            text += '\n';
        text += '[' + section.Name + "]\n";
        for (const TEntry& entry : section.Entries)
            text += entry.Key + '=' + entry.Value + '\n';
    }
    return text;
}

bool TIniFile::HasKey(const QString& section, const QString& key) const
{
    return FindEntry(section, key) != nullptr;
}

QString TIniFile::ReadString(const QString& section, const QString& key, const QString& defaultValue) const
{
    const TEntry* entry = FindEntry(section, key);
    return entry ? entry->Value : defaultValue;
}

int TIniFile::ReadInteger(const QString& section, const QString& key, int defaultValue) const
{
    bool ok = false;
    // A missing key reads as empty text, which fails the number parse and gives the default;
    // blanks around the number are ignored.
    const int value = ReadString(section, key, QString()).trimmed().toInt(&ok);
    return ok ? value : defaultValue;
}

bool TIniFile::ReadBool(const QString& section, const QString& key, bool defaultValue) const
{
    // The default is passed through as 1 or 0. A value such as "yes" therefore reads as the
    // default, and "2" reads as true.
    return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

void TIniFile::WriteString(const QString& section, const QString& key, const QString& value)
{
    TSection* target = FindSection(section);
    if (!target) {
        FSections.append({ section, {} });
        target = &FSections.last();
    }
    for (TEntry& entry : target->Entries) {
        // An existing key keeps the spelling it was read with; only its value changes.
        if (SameName(entry.Key, key)) {
            entry.Value = value;
            return;
        }
    }
    target->Entries.append({ key, value });
}

void TIniFile::WriteInteger(const QString& section, const QString& key, int value)
{
    WriteString(section, key, QString::number(value));
}

void TIniFile::WriteBool(const QString& section, const QString& key, bool value)
{
    WriteString(section, key, BoolToText(value));
}

qsizetype TIniFile::SectionIndex(const QString& name) const
{
    for (qsizetype i = 0; i < FSections.size(); ++i)
        if (SameName(FSections[i].Name, name))
            return i;
    return -1;
}

TIniFile::TSection* TIniFile::FindSection(const QString& name)
{
    const qsizetype index = SectionIndex(name);
    return index < 0 ? nullptr : &FSections[index];
}

const TIniFile::TEntry* TIniFile::FindEntry(const QString& section, const QString& key) const
{
    const qsizetype index = SectionIndex(section);
    if (index < 0)
        return nullptr;
    for (const TEntry& entry : FSections[index].Entries)
        if (SameName(entry.Key, key))
            return &entry;
    return nullptr;
}
