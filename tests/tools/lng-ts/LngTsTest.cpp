/*
 * Tests the lng-ts converter both as a program and as a library. A language file goes to .ts,
 * through lconvert to .po and back, and must return row for row. Malformed input and wrong
 * arguments must fail with set exit codes and messages. The .ts reader must keep only usable
 * translations and refuse what no language file can hold. Language files are written and read with
 * the credentials below, inside a TestProgramFolder.
 */
#include "LngTs.h"
#include "TestProgramFolder.h"
#include "database/fb/FbAttachment.h"
#include "localisation/LngFiles.h"

#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {

const QString kUser = QStringLiteral("SYSDBA");
const QString kPassword = QStringLiteral("lockerbox");

// Builds one language-file row; an empty form name marks it as a constant, so Row("fHlavni", ...)
// gives IsConstant 0 and Row("", ...) gives 1.
TLngData Row(const char* form, const char* component, const char* className, const char* property,
    const char* original, const char* translated, bool changed = false)
{
    TLngData row;
    row.FormFrame_Name = QString::fromUtf8(form);
    row.Component_Name = QString::fromUtf8(component);
    row.Class_Name = QString::fromUtf8(className);
    row.Property_Name = QString::fromUtf8(property);
    row.Value_Original = QString::fromUtf8(original);
    row.Value_Translated = QString::fromUtf8(translated);
    row.Original_Changed = changed;
    row.IsConstant = row.FormFrame_Name.isEmpty() ? 1 : 0;
    return row;
}

// Every kind of row a language file holds, with texts that XML, .po and
// Windows-1250 each treat specially.
TLngDataList SampleRows()
{
    // The rows include empty translations, the changed flag, quotes, angle brackets and
    // ampersands, CR LF inside a text, printf markers, Czech letters, and leading and trailing
    // spaces.
    return {
        Row("fHlavni", "mmHlavni", "QMenuBar", "Items[mniProgram][mniKonec].Caption", "Konec", "Exit"),
        Row("fHlavni", "pcHlavni", "QTabWidget", "Pages[tsMapa].Caption", "Mapa", "Map"),
        Row("fHlavni", "vslScanList", "QTreeView", "Header.Columns[3].Text", "SÍLA", ""),
        Row("fHlavni", "StatusBar", "TStatusBarPanels", "Panels[1].Text", "KOMPAS", "COMPASS", true),
        Row("fNastChov", "cbbParity", "QComboBox", "Items.Strings[1]", "O - sudá", "O - even"),
        Row("fNastChov", "btnSave", "QPushButton", "Hint", "Uloží \"vše\" <a> & 'to'",
            "Saves \"all\" <a> & 'it'"),
        Row("", "", "", "", "Nalezeno %d zařízení\r\nna %s", "Found %d devices\r\non %s"),
        Row("", "", "", "msgNoGps", "Nastavení GPS není zadáno!", "GPS is not set up!"),
        Row("", "", "", "", "Jen česky", ""),
        Row("", "", "", "", "Změněno", "Changed", true),
        Row("", "", "", "", "  mezery  ", "  spaces  "),
    };
}

// Rows as a file gives them back: in file order, without IDs and times.
TLngDataList Stored(const QString& path)
{
    // IDs and change times are cleared so that two files written at different moments compare
    // equal when their rows match.
    TLngDataList rows = ReadLngRows({ path, kUser, kPassword });
    for (TLngData& row : rows) {
        row.DbId = -1;
        row.LastChange.clear();
    }
    return rows;
}

// Merges stdout and stderr and waits up to two minutes. Without exitCode, the test expects exit
// code 0 and prints the output on failure. With exitCode, the code is stored instead, and a crash
// stores -1, so callers can check expected failures.
QString RunProgram(const QString& program, const QStringList& arguments, int* exitCode = nullptr)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    process.waitForFinished(120000);
    if (exitCode)
        *exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    else
        EXPECT_EQ(process.exitCode(), 0) << program.toStdString() << ": " << process.readAll().toStdString();
    return QString::fromUtf8(process.readAll());
}

