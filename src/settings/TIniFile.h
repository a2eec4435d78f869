#pragma once

#include <QList>
#include <QString>

// A small INI store: "[section]" headers and "key=value" lines. Values are
// kept verbatim (commas, semicolons and surrounding blanks included), section
// and key names match without regard to case, lines starting with ";" or "#"
// are comments. Files that are not valid UTF-8 are read as Windows-1250;
// files are written as UTF-8.
class TIniFile
{
public:
    TIniFile() = default;

    // A missing or unreadable file gives an empty store.
    static TIniFile FromFile(const QString& path);
    static TIniFile FromText(const QString& text);

    // Writes atomically and readable by the owner only; false on failure.
    bool SaveToFile(const QString& path) const;
    QString Text() const;

    bool HasKey(const QString& section, const QString& key) const;
    QString ReadString(const QString& section, const QString& key, const QString& defaultValue) const;
    // A value that is not a whole number gives the default.
    int ReadInteger(const QString& section, const QString& key, int defaultValue) const;
    // Any non-zero whole number is true.
    bool ReadBool(const QString& section, const QString& key, bool defaultValue) const;

    void WriteString(const QString& section, const QString& key, const QString& value);
    void WriteInteger(const QString& section, const QString& key, int value);
    // Written as "1" or "0".
    void WriteBool(const QString& section, const QString& key, bool value);

private:
    struct TEntry
    {
        QString Key;
        QString Value;
    };
    struct TSection
    {
        QString Name;
        QList<TEntry> Entries;
    };

    qsizetype SectionIndex(const QString& name) const;
    TSection* FindSection(const QString& name);
    const TEntry* FindEntry(const QString& section, const QString& key) const;

    QList<TSection> FSections;
};
