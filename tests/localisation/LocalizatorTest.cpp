#include "IsqlLngFile.h"
#include "core/ErrorLog.h"
#include "core/Translation.h"
#include "database/fb/FbAttachment.h"
#include "localisation/LngFiles.h"
#include "localisation/TLocalizator.h"
#include "TestProgramFolder.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

const QString kUser = QStringLiteral("SYSDBA");
const QString kPassword = QStringLiteral("lockerbox");

class LocalizatorTest : public ::testing::Test
{
protected:
    void SetUp() override { QDir().mkpath(folder.filePath(QStringLiteral("lng"))); }

    void WriteEnglish(const QString& fileName = QStringLiteral("b_english.lng"))
    {
        QString output;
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

    TestProgramFolder folder;
};

} // namespace

TEST_F(LocalizatorTest, ListsReadableFilesByFileNameAndLogsTheOthers)
{
    WriteEnglish();
    folder.writeFile(QStringLiteral("lng/a_broken.lng"), QByteArray("not a database"));
    QString output;
    ASSERT_TRUE(WriteLngWithIsql(
        folder.filePath(QStringLiteral("lng/0_deutsch.lng")), QStringLiteral("Deutsch"), {}, &output))
        << output.toStdString();

    TLocalizator engine(QStringLiteral("lng"), kUser, kPassword);

    ASSERT_EQ(engine.LngList().size(), 2);
    EXPECT_EQ(engine.LngList()[0].LngName, QStringLiteral("Deutsch"));
    EXPECT_EQ(engine.LngList()[1].LngName, QStringLiteral("English"));
    EXPECT_TRUE(engine.LastError().isEmpty());
    EXPECT_TRUE(engine.SelLngName().isEmpty());
    EXPECT_TRUE(folder.readFile(QStringLiteral("error_data.log")).contains("a_broken.lng"));
}

TEST_F(LocalizatorTest, EmptyFolderGivesNoLanguagesAndTextsStayCzech)
{
    QDir(folder.filePath(QStringLiteral("lng"))).removeRecursively();
    TLocalizator engine(QStringLiteral("lng"), kUser, kPassword);
    EXPECT_TRUE(engine.LngList().isEmpty());
    EXPECT_EQ(engine.LastError(), QStringLiteral("Can't build language list"));
    EXPECT_TRUE(QDir(folder.filePath(QStringLiteral("lng"))).exists());
    SetTranslator(&engine);
    EXPECT_EQ(TrText(QStringLiteral("Chyba")), QStringLiteral("Chyba"));
    SetTranslator(nullptr);
}

TEST_F(LocalizatorTest, SelectedLanguageTranslatesTextsAndFormats)
{
    WriteEnglish();
    TLocalizator engine(QStringLiteral("lng"), kUser, kPassword);
    engine.SetSelLngName(QStringLiteral("English"));
    ASSERT_EQ(engine.SelLngName(), QStringLiteral("English")) << engine.LastError().toStdString();
    // The rows are in memory: the file may go away.
    ASSERT_TRUE(QFile::remove(folder.filePath(QStringLiteral("lng/b_english.lng"))));

    SetTranslator(&engine);
    EXPECT_EQ(TrText(QStringLiteral("Chyba")), QStringLiteral("Error"));
    EXPECT_EQ(TrText(QStringLiteral("Jiný text"), QStringLiteral("msgNoGps")), QStringLiteral("GPS is not set up!"));
    EXPECT_EQ(TrText(QStringLiteral("Neznámý")), QStringLiteral("Neznámý"));
    EXPECT_EQ(TrFormat(QStringLiteral("Uloženo %d řádků"), { 5 }), QStringLiteral("Saved 5 rows"));
    // The translation's placeholders do not fit: the Czech format is used.
    EXPECT_EQ(TrFormat(QStringLiteral("Nalezeno %d zařízení"), { 7 }), QStringLiteral("Nalezeno 7 zařízení"));

    // An unknown language keeps the one selected.
    engine.SetSelLngName(QStringLiteral("Klingon"));
    EXPECT_EQ(engine.LastError(), QStringLiteral("Language \"Klingon\" doesn't exist"));
    EXPECT_EQ(engine.SelLngName(), QStringLiteral("English"));
    EXPECT_EQ(TrText(QStringLiteral("Chyba")), QStringLiteral("Error"));

    // An empty name clears the selection: Czech again.
    engine.SetSelLngName(QString());
    EXPECT_EQ(TrText(QStringLiteral("Chyba")), QStringLiteral("Chyba"));
    SetTranslator(nullptr);
}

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
    folder.writeFile(QStringLiteral("lng/b_english.lng"), QByteArray("damaged"));
    engine.SetSelLngName(QStringLiteral("English"));

    EXPECT_EQ(engine.LastError(), QStringLiteral("Can't connect to language file"));
    EXPECT_EQ(engine.SelLngName(), QStringLiteral("Deutsch"));
    SetTranslator(&engine);
    EXPECT_EQ(TrText(QStringLiteral("Chyba")), QStringLiteral("Fehler"));
    SetTranslator(nullptr);
    EXPECT_TRUE(folder.readFile(QStringLiteral("error_data.log")).contains("b_english.lng"));
}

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
    writer.SaveLngFile(QStringLiteral("de.lng"), QStringLiteral("Deutsch"), QString(), false);
    ASSERT_TRUE(writer.LastError().isEmpty()) << writer.LastError().toStdString();
    // Saved again: the rows are found and refreshed, not added twice.
    writer.SaveLngFile(QStringLiteral("de.lng"), QStringLiteral("Deutsch"), QString(), false);
    ASSERT_TRUE(writer.LastError().isEmpty());
    const QString path = folder.filePath(QStringLiteral("lng/de.lng"));
    EXPECT_EQ(ReadLngRows({ path, kUser, kPassword }).size(), 2);

    TLocalizator reader(QStringLiteral("lng"), kUser, kPassword);
    ASSERT_EQ(reader.LngList().size(), 1);
    EXPECT_EQ(reader.LngList()[0].LngName, QStringLiteral("Deutsch"));
    reader.SetSelLngName(QStringLiteral("Deutsch"));
    EXPECT_EQ(reader.Tr(QStringLiteral("Chyba")), QStringLiteral("Fehler"));
    EXPECT_EQ(reader.Tr(QStringLiteral("?"), QStringLiteral("msgWarn")), QStringLiteral("Warnung ěščř"));
}
