/*
 * Implements the translation engine. Init scans the language folder's *.lng files into the list,
 * and SetSelLngName reads one file's rows into an immutable TLngTable that every lookup uses. The
 * table pointer is swapped under FTableLock, and Tr on another thread holds its own shared_ptr
 * copy while it reads. LastError has a separate mutex because Tr sets it from any thread.
 * Authoring edits go through EditSelected, which reloads the table after a successful edit.
 */
#include "TLocalizator.h"

#include "LngFiles.h"
#include "core/ProgramFolder.h"
#include "core/QuietErrorLog.h"
#include "database/fb/FbAttachment.h"

#include <QDir>
#include <QFileInfo>
#include <QMutexLocker>
#include <exception>

namespace {
QString ErrorText(const std::exception& error)
{
    return QString::fromUtf8(error.what());
}

// The icon of a picture file (null when it is no 16 x 16 picture); none
// without a file name.
std::optional<QImage> IconFile(const QString& fileName)
{
    // No file name gives nullopt, which callers treat as keeping the current icon. An unreadable
    // file gives a null image, which clears the icon.
    if (fileName.isEmpty())
        return std::nullopt;
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? LngIcon(file.readAll()) : QImage();
}
} // namespace

QString TLocalizator::CzechName()
{
    return QStringLiteral("čeština");
}

TLocalizator::TLocalizator(QString folder, QString user, QString password)
    : FLngDir(std::move(folder))
    , FUser(std::move(user))
    , FPassword(std::move(password))
{
    Init();
}

QString TLocalizator::LngFolder() const
{
    return ProgramPath(FLngDir);
}

void TLocalizator::SetError(const QString& error) const
{
    const QMutexLocker lock(&FErrorLock);
    FLastError = error;
}

QString TLocalizator::LastError() const
{
    const QMutexLocker lock(&FErrorLock);
    return FLastError;
}

void TLocalizator::Init()
{
    SetError(QString());
    FSelLngName.clear();
    FSelLngPath.clear();
    {
        // The reset happens under the lock because a lookup on another thread may be fetching the
        // pointer.
        const QMutexLocker lock(&FTableLock);
        FTable.reset();
    }
    FLngList.clear();
    FLngDataList.clear();
    const QString folder = LngFolder();
    // mkpath also succeeds when the folder already exists, so only a failed creation stops the
    // scan and leaves the list empty.
    if (!QDir().mkpath(folder)) {
        SetError(QStringLiteral("Can't create language directory"));
        return;
    }
    const QFileInfoList files
        = QDir(folder).entryInfoList({ QStringLiteral("*.lng") }, QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& file : files) {
        try {
            TLngFile language = ReadLngInfo({ file.absoluteFilePath(), FUser, FPassword });
            // A blank name could never be selected, because SetSelLngName treats an empty name as
            // clearing the selection. Such a file is logged and skipped like an unreadable one.
            if (language.LngName.trimmed().isEmpty())
                throw std::runtime_error("the file names no language");
            FLngList.append(language);
        } catch (const std::exception& error) {
            WriteErrorLogQuietly(
                QStringLiteral("Jazykový soubor \"%1\" nelze přečíst: %2").arg(file.fileName(), ErrorText(error)));
        }
    }
    // Skipped files are only logged; LastError is set only when no file at all could be listed.
    if (FLngList.isEmpty())
        SetError(QStringLiteral("Can't build language list"));
}

void TLocalizator::SetSelLngName(const QString& name)
{
    if (name.isEmpty()) {
        FSelLngName.clear();
        FSelLngPath.clear();
        SetError(QString());
        const QMutexLocker lock(&FTableLock);
        FTable.reset();
        return;
    }
    const TLngFile* language = nullptr;
    for (const TLngFile& file : FLngList)
        if (file.LngName == name) {
            language = &file;
            break;
        }
    if (!language) {
        SetError(QStringLiteral("Language \"%1\" doesn't exist").arg(name));
        return;
    }
    // LoadTable throws before any member changes, so on failure the previous selection and table
    // stay in place.
    try {
        LoadTable(language->LngPath);
        FSelLngName = name;
        FSelLngPath = language->LngPath;
        SetError(QString());
    } catch (const std::exception& error) {
        WriteErrorLogQuietly(QStringLiteral("Jazykový soubor \"%1\" nelze přečíst: %2")
                                 .arg(QFileInfo(language->LngPath).fileName(), ErrorText(error)));
        SetError(QStringLiteral("Can't connect to language file"));
    }
}

void TLocalizator::LoadTable(const QString& path)
{
    // The file is read and the table built outside the lock, so lookups on other threads wait only
    // for the pointer swap.
    auto table = std::make_shared<const TLngTable>(ReadLngRows({ path, FUser, FPassword }));
    const QMutexLocker lock(&FTableLock);
    FTable = std::move(table);
}

std::shared_ptr<const TLngTable> TLocalizator::Table() const
{
    const QMutexLocker lock(&FTableLock);
    return FTable;
}

QString TLocalizator::Tr(const QString& text, const QString& name) const
{
    const std::shared_ptr<const TLngTable> table = Table();
    // Tr sets LastError on every call, so a successful lookup also clears an error left by an
    // earlier operation.
    SetError(table ? QString() : QStringLiteral("Language isn't selected"));
    return table ? table->Tr(text, name) : text;
}

