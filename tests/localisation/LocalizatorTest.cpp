/*
 * Tests TLocalizator, which lists the language files in an "lng" folder, keeps the rows of the
 * selected file in memory and answers lookups, and the global SetTranslator/TrText/TrFormat hooks
 * that route through it. Each test builds files with isql through WriteLngWithIsql or with the
 * engine's own ScanBuffer and SaveLngFile. It then checks LngList, SelLngName and LastError after
 * each call. The written files are read back with ReadLngInfo, ReadLngRows and the checksum
 * helpers, so those checks bypass the engine under test. Tests that install the engine with
 * SetTranslator set nullptr again before the local engine is destroyed.
 */
#include "IsqlLngFile.h"
#include "TestProgramFolder.h"
#include "core/ErrorLog.h"
#include "core/ProgramFolder.h"
#include "core/Translation.h"
#include "database/fb/FbAttachment.h"
#include "localisation/LngFiles.h"
#include "localisation/TLocalizator.h"
#include "localisation/TQtTranslations.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QImage>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The same pair is passed to every engine and to every direct file read, so it must open files
// written by isql as well as files written by the engine.
const QString kUser = QStringLiteral("SYSDBA");
const QString kPassword = QStringLiteral("lockerbox");

// Fixture giving each test a fresh TestProgramFolder; engines are built with the relative name
// "lng", and their files are checked under folder.filePath("lng/...").
class LocalizatorTest : public ::testing::Test
{
protected:
    // The folder exists before any test writes into it; the empty-folder test deletes it again to
    // see the engine recreate it.
    void SetUp() override { QDir().mkpath(folder.filePath(QStringLiteral("lng"))); }

    // Writes five rows, ordered as form, component, property, Czech text, translation. The
    // msgNoGps row is found by that key whatever Czech text is asked for. The "Nalezeno" row's
    // translation has "%s ... %d" against the Czech "%d", so TrFormat must reject it. The fHlavni
    // row addresses a component.
    void WriteEnglish(const QString& fileName = QStringLiteral("b_english.lng"))
    {
        QString output;
        // isql's output is printed when writing the file fails.
        ASSERT_TRUE(WriteLngWithIsql(folder.filePath(QStringLiteral("lng/") + fileName), QStringLiteral("English"),
            {
                { {}, {}, {}, QStringLiteral("Chyba"), QStringLiteral("Error") },
                { {}, {}, QStringLiteral("msgNoGps"), QStringLiteral("Nastavení GPS není zadáno!"),
                    QStringLiteral("GPS is not set up!") },
                { {}, {}, {}, QStringLiteral("Nalezeno %d zařízení"), QStringLiteral("Found %s devices in %d") },
                { {}, {}, {}, QStringLiteral("Uloženo %d řádků"), QStringLiteral("Saved %d rows") },
                { QStringLiteral("fHlavni"), QStringLiteral("btnRun"), QStringLiteral("Caption"),
                    QStringLiteral("Spustit"), QStringLiteral("Start") },
            },
            &output))
            << output.toStdString();
    }

    // Also holds error_data.log, where the engine logs files it cannot read.
    TestProgramFolder folder;
};

} // namespace

// Files are listed in file-name order, so "0_deutsch" comes before "b_english". "a_broken" is
// skipped without setting LastError, and its name goes to the log.
TEST_F(LocalizatorTest, ListsReadableFilesByFileNameAndLogsTheOthers)
{
    WriteEnglish();
    // Not a database, so opening it fails while the list is built.
    folder.writeFile(QStringLiteral("lng/a_broken.lng"), QByteArray("not a database"));
    QString output;
    // A file with no rows is still listed by its name.
    ASSERT_TRUE(WriteLngWithIsql(
        folder.filePath(QStringLiteral("lng/0_deutsch.lng")), QStringLiteral("Deutsch"), {}, &output))
        << output.toStdString();

    TLocalizator engine(QStringLiteral("lng"), kUser, kPassword);

    // Three files, one unreadable: two entries.
    ASSERT_EQ(engine.LngList().size(), 2);
    EXPECT_EQ(engine.LngList()[0].LngName, QStringLiteral("Deutsch"));
    EXPECT_EQ(engine.LngList()[1].LngName, QStringLiteral("English"));
    EXPECT_TRUE(engine.LastError().isEmpty());
    // Building the list selects nothing.
    EXPECT_TRUE(engine.SelLngName().isEmpty());
    EXPECT_TRUE(folder.readFile(QStringLiteral("error_data.log")).contains("a_broken.lng"));
}

