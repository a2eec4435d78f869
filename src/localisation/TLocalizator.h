#pragma once

#include "TLngData.h"
#include "TLngFile.h"
#include "TLngTable.h"
#include "core/Translation.h"
#include "database/fb/FbAttachment.h"

#include <QList>
#include <QMutex>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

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
    QString LastError() const;

    // Sets LastError: "Language isn't selected" without a language, else empty.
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
    // An existing file keeps its rows and gets the name (when not empty) and
    // the icon (when a picture file is given) as ChangeLngInfo gives them.
    void SaveLngFile(const QString& fileName, const QString& lngName, const QString& iconFileName, bool rewrite);

    // Authoring on the selected language's file; each needs a selected
    // language and sets LastError on failure. Edits take effect in the
    // lookups at once.
    // A new name (when not empty) and icon (when a picture file is given).
    void ChangeLngInfo(const QString& newLngName, const QString& newIconFileName);
    // One page (from 1) of rows that contain the search text in any text or
    // name; the number of matching rows, -1 on failure.
    qint64 FillDataList(TLngDataList& rows, int pageId, int rowsPerPage, const QString& searchText);
    bool EraseTranslated(qint64 dbId);
    bool DeleteDataRow(qint64 dbId);
    bool SaveTranslationRecords(qint64 dbId, const QString& original, const QString& translation);

    // Full path of the language folder.
    QString LngFolder() const;

private:
    void SetError(const QString& error) const;
    // The selected file's connection, or null (and LastError) without a language.
    std::optional<TFbConnectParams> SelectedFile();
    // Runs an edit of the selected file and reads its rows again.
    bool EditSelected(const std::function<bool(const TFbConnectParams&)>& edit, const QString& failure);
    void LoadTable(const QString& path);

    QString FLngDir;
    QString FUser;
    QString FPassword;
    mutable QMutex FErrorLock;
    mutable QString FLastError;
    QString FSelLngName;
    QString FSelLngPath;
    QList<TLngFile> FLngList;
    TLngDataList FLngDataList;
    // The selected language's rows, null without a selection; replaced
    // whole, under the lock, so a lookup on another thread sees one or the other.
    mutable QMutex FTableLock;
    std::shared_ptr<const TLngTable> FTable;
};
