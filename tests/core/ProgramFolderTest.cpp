#include "core/ProgramFolder.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

void Write(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray Read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// A machine with merged /usr: "bin" is a link to "usr/bin", where installed
// programs live; a build tree elsewhere.
class ProgramFolderRule : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        ASSERT_TRUE(QDir().mkpath(Path("usr/bin")) && QDir().mkpath(Path("build/src/app")));
        ASSERT_TRUE(QFile::link(Path("usr/bin"), Path("bin")));
    }
    QString Path(const QString& relative) const { return root.filePath(relative); }

    QTemporaryDir root;
};

TEST_F(ProgramFolderRule, InstalledProgramsUseTheUsersDataFolderAndSkarvoHomeWins)
{
    const QString data = Path("home/.local/share");
    struct Case
    {
        const char* name;
        QString home, programDir, expected;
    } const cases[] = {
        { "installed", {}, Path("usr/bin"), data + "/skarvo" },
        { "installed, started through the /bin link", {}, Path("bin"), data + "/skarvo" },
        { "build tree", {}, Path("build/src/app"), Path("build/src/app") },
        { "SKARVO_HOME over an installed program", Path("chosen"), Path("usr/bin"), Path("chosen") },
        { "SKARVO_HOME over a build tree", Path("chosen/"), Path("build/src/app"), Path("chosen") },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ChooseProgramFolder({ c.home, c.programDir, Path("usr/bin"), data }), c.expected);
    }
}

// The installed defaults as a package lays them out (read-only files) and the
// user's data folder without the program folder yet.
class FirstStartCopy : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        Write(Defaults("scripts/scan.pas"), "scan script");
        Write(Defaults("lng/English.lng"), "language");
        Write(Defaults("vendor.dat"), "vendors");
        QFile::setPermissions(
            Defaults("scripts/scan.pas"), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    }
    QString Defaults(const QString& relative = {}) const { return root.filePath("share/skarvo/" + relative); }
    QString User(const QString& relative = {}) const { return root.filePath("data/skarvo/" + relative); }

    QTemporaryDir root;
    QString error;
};