QString TLocalizator::Translate(const QString& text, const QString& name) const
{
    return Tr(text, name);
}

void TLocalizator::Constant_Add(const QString& value, const QString& name, bool clean)
{
    if (clean)
        FLngDataList.clear();
    TLngData row;
    row.Property_Name = name;
    row.Value_Original = value;
    row.IsConstant = 1;
    // The duplicate check compares whole rows, and only name and Czech text are set here. Two
    // calls with the same text and name therefore add one row, and an empty text is never added.
    if (!value.isEmpty() && !FLngDataList.contains(row))
        FLngDataList.append(row);
}

void TLocalizator::SaveLngFile(
    const QString& fileName, const QString& lngName, const QString& iconFileName, bool rewrite)
{
    SetError(QString());
    const QString path = QDir(LngFolder()).filePath(fileName);
    try {
        // With rewrite, the old file is removed first, so the create branch below writes a fresh
        // file holding only the buffer's rows.
        if (rewrite && QFileInfo::exists(path) && !QFile::remove(path))
            throw std::runtime_error("the old file cannot be deleted");
        const TFbConnectParams params { path, FUser, FPassword };
        const std::optional<QImage> icon = IconFile(iconFileName);
        if (QFileInfo::exists(path)) {
            ::ChangeLngInfo(params, lngName, icon ? &*icon : nullptr);
            SaveLngRows(params, FLngDataList);
        } else {
            // Neither the language list nor the loaded table is refreshed here; Init lists a new
            // file.
            CreateLngFile(params, lngName, icon.value_or(QImage()), FLngDataList);
        }
    } catch (const std::exception& error) {
        WriteErrorLogQuietly(QStringLiteral("Jazykový soubor \"%1\" nelze uložit: %2").arg(fileName, ErrorText(error)));
        SetError(QStringLiteral("Can't save language file"));
    }
}

std::optional<TFbConnectParams> TLocalizator::SelectedFile()
{
    if (FSelLngPath.isEmpty()) {
        SetError(QStringLiteral("Language isn't selected"));
        return std::nullopt;
    }
    SetError(QString());
    return TFbConnectParams { FSelLngPath, FUser, FPassword };
}

bool TLocalizator::EditSelected(
    const std::function<bool(const TFbConnectParams&)>& edit, const QString& failure)
{
    const std::optional<TFbConnectParams> params = SelectedFile();
    if (!params)
        return false;
    try {
        // A false result from the edit, such as no row with that ID, sets the failure text without
        // reloading.
        if (!edit(*params)) {
            SetError(failure);
            return false;
        }
        // The reload lets lookups see the edit at once. If the reload throws, the file is already
        // changed, yet failure is reported and the old table stays.
        LoadTable(params->Database);
        return true;
    } catch (const std::exception& error) {
        WriteErrorLogQuietly(QStringLiteral("Jazykový soubor \"%1\" nelze změnit: %2")
                                 .arg(QFileInfo(params->Database).fileName(), ErrorText(error)));
        SetError(failure);
        return false;
    }
}

void TLocalizator::ChangeLngInfo(const QString& newLngName, const QString& newIconFileName)
{
    // The icon file is read once before the edit, so the same image goes into the file and into
    // the list.
    const std::optional<QImage> icon = IconFile(newIconFileName);
    const bool changed = EditSelected(
        [&](const TFbConnectParams& params) {
            ::ChangeLngInfo(params, newLngName, icon ? &*icon : nullptr);
            return true;
        },
        QStringLiteral("Can't save language file"));
    if (!changed)
        return;
    // Only the list entry of the selected file is updated. FSelLngName follows the new name so the
    // selection keeps matching its entry, and the list keeps at most 100 characters of the name.
    for (TLngFile& file : FLngList)
        if (file.LngPath == FSelLngPath) {
            if (!newLngName.isEmpty())
                file.LngName = FSelLngName = newLngName.left(100);
            if (icon)
                file.LngBmp = *icon;
        }
}

qint64 TLocalizator::FillDataList(TLngDataList& rows, int pageId, int rowsPerPage, const QString& searchText)
{
    const std::optional<TFbConnectParams> params = SelectedFile();
    if (!params)
        return -1;
    try {
        return ReadLngPage(*params, pageId, rowsPerPage, searchText, rows);
    } catch (const std::exception& error) {
        WriteErrorLogQuietly(QStringLiteral("Jazykový soubor \"%1\" nelze přečíst: %2")
                                 .arg(QFileInfo(params->Database).fileName(), ErrorText(error)));
        SetError(QStringLiteral("Can't connect to language file"));
        // -1 marks a failure, distinct from a result of 0 matching rows.
        return -1;
    }
}

bool TLocalizator::EraseTranslated(qint64 dbId)
{
    return EditSelected([&](const TFbConnectParams& params) { return EraseLngTranslation(params, dbId); },
        QStringLiteral("Can't erase translation"));
}

bool TLocalizator::DeleteDataRow(qint64 dbId)
{
    return EditSelected([&](const TFbConnectParams& params) { return DeleteLngRow(params, dbId); },
        QStringLiteral("Can't delete data row"));
}

bool TLocalizator::SaveTranslationRecords(qint64 dbId, const QString& original, const QString& translation)
{
    return EditSelected(
        [&](const TFbConnectParams& params) {
            return SaveLngTranslation(params, dbId, original, translation);
        },
        QStringLiteral("Can't save translation"));
}