TEST_F(LocalizatorTest, EmptyFolderGivesNoLanguagesAndTextsStayCzech)
{
    // Without the folder, the list fails with an error, yet the folder exists afterwards.
    QDir(folder.filePath(QStringLiteral("lng"))).removeRecursively();
    TLocalizator engine(QStringLiteral("lng"), kUser, kPassword);
    EXPECT_TRUE(engine.LngList().isEmpty());
    EXPECT_EQ(engine.LastError(), QStringLiteral("Can't build language list"));
    EXPECT_TRUE(QDir(folder.filePath(QStringLiteral("lng"))).exists());
    // With no language selected, TrText returns the Czech text unchanged.
    SetTranslator(&engine);
    EXPECT_EQ(TrText(QStringLiteral("Chyba")), QStringLiteral("Chyba"));
    SetTranslator(nullptr);
}

TEST_F(LocalizatorTest, SelectedLanguageTranslatesTextsAndFormats)
{
    WriteEnglish();
    TLocalizator engine(QStringLiteral("lng"), kUser, kPassword);
    // Selecting loads the rows, so deleting the file afterwards does not affect lookups.
    engine.SetSelLngName(QStringLiteral("English"));
    ASSERT_EQ(engine.SelLngName(), QStringLiteral("English")) << engine.LastError().toStdString();
    // The rows are in memory: the file may go away.
    ASSERT_TRUE(QFile::remove(folder.filePath(QStringLiteral("lng/b_english.lng"))));

    SetTranslator(&engine);
    EXPECT_EQ(TrText(QStringLiteral("Chyba")), QStringLiteral("Error"));
    // A key wins over the Czech text: "Jiný text" has no row, but msgNoGps does.
    EXPECT_EQ(TrText(QStringLiteral("Jiný text"), QStringLiteral("msgNoGps")), QStringLiteral("GPS is not set up!"));
    // A text without a row comes back as given.
    EXPECT_EQ(TrText(QStringLiteral("Neznámý")), QStringLiteral("Neznámý"));
    // The Czech "%d" and the translated "%d" match, so 5 is formatted into "Saved %d rows".
    EXPECT_EQ(TrFormat(QStringLiteral("Uloženo %d řádků"), { 5 }), QStringLiteral("Saved 5 rows"));
    // The translation's placeholders do not fit: the Czech format is used.
    EXPECT_EQ(TrFormat(QStringLiteral("Nalezeno %d zařízení"), { 7 }), QStringLiteral("Nalezeno 7 zařízení"));

    // An unknown language keeps the one selected.
    engine.SetSelLngName(QStringLiteral("Klingon"));
    // The failed name is quoted in LastError.
    EXPECT_EQ(engine.LastError(), QStringLiteral("Language \"Klingon\" doesn't exist"));
    EXPECT_EQ(engine.SelLngName(), QStringLiteral("English"));
    EXPECT_EQ(TrText(QStringLiteral("Chyba")), QStringLiteral("Error"));

    // An empty name clears the selection: Czech again.
    engine.SetSelLngName(QString());
    EXPECT_EQ(TrText(QStringLiteral("Chyba")), QStringLiteral("Chyba"));
    SetTranslator(nullptr);
}