QString Lconvert()
{
    // A non-empty path list replaces the PATH search, so only /usr/lib/qt6/bin is searched; the
    // result is empty when lconvert is not there.
    return QStandardPaths::findExecutable(QStringLiteral("lconvert"), { QStringLiteral("/usr/lib/qt6/bin") });
}

} // namespace

// A translator's trip: the language file to .ts, to gettext's .po (Poedit,
// Weblate) and back, into a language file with every row as it was.
TEST(LngTs, LanguageFileSurvivesTheTripThroughTsAndPo)
{
    const QString lconvert = Lconvert();
    // A missing lconvert fails the test instead of skipping it.
    ASSERT_FALSE(lconvert.isEmpty()) << "lconvert (Debian qt6-l10n-tools) is needed";
    TestProgramFolder folder;
    const QString original = folder.filePath(QStringLiteral("original.lng"));
    CreateLngFile({ original, kUser, kPassword }, QStringLiteral("English"), QImage(), SampleRows());

    const QString ts = folder.filePath(QStringLiteral("english.ts"));
    const QString po = folder.filePath(QStringLiteral("english.po"));
    const QString back = folder.filePath(QStringLiteral("back.ts"));
    const QString result = folder.filePath(QStringLiteral("result.lng"));
    // Four conversions in turn: .lng to .ts with language "en", .ts to .po, .po back to .ts, and
    // .ts into a new .lng; each must exit with 0.
    RunProgram(
        QStringLiteral(LNG_TS_PROGRAM), { QStringLiteral("--language"), QStringLiteral("en"), original, ts });
    RunProgram(lconvert, { QStringLiteral("-i"), ts, QStringLiteral("-o"), po });
    // Confirms that the .po holds source texts as msgid entries, here the menu caption "Konec".
    EXPECT_TRUE(folder.readFile(QStringLiteral("english.po")).contains("msgid \"Konec\""));
    RunProgram(lconvert, { QStringLiteral("-i"), po, QStringLiteral("-o"), back });
    RunProgram(QStringLiteral(LNG_TS_PROGRAM), { back, result });

    EXPECT_EQ(ReadLngInfo({ result, kUser, kPassword }).LngName, QStringLiteral("English"));
    // The expected rows are read back from the original file rather than taken from SampleRows, so
    // anything the first write normalises counts as expected on both sides.
    const TLngDataList expected = Stored(original);
    const TLngDataList got = Stored(result);
    // Rows are compared index by index, so the trip must also keep file order.
    ASSERT_EQ(got.size(), expected.size());
    for (qsizetype i = 0; i < got.size(); ++i)
        EXPECT_EQ(got[i], expected[i])
            << "row " << i << ": " << expected[i].Value_Original.toStdString() << " -> "
            << got[i].Value_Original.toStdString() << " / " << got[i].Value_Translated.toStdString();
}