TEST_F(FirstStartCopy, MakesTheFolderAsAWritableCopyOfTheDefaults)
{
    ASSERT_TRUE(SeedProgramFolder(User(), Defaults(), &error)) << error.toStdString();
    EXPECT_EQ(Read(User("scripts/scan.pas")), "scan script");
    EXPECT_EQ(Read(User("lng/English.lng")), "language");
    EXPECT_EQ(Read(User("vendor.dat")), "vendors");
    EXPECT_TRUE(QFile::permissions(User("scripts/scan.pas")) & QFile::WriteOwner);
    // Nothing of the copy's working folder is left beside it.
    EXPECT_EQ(QDir(root.filePath("data")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        QStringList { "skarvo" });
}

TEST_F(FirstStartCopy, AnExistingFolderIsTheUsersAndStaysAsItIs)
{
    Write(User("scripts/scan.pas"), "the user's own script");
    ASSERT_TRUE(SeedProgramFolder(User(), Defaults(), &error));
    EXPECT_EQ(Read(User("scripts/scan.pas")), "the user's own script");
    EXPECT_FALSE(QFile::exists(User("vendor.dat")));
}

TEST_F(FirstStartCopy, WithoutDefaultsOrWithAnUnusableDataFolder)
{
    ASSERT_TRUE(SeedProgramFolder(User(), root.filePath("share/none"), &error));
    EXPECT_FALSE(QFile::exists(User()));

    Write(root.filePath("file"), "not a folder");
    EXPECT_FALSE(SeedProgramFolder(root.filePath("file/skarvo"), Defaults(), &error));
    EXPECT_FALSE(error.isEmpty());
}

// An installed program started again after the package was upgraded: the
// defaults of the older package were copied at the first start, the newer
// package ships changed and new files. The start-up brings in what the user
// has not changed; the user's own files and data stay.
class UpgradedDefaults : public FirstStartCopy
{
protected:
    void SetUp() override
    {
        FirstStartCopy::SetUp();
        ASSERT_TRUE(QDir().mkpath(root.filePath("usr/bin")));
        Write(Defaults("scripts/snooper.pas"), "snooper script");
        Write(Defaults("lng/Deutsch.lng"), "old German");
    }
    // As with a language file, whose bytes change when it is read: the lines
    // "read" after the first line of a .lng file do not change what it holds.
    static QByteArray Content(const QString& path)
    {
        if (!path.endsWith(".lng"))
            return FileChecksum(path);
        return QCryptographicHash::hash(Read(path).split('\n').constFirst(), QCryptographicHash::Sha256)
            .toHex();
    }
    void ReadLanguage(const QString& relative) const
    {
        QFile file(User(relative));
        ASSERT_TRUE(file.open(QIODevice::Append));
        file.write("\nread");
    }
    bool Start()
    {
        const TProgramFolderFacts installed { {}, root.filePath("usr/bin"), root.filePath("usr/bin"),
            root.filePath("data") };
        const TContentChecksum content = Content;
        return PrepareProgramFolder(installed, Defaults(), content, &error);
    }
};

TEST_F(UpgradedDefaults, NewAndUpdatedShippedFilesArriveAndTheUsersFilesStay)
{
    ASSERT_TRUE(Start()) << error.toStdString();
    ReadLanguage("lng/English.lng");
    Write(User("scripts/scan.pas"), "the user's own script");
    Write(User("nastaveni.ini"), "settings");
    QFile::remove(User("lng/Deutsch.lng"));

    // The newer package.
    Write(Defaults("scripts/scan.pas"), "new scan script");
    Write(Defaults("scripts/snooper.pas"), "new snooper script");
    Write(Defaults("lng/English.lng"), "new language");
    Write(Defaults("lng/Deutsch.lng"), "new German");
    Write(Defaults("lng/Polski.lng"), "Polish");
    Write(Defaults("vendor.dat"), "new vendors");
    ASSERT_TRUE(Start()) << error.toStdString();

    EXPECT_EQ(Read(User("scripts/snooper.pas")), "new snooper script");
    EXPECT_EQ(Read(User("lng/English.lng")), "new language");
    EXPECT_EQ(Read(User("lng/Polski.lng")), "Polish");
    EXPECT_EQ(Read(User("vendor.dat")), "new vendors");
    EXPECT_EQ(Read(User("scripts/scan.pas")), "the user's own script");
    EXPECT_EQ(Read(User("nastaveni.ini")), "settings");
    EXPECT_FALSE(QFile::exists(User("lng/Deutsch.lng")));
    EXPECT_TRUE(QFile::permissions(User("vendor.dat")) & QFile::WriteOwner);

    // The user's script stays the user's through a later upgrade too, and a
    // file brought in by the last one is replaced by the next.
    Write(Defaults("scripts/scan.pas"), "newest scan script");
    Write(Defaults("lng/Polski.lng"), "newer Polish");
    ReadLanguage("lng/Polski.lng");
    ASSERT_TRUE(Start()) << error.toStdString();
    EXPECT_EQ(Read(User("scripts/scan.pas")), "the user's own script");
    EXPECT_EQ(Read(User("lng/Polski.lng")), "newer Polish");
}

// A folder made before the program kept the shipped files' checksums: only a
// missing shipped file is added, as no file there is known to be a copy.
TEST_F(UpgradedDefaults, AFolderOfUnknownOriginGetsOnlyWhatItLacks)
{
    Write(User("scripts/scan.pas"), "scan script of some older package");
    Write(User("vendor.dat"), "vendors");
    ASSERT_TRUE(Start()) << error.toStdString();
    EXPECT_EQ(Read(User("scripts/scan.pas")), "scan script of some older package");
    EXPECT_EQ(Read(User("scripts/snooper.pas")), "snooper script");

    // A file equal to the shipped one is known from then on.
    Write(Defaults("vendor.dat"), "new vendors");
    ASSERT_TRUE(Start()) << error.toStdString();
    EXPECT_EQ(Read(User("vendor.dat")), "new vendors");
    EXPECT_EQ(Read(User("scripts/scan.pas")), "scan script of some older package");
}

TEST_F(UpgradedDefaults, AProgramOutsideTheInstalledFolderLeavesItsFolderAlone)
{
    const TProgramFolderFacts buildTree { User(), root.filePath("build"), root.filePath("usr/bin"),
        root.filePath("data") };
    ASSERT_TRUE(PrepareProgramFolder(buildTree, Defaults(), FileChecksum, &error));
    EXPECT_FALSE(QFile::exists(User()));
}

} // namespace