// Deutsch is selected from a good file. English was whole when the list was built, but is damaged
// before it is chosen.
TEST_F(LocalizatorTest, FileThatBreaksAfterListingKeepsThePreviousLanguage)
{
    WriteEnglish();
    QString output;
    ASSERT_TRUE(WriteLngWithIsql(folder.filePath(QStringLiteral("lng/a_deutsch.lng")), QStringLiteral("Deutsch"),
                                 { { {}, {}, {}, QStringLiteral("Chyba"), QStringLiteral("Fehler") } }, &output))
        << output.toStdString();
    TLocalizator engine(QStringLiteral("lng"), kUser, kPassword);
    ASSERT_EQ(engine.LngList().size(), 2);
    engine.SetSelLngName(QStringLiteral("Deutsch"));
    ASSERT_EQ(engine.SelLngName(), QStringLiteral("Deutsch")) << engine.LastError().toStdString();

    // Listed while it was whole, damaged before it is chosen.
    ASSERT_TRUE(QFile::remove(folder.filePath(QStringLiteral("lng/b_english.lng"))));
    // The same file name now holds non-database bytes, so the listed entry points at an unreadable
    // file.
    folder.writeFile(QStringLiteral("lng/b_english.lng"), QByteArray("damaged"));
    engine.SetSelLngName(QStringLiteral("English"));

    // The connection error is reported, the selection stays Deutsch, its rows keep answering, and
    // the failing file name is logged.
    EXPECT_EQ(engine.LastError(), QStringLiteral("Can't connect to language file"));
    EXPECT_EQ(engine.SelLngName(), QStringLiteral("Deutsch"));
    SetTranslator(&engine);
    EXPECT_EQ(TrText(QStringLiteral("Chyba")), QStringLiteral("Fehler"));
    SetTranslator(nullptr);
    EXPECT_TRUE(folder.readFile(QStringLiteral("error_data.log")).contains("b_english.lng"));
}

// Constant_Add collects originals in ScanBuffer. Adding "Chyba" twice, once with each flag value,
// keeps one row. An empty original with the key "msgEmpty" adds nothing. Two rows remain.
TEST_F(LocalizatorTest, EngineWritesFilesItReadsBackAndRefreshesRowsOnASecondSave)
{
    TLocalizator writer(QStringLiteral("lng"), kUser, kPassword);
    writer.Constant_Add(QStringLiteral("Chyba"), QString(), true);
    writer.Constant_Add(QStringLiteral("Chyba"), QString(), false);
    writer.Constant_Add(QStringLiteral("Varování"), QStringLiteral("msgWarn"), false);
    writer.Constant_Add(QString(), QStringLiteral("msgEmpty"), false);
    ASSERT_EQ(writer.ScanBuffer().size(), 2);
    writer.ScanBuffer()[0].Value_Translated = QStringLiteral("Fehler");
    writer.ScanBuffer()[1].Value_Translated = QStringLiteral("Warnung ěščř");
    // Arguments are the file name in the lng folder, the language name, an icon path (empty here)
    // and a flag.
    writer.SaveLngFile(QStringLiteral("de.lng"), QStringLiteral("Deutsch"), QString(), false);
    ASSERT_TRUE(writer.LastError().isEmpty()) << writer.LastError().toStdString();
    // Saved again: the rows are found and refreshed, not added twice.
    writer.SaveLngFile(QStringLiteral("de.lng"), QStringLiteral("Deutsch"), QString(), false);
    ASSERT_TRUE(writer.LastError().isEmpty());
    const QString path = folder.filePath(QStringLiteral("lng/de.lng"));
    // After two saves the file still holds two rows, one per original.
    EXPECT_EQ(ReadLngRows({ path, kUser, kPassword }).size(), 2);

    // A second engine finds the file the first one wrote, selects it and reads both rows back.
    TLocalizator reader(QStringLiteral("lng"), kUser, kPassword);
    ASSERT_EQ(reader.LngList().size(), 1);
    EXPECT_EQ(reader.LngList()[0].LngName, QStringLiteral("Deutsch"));
    reader.SetSelLngName(QStringLiteral("Deutsch"));
    EXPECT_EQ(reader.Tr(QStringLiteral("Chyba")), QStringLiteral("Fehler"));
    // Found by the key msgWarn although the text is "?". The Czech letters survive the write and
    // the read.
    EXPECT_EQ(reader.Tr(QStringLiteral("?"), QStringLiteral("msgWarn")), QStringLiteral("Warnung ěščř"));
}

