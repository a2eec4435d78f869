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

void TLocalizator::SetError(const QString& error)
{
    FLastError = error;
}

void TLocalizator::Init()
{
    FLastError.clear();
    FSelLngName.clear();
    {
        const QMutexLocker lock(&FTableLock);
        FTable.reset();
    }
    FLngList.clear();
    FLngDataList.clear();
    const QString folder = LngFolder();
    if (!QDir().mkpath(folder)) {
        SetError(QStringLiteral("Can't create language directory"));
        return;
    }
    const QFileInfoList files
        = QDir(folder).entryInfoList({ QStringLiteral("*.lng") }, QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& file : files) {
        try {
            TLngFile language = ReadLngInfo({ file.absoluteFilePath(), FUser, FPassword });
            if (language.LngName.trimmed().isEmpty())
                throw std::runtime_error("the file names no language");
            FLngList.append(language);
        } catch (const std::exception& error) {
            WriteErrorLogQuietly(
                QStringLiteral("Jazykový soubor \"%1\" nelze přečíst: %2").arg(file.fileName(), ErrorText(error)));
        }
    }
    if (FLngList.isEmpty())
        SetError(QStringLiteral("Can't build language list"));
}

void TLocalizator::SetSelLngName(const QString& name)
{
    if (name.isEmpty()) {
        FSelLngName.clear();
        FLastError.clear();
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
    try {
        auto table = std::make_shared<const TLngTable>(ReadLngRows({ language->LngPath, FUser, FPassword }));
        {
            const QMutexLocker lock(&FTableLock);
            FTable = std::move(table);
        }
        FSelLngName = name;
        FLastError.clear();
    } catch (const std::exception& error) {
        WriteErrorLogQuietly(QStringLiteral("Jazykový soubor \"%1\" nelze přečíst: %2")
                                 .arg(QFileInfo(language->LngPath).fileName(), ErrorText(error)));
        SetError(QStringLiteral("Can't connect to language file"));
    }
}

std::shared_ptr<const TLngTable> TLocalizator::Table() const
{
    const QMutexLocker lock(&FTableLock);
    return FTable;
}

QString TLocalizator::Tr(const QString& text, const QString& name) const
{
    const std::shared_ptr<const TLngTable> table = Table();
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
    if (!value.isEmpty() && !FLngDataList.contains(row))
        FLngDataList.append(row);
}

void TLocalizator::SaveLngFile(
    const QString& fileName, const QString& lngName, const QString& iconFileName, bool rewrite)
{
    FLastError.clear();
    const QString path = QDir(LngFolder()).filePath(fileName);
    try {
        if (rewrite && QFileInfo::exists(path) && !QFile::remove(path))
            throw std::runtime_error("the old file cannot be deleted");
        const TFbConnectParams params { path, FUser, FPassword };
        if (QFileInfo::exists(path)) {
            SaveLngRows(params, FLngDataList);
        } else {
            QFile icon(iconFileName);
            const QImage picture
                = !iconFileName.isEmpty() && icon.open(QIODevice::ReadOnly) ? LngIcon(icon.readAll()) : QImage();
            CreateLngFile(params, lngName, picture, FLngDataList);
        }
    } catch (const std::exception& error) {
        WriteErrorLogQuietly(QStringLiteral("Jazykový soubor \"%1\" nelze uložit: %2").arg(fileName, ErrorText(error)));
        SetError(QStringLiteral("Can't save language file"));
    }
}
