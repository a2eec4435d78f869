#pragma once

#include "TLngData.h"
#include "TLngFile.h"
#include "TLngTable.h"
#include "core/Translation.h"

#include <QList>
#include <QMutex>
#include <QString>
#include <memory>

// The translation engine. It lists the language files of its folder, and
// when a language is chosen it reads that file's rows into memory, so text
// lookups and window translations touch no database. Lookups may come from
// any thread (the scanner controller asks for one text on its own thread);
// everything else belongs to the UI thread. No operation throws: a failure
// leaves the previous state and sets LastError.
class TLocalizator : public ITranslator
{
public:
    // The built-in language, which needs no file.
    static QString CzechName();

    // folder: the language folder under the program folder ("lng"); user and
    // password open the language files.
    TLocalizator(QString folder, QString user, QString password);

    // Forgets the selection, makes the folder when missing and lists its
    // language files by file name; an unreadable file is logged and skipped.
    void Init();

    const QList<TLngFile>& LngList() const { return FLngList; }
    QString SelLngName() const { return FSelLngName; }
    // Selects a language of the list and reads its rows. An empty name only
    // clears the selection; an unknown name or a file that cannot be read
    // keeps the language selected before.
    void SetSelLngName(const QString& name);
    QString LastError() const { return FLastError; }

    QString Tr(const QString& text, const QString& name = QString()) const;
    QString Translate(const QString& text, const QString& name) const override;
    // The rows of the selected language; null when none is selected.
    std::shared_ptr<const TLngTable> Table() const;

    // Authoring: rows collected from windows and texts, then stored in a file.
    TLngDataList& ScanBuffer() { return FLngDataList; }
    // Appends a text row; clean empties the buffer first.
    void Constant_Add(const QString& value, const QString& name, bool clean);
    // Stores the buffer in the file of that name in the language folder: a new
    // file (or, with rewrite, a replaced one) gets the language name and icon.
    void SaveLngFile(const QString& fileName, const QString& lngName, const QString& iconFileName, bool rewrite);

    // Full path of the language folder.
    QString LngFolder() const;

private:
    struct TParams;
    void SetError(const QString& error);

    QString FLngDir;
    QString FUser;
    QString FPassword;
    QString FLastError;
    QString FSelLngName;
    QList<TLngFile> FLngList;
    TLngDataList FLngDataList;
    // The selected language's rows, null without a selection; replaced
    // whole, under the lock, so a lookup on another thread sees one or the other.
    mutable QMutex FTableLock;
    std::shared_ptr<const TLngTable> FTable;
};