TEST_F(LocalizatorTest, LookupReportsWhetherALanguageIsSelected)
{
    WriteEnglish();
    TLocalizator engine(QStringLiteral("lng"), kUser, kPassword);
    // Tr with no selection returns the text and sets LastError.
    EXPECT_EQ(engine.Tr(QStringLiteral("Chyba")), QStringLiteral("Chyba"));
    EXPECT_EQ(engine.LastError(), QStringLiteral("Language isn't selected"));
    engine.SetSelLngName(QStringLiteral("English"));
    // This leaves English selected with LastError set; the next Tr clears it. A text missing from
    // the file is returned without an error.
    engine.SetSelLngName(QStringLiteral("Klingon"));
    ASSERT_FALSE(engine.LastError().isEmpty());
    EXPECT_EQ(engine.Tr(QStringLiteral("Neznámý")), QStringLiteral("Neznámý"));
    EXPECT_TRUE(engine.LastError().isEmpty());
}

TEST_F(LocalizatorTest, SavingIntoAnExistingFileRenamesItAndChangesItsIcon)
{
    // A 16×16 red picture serves as the icon; the 32×32 blue one is the wrong size.
    QImage red(16, 16, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(folder.filePath(QStringLiteral("red.png"))));
    QImage big(32, 32, QImage::Format_RGB32);
    big.fill(Qt::blue);
    ASSERT_TRUE(big.save(folder.filePath(QStringLiteral("big.png"))));

    TLocalizator engine(QStringLiteral("lng"), kUser, kPassword);
    engine.Constant_Add(QStringLiteral("Chyba"), QString(), true);
    engine.ScanBuffer()[0].Value_Translated = QStringLiteral("Fehler");
    engine.SaveLngFile(QStringLiteral("de.lng"), QStringLiteral("Deutsch"), QString(), false);
    ASSERT_TRUE(engine.LastError().isEmpty()) << engine.LastError().toStdString();
    // Direct reads of the file, independent of the engine.
    const TFbConnectParams params { folder.filePath(QStringLiteral("lng/de.lng")), kUser, kPassword };

    // Adds a second original to ScanBuffer. Saving into the existing de.lng then renames the
    // language, stores the red icon and adds the row, for two rows.
    engine.Constant_Add(QStringLiteral("Varování"), QString(), true);
    engine.SaveLngFile(QStringLiteral("de.lng"), QStringLiteral("Deutsch (Österreich)"),
        folder.filePath(QStringLiteral("red.png")), false);
    ASSERT_TRUE(engine.LastError().isEmpty()) << engine.LastError().toStdString();
    TLngFile info = ReadLngInfo(params);
    EXPECT_EQ(info.LngName, QStringLiteral("Deutsch (Österreich)"));
    ASSERT_FALSE(info.LngBmp.isNull());
    // A pixel inside the picture proves that red.png's content was stored.
    EXPECT_EQ(info.LngBmp.pixelColor(3, 3), QColor(Qt::red));
    EXPECT_EQ(ReadLngRows(params).size(), 2);

    // No name and no icon file: both stay; a picture of the wrong size removes the icon.
    engine.SaveLngFile(QStringLiteral("de.lng"), QString(), QString(), false);
    EXPECT_EQ(ReadLngInfo(params).LngName, QStringLiteral("Deutsch (Österreich)"));
    EXPECT_FALSE(ReadLngInfo(params).LngBmp.isNull());
    // The 32×32 picture does not replace the icon; it clears it.
    engine.SaveLngFile(
        QStringLiteral("de.lng"), QString(), folder.filePath(QStringLiteral("big.png")), false);
    EXPECT_TRUE(ReadLngInfo(params).LngBmp.isNull());
}