TEST(LngTs, ProgramRefusesWhatItCannotConvert)
{
    TestProgramFolder folder;
    // Unclosed XML, expected to be refused with a message that mentions a line.
    folder.writeFile(QStringLiteral("broken.ts"), "<TS><context><name>fX</name><message><source>A</source>");
    // Well-formed, but without a Language context, so it carries no language name.
    folder.writeFile(QStringLiteral("nameless.ts"),
        "<TS version=\"2.1\"><context><name>Texts</name><message>"
        "<source>Ano</source><translation>Yes</translation>"
        "</message></context></TS>");
    // Each case gives the arguments, the expected exit code and a text the merged output must
    // contain. Code 1 is used for unreadable or unusable input, code 2 for argument mistakes such
    // as a .po target or a single argument.
    const struct
    {
        QStringList arguments;
        int exitCode;
        const char* says;
    } cases[] = {
        { { folder.filePath(QStringLiteral("broken.ts")), folder.filePath(QStringLiteral("a.lng")) }, 1,
            "line" },
        { { folder.filePath(QStringLiteral("nameless.ts")), folder.filePath(QStringLiteral("a.lng")) }, 1,
            "names no language" },
        { { folder.filePath(QStringLiteral("missing.lng")), folder.filePath(QStringLiteral("a.ts")) }, 1,
            "missing.lng" },
        { { folder.filePath(QStringLiteral("nameless.ts")), folder.filePath(QStringLiteral("a.po")) }, 2,
            ".lng to .ts" },
        { { folder.filePath(QStringLiteral("nameless.ts")) }, 2, "one input" },
    };
    for (const auto& test : cases) {
        int exitCode = 0;
        const QString output = RunProgram(QStringLiteral(LNG_TS_PROGRAM), test.arguments, &exitCode);
        EXPECT_EQ(exitCode, test.exitCode) << output.toStdString();
        EXPECT_TRUE(output.contains(QString::fromUtf8(test.says))) << output.toStdString();
    }
    // No failing run may leave a.lng behind, including the two runs that tried to write it.
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("a.lng"))));
}

TEST(LngTs, ReaderTakesTranslationsAndRejectsWhatNoLanguageFileCanHold)
{
    // The Language context supplies the language name; then come one live form message, one
    // vanished message, one obsolete text and one unfinished text.
    const TLngTs language = ReadLngTs(R"(<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS><TS version="2.1" language="de">
<context><name>Language</name><message><source>čeština</source><comment>name</comment>
  <translation>Deutsch</translation></message></context>
<context><name>fHlavni</name>
  <message><location filename="x.cpp" line="3"/><source>Mapa</source><comment>pcHlavni Pages[tsMapa].Caption QTabWidget</comment>
    <translation>Karte</translation></message>
  <message><source>Staré</source><comment>btnOld Caption QPushButton</comment>
    <translation type="vanished">Alt</translation></message>
</context>
<context><name>Texts</name>
  <message><source>Chyba</source><translatorcomment>as in a dialog title</translatorcomment>
    <translation type="obsolete">Fehler</translation></message>
  <message><source>Ano</source><translation type="unfinished">Ja</translation></message>
</context></TS>)");
    EXPECT_EQ(language.LngName, QStringLiteral("Deutsch"));
    EXPECT_EQ(language.Language, QStringLiteral("de"));
    // Only two rows remain: vanished and obsolete translations are dropped, while the unfinished
    // one is kept with Original_Changed set.
    ASSERT_EQ(language.Rows.size(), 2);
    // The comment "pcHlavni Pages[tsMapa].Caption QTabWidget" splits into component, property and
    // class; the location element plays no part.
    EXPECT_EQ(
        language.Rows[0], Row("fHlavni", "pcHlavni", "QTabWidget", "Pages[tsMapa].Caption", "Mapa", "Karte"));
    EXPECT_EQ(language.Rows[1], Row("", "", "", "", "Ano", "Ja", true));

    // Refused: empty text, a root other than TS, a comment with a single word, a context without a
    // name, and length variants in a translation.
    const char* refused[] = {
        "",
        "<html/>",
        "<TS><context><name>fX</name><message><source>A</source><comment>onlyone</comment></message></"
        "context></TS>",
        "<TS><context><message><source>A</source></message></context></TS>",
        "<TS><context><name>fX</name><message><source>A</source><comment>b Caption C</comment>"
        "<translation "
        "variants=\"yes\"><lengthvariant>x</lengthvariant></translation></message></context></TS>",
    };
    for (const char* xml : refused)
        EXPECT_THROW(ReadLngTs(xml), TLngTsError) << xml;
    // A name with a space has no address in a .ts.
    EXPECT_THROW(
        WriteLngTs({ QStringLiteral("X"), {}, { Row("fX", "a b", "C", "Caption", "A", "") } }), TLngTsError);
}