// A translator's edits of the chosen language: pages, search, erasing,
// deleting and saving rows, renaming; each edit is seen by the lookups at once.
TEST_F(LocalizatorTest, AuthoringEditsTheSelectedFile)
{
    // Without a selected language, FillDataList returns -1 and EraseTranslated returns false, and
    // both set the same error.
    TLocalizator engine(QStringLiteral("lng"), kUser, kPassword);
    TLngDataList rows;
    EXPECT_EQ(engine.FillDataList(rows, 1, 10, QString()), -1);
    EXPECT_EQ(engine.LastError(), QStringLiteral("Language isn't selected"));
    EXPECT_FALSE(engine.EraseTranslated(1));
    EXPECT_EQ(engine.LastError(), QStringLiteral("Language isn't selected"));

    // "Sleva 1000" and "axb" catch wildcard handling. Treated as wildcards, "100%" would also
    // match "Sleva 1000" and "A_B" would also match "axb".
    const QStringList originals { QStringLiteral("Chyba"), QStringLiteral("Sleva 100%"),
        QStringLiteral("Sleva 1000"), QStringLiteral("a_b"), QStringLiteral("axb") };
    engine.ScanBuffer().clear();
    for (const QString& original : originals)
        engine.Constant_Add(original, QString(), false);
    engine.ScanBuffer()[0].Value_Translated = QStringLiteral("Error");
    // Only "Chyba" gets a translation; the other four rows are saved untranslated.
    engine.SaveLngFile(QStringLiteral("en.lng"), QStringLiteral("English"), QString(), false);
    // Init runs before selecting, so the list includes en.lng, which was written after
    // construction.
    engine.Init();
    engine.SetSelLngName(QStringLiteral("English"));
    ASSERT_EQ(engine.SelLngName(), QStringLiteral("English")) << engine.LastError().toStdString();

    // Arguments are page (from 1), page size and search text; the result is the total count, not
    // the page size. With 5 rows and pages of 2, page 3 holds only the fifth row.
    EXPECT_EQ(engine.FillDataList(rows, 1, 2, QString()), 5);
    EXPECT_EQ(rows.size(), 2);
    TLngDataList lastPage;
    EXPECT_EQ(engine.FillDataList(lastPage, 3, 2, QString()), 5);
    ASSERT_EQ(lastPage.size(), 1);
    EXPECT_FALSE(lastPage[0].LastChange.isEmpty());
    // "%" and "_" in the search text are themselves, any case.
    const struct
    {
        const char* search;
        QStringList found;
    } searches[] = {
        { "100%", { QStringLiteral("Sleva 100%") } },
        { "A_B", { QStringLiteral("a_b") } },
        { "error", { QStringLiteral("Chyba") } },
        { "nic", {} },
    };
    for (const auto& search : searches) {
        TLngDataList found;
        EXPECT_EQ(engine.FillDataList(found, 1, 10, QString::fromUtf8(search.search)), search.found.size())
            << search.search;
        QStringList texts;
        for (const TLngData& row : found)
            texts << row.Value_Original;
        EXPECT_EQ(texts, search.found) << search.search;
    }

    TLngDataList all;
    engine.FillDataList(all, 1, 10, QString());
    // Row ids are collected by Czech text for the edits below.
    QHash<QString, qint64> ids;
    for (const TLngData& row : all)
        ids.insert(row.Value_Original, row.DbId);

    // The edit is written to the file and to the lookups at once: Tr sees the new translation
    // without a new selection.
    EXPECT_TRUE(engine.SaveTranslationRecords(
        ids.value(QStringLiteral("axb")), QStringLiteral("axb"), QStringLiteral("a times b")));
    EXPECT_EQ(engine.Tr(QStringLiteral("axb")), QStringLiteral("a times b"));
    // Erasing keeps the row but removes its translation, so Tr falls back to Czech; deleting
    // removes the row, leaving 4.
    EXPECT_TRUE(engine.EraseTranslated(ids.value(QStringLiteral("Chyba"))));
    EXPECT_EQ(engine.Tr(QStringLiteral("Chyba")), QStringLiteral("Chyba"));
    EXPECT_TRUE(engine.DeleteDataRow(ids.value(QStringLiteral("a_b"))));
    TLngDataList left;
    EXPECT_EQ(engine.FillDataList(left, 1, 10, QString()), 4);
    // The newest change comes first.
    EXPECT_EQ(left[0].Value_Original, QStringLiteral("axb"));

    // Each edit aimed at an id that does not exist returns false and sets its own message.
    const struct
    {
        std::function<bool()> edit;
        const char* error;
    } missing[] = {
        { [&] { return engine.EraseTranslated(999); }, "Can't erase translation" },
        { [&] { return engine.DeleteDataRow(999); }, "Can't delete data row" },
        { [&] { return engine.SaveTranslationRecords(999, {}, {}); }, "Can't save translation" },
    };
    for (const auto& edit : missing) {
        EXPECT_FALSE(edit.edit());
        EXPECT_EQ(engine.LastError(), QString::fromLatin1(edit.error));
    }

    // Renaming with an empty icon path updates the selection, the list entry and the file.
    engine.ChangeLngInfo(QStringLiteral("English (UK)"), QString());
    EXPECT_TRUE(engine.LastError().isEmpty());
    EXPECT_EQ(engine.SelLngName(), QStringLiteral("English (UK)"));
    EXPECT_EQ(engine.LngList()[0].LngName, QStringLiteral("English (UK)"));
    EXPECT_EQ(ReadLngInfo({ folder.filePath(QStringLiteral("lng/en.lng")), kUser, kPassword }).LngName,
        QStringLiteral("English (UK)"));
}

// The engine changes a language file's bytes whenever it reads it: the
// content checksum stays as long as the file is only read, and changes with
// an edited translation or name.
TEST_F(LocalizatorTest, ContentChecksumFollowsEditsNotReads)
{
    // The file's raw bytes and its content checksum are taken before any engine touches it.
    WriteEnglish();
    const QString path = folder.filePath(QStringLiteral("lng/b_english.lng"));
    const QByteArray fresh = LngContentChecksum(path);
    const QByteArray freshBytes = FileChecksum(path);
    ASSERT_FALSE(fresh.isEmpty());

    TLocalizator reader(QStringLiteral("lng"), kUser, kPassword);
    reader.SetSelLngName(QStringLiteral("English"));
    ASSERT_EQ(reader.Tr(QStringLiteral("Chyba")), QStringLiteral("Error"));
    // Reading changes the raw bytes but not the content checksum.
    EXPECT_NE(FileChecksum(path), freshBytes);
    EXPECT_EQ(LngContentChecksum(path), fresh);

    const TLngDataList rows = ReadLngRows({ path, kUser, kPassword });
    // Edited directly, without an engine: the translation of the first row.
    ASSERT_TRUE(SaveLngTranslation(
        { path, kUser, kPassword }, rows[0].DbId, rows[0].Value_Original, QStringLiteral("Mistake")));
    const QByteArray edited = LngContentChecksum(path);
    EXPECT_NE(edited, fresh);
    // Renaming alone also changes the content checksum; nullptr passes no icon.
    ChangeLngInfo({ path, kUser, kPassword }, QStringLiteral("British"), nullptr);
    EXPECT_NE(LngContentChecksum(path), edited);
    // A file that does not exist gives an empty checksum.
    EXPECT_TRUE(LngContentChecksum(folder.filePath(QStringLiteral("lng/none.lng"))).isEmpty());
}

TEST(QtTranslations, LanguageNamesInEnglishOrInThemselvesNameQtsLanguage)
{
    // A parenthesised suffix is ignored. Names unknown to the mapping, and the empty name, give
    // QLocale::C.
    const std::pair<const char*, QLocale::Language> names[] = {
        { "English", QLocale::English },
        { "English (UK)", QLocale::English },
        { "Deutsch", QLocale::German },
        { "čeština", QLocale::Czech },
        { "slovenčina", QLocale::Slovak },
        { "Klingonština", QLocale::C },
        { "", QLocale::C },
    };
    for (const auto& [name, language] : names)
        EXPECT_EQ(TQtTranslations::LocaleOfLanguage(QString::fromUtf8(name)).language(), language) << name;
}
