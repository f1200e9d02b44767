// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/SettingsFile.h"
#include "base/TrinketeerError.h"
#include "storage/KeyValueFile.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

// Checks how a Settings value goes to and from Trinketeer.ini. Each test works in a TempFolder of
// its own, so no test sees another's file. Some tests put a file there by hand and read it; others
// write a Settings and compare the exact bytes, then read it back and compare the whole value.
// someSettings() is the shared starting point, and tests change single fields of it. PrintTo
// stands outside the unnamed namespace because GoogleTest finds it through the type's own
// namespace when it prints a mismatch.
void PrintTo(const Settings& s, std::ostream* os)
{
    *os << "{left=" << s.left << " top=" << s.top << " truckDate=" << s.truckDate.toStdString()
        << " overWrite=" << s.overWrite << " lastProject=" << s.lastProject.toStdString()
        << " language=" << (s.language ? languageCode(*s.language).toStdString() : "none")
        << " recentProjects=" << s.recentProjects.join(u'|').toStdString() << "}";
}

namespace {

// The language, the recent projects and the mod folders are left unset, so a test can start from
// here and expect no keys for them.
Settings someSettings()
{
    Settings s;
    // A negative position has to survive the trip through text with its sign.
    s.left = -1200;
    s.top = 345;
    // The value holds commas, spaces and colons, none of which may end or split it when the line
    // is read.
    s.truckDate = QStringLiteral("Wed, 21 Oct 2026 07:28:00 GMT");
    s.overWrite = true;
    // Characters outside ASCII show whether the path is written and read as UTF-8.
    s.lastProject = QStringLiteral("/home/m/プロジェクト/duck.trnprj");
    return s;
}

} // namespace

TEST(SettingsFile, WithoutAFileEveryValueIsItsDefaultAndNothingIsCreated)
{
    TempFolder folder;
    EXPECT_EQ(readSettings(folder.path()), Settings());
    // Reading must have no side effect: a file made on the way to the defaults would show up as an
    // entry here.
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
}

TEST(SettingsFile, ANewFileHoldsWindowDataOptionAndReadsBack)
{
    TempFolder folder;
    // The folder is given with a trailing slash here and without one at the reads below; both
    // forms have to lead to the same file.
    writeSettings(folder.path() + u'/', someSettings());

    // The whole file is compared, which pins the order of the sections and keys and the blank line
    // after each section. It also shows that an unset language and an empty list of recent
    // projects add nothing.
    EXPECT_EQ(readBytes(folder.file(QStringLiteral("Trinketeer.ini"))),
              keyValueBytes({
                  "[Window]",
                  "Left=-1200",
                  "Top=345",
                  "",
                  "[Data]",
                  "TruckDate=Wed, 21 Oct 2026 07:28:00 GMT",
                  "",
                  "[Option]",
                  "OverWrite=1",
                  "LastProject=/home/m/プロジェクト/duck.trnprj",
                  "",
              }));
    EXPECT_EQ(readSettings(folder.path()), someSettings());

    // Defaults written over a full file must replace what is there. If a default were skipped as
    // not worth writing, the old Left=-1200 would come back at the next read.
    writeSettings(folder.path(), Settings());
    EXPECT_EQ(readSettings(folder.path()), Settings());
}

TEST(SettingsFile, AnUnreadableKeyTakesItsDefaultAlone)
{
    TempFolder folder;
    // Section and key names are partly in lower case and the lines end in a bare line feed, and
    // both have to be accepted. The text abc is no number and yes is not taken as a flag, while
    // their neighbours in the same sections are readable.
    writeBytes(settingsFilePath(folder.path()),
               "[window]\nleft=abc\ntop=20\n[Data]\nTruckDate=d\n[Option]\nOverWrite=yes\nLastProject=/p\n");
    // left and overWrite are not set here, so they are expected at their defaults.
    Settings expected;
    expected.top = 20;
    expected.truckDate = QStringLiteral("d");
    expected.lastProject = QStringLiteral("/p");
    EXPECT_EQ(readSettings(folder.path()), expected);
}

TEST(SettingsFile, WritingKeepsWhatElseTheFileHolds)
{
    TempFolder folder;
    const QString path = settingsFilePath(folder.path());
    // This file has its sections in another order than a new one, a key in lower case, and a key
    // and a section that Settings does not know.
    writeBytes(path,
               keyValueBytes({
                   "[Option]",
                   "Theme=dark",
                   "overwrite=0",
                   "",
                   "[Mine]",
                   "Note=keep me",
                   "",
               }));
    writeSettings(folder.path(), someSettings());

    // An existing key keeps its place and spelling and gets the new value, so overwrite=0 becomes
    // overwrite=1. LastProject was missing and goes after the last key of its section, before the
    // blank line. The missing sections are added at the end, after [Mine].
    EXPECT_EQ(readBytes(path),
              keyValueBytes({
                  "[Option]",
                  "Theme=dark",
                  "overwrite=1",
                  "LastProject=/home/m/プロジェクト/duck.trnprj",
                  "",
                  "[Mine]",
                  "Note=keep me",
                  "",
                  "[Window]",
                  "Left=-1200",
                  "Top=345",
                  "",
                  "[Data]",
                  "TruckDate=Wed, 21 Oct 2026 07:28:00 GMT",
                  "",
              }));
}

TEST(SettingsFile, TheLanguageIsReadWhenItIsJaOrEnAndWrittenOnlyOnceChosen)
{
    const struct {
        const char* line;
        std::optional<Language> language;
        const char* afterWriting; // the key's text once written back, "-" for none
    } cases[] = {
        {"Language=ja", Language::Japanese, "ja"},
        {"Language=en", Language::English, "en"},
        {"language= EN ", Language::English, "en"},
        {"Language=fr", std::nullopt, "fr"},
        {"Language=", std::nullopt, ""},
        {"Other=1", std::nullopt, "-"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        TempFolder folder;
        const QString path = settingsFilePath(folder.path());
        // OverWrite is there so that the section holds a readable key in every case, including the
        // one without a language.
        writeBytes(path, keyValueBytes({"[Option]", "OverWrite=1", c.line, ""}));
        const Settings read = readSettings(folder.path());
        EXPECT_EQ(read.language, c.language);
        // No choice adds no key and leaves what stood there.
        writeSettings(folder.path(), read);
        // The fallback "-" tells a missing key from an empty one: "Language=" gives empty text,
        // "Other=1" gives "-". A recognised value is written back as its code, so " EN " turns
        // into "en", while the unknown "fr" stays as it was.
        EXPECT_EQ(
            KeyValueFile(path).readText(QStringLiteral("Option"), QStringLiteral("Language"), QStringLiteral("-")),
            QString::fromUtf8(c.afterWriting));
    }

    TempFolder folder;
    Settings chosen = someSettings();
    chosen.language = Language::English;
    writeSettings(folder.path(), chosen);
    // The new key comes last in [Option], straight after LastProject, and only the blank line
    // follows it.
    EXPECT_TRUE(readBytes(settingsFilePath(folder.path()))
                    .endsWith("LastProject=/home/m/プロジェクト/duck.trnprj\r\nLanguage=en\r\n\r\n"));
    EXPECT_EQ(readSettings(folder.path()), chosen);
}

TEST(SettingsFile, AFileThatIsNotUtf8IsReportedAndLeftUntouched)
{
    TempFolder folder;
    const QString path = settingsFilePath(folder.path());
    // The byte FC is ü in Latin-1 and cannot occur in UTF-8. The hex escape ends before the h
    // because that is no hex digit; a letter from a to f there would be drawn into it.
    const QByteArray latin1 = "[Option]\r\nLastProject=C:\\Projekte\\M\xFChle.trnprj\r\n";
    writeBytes(path, latin1);

    // The inner catch checks the message and throws the error on, since EXPECT_THROW has to see it
    // as well. If nothing is thrown, the catch is skipped and EXPECT_THROW fails the test.
    EXPECT_THROW(
        {
            try {
                readSettings(folder.path());
            } catch (const TrinketeerError& e) {
                // The file and the way out, not the decoder's sentence.
                EXPECT_EQ(e.message(),
                          QStringLiteral("設定ファイル \"%1\" は UTF-8 ではないため読み込めません。\n"
                                         "UTF-8 で保存し直すか、このファイルを削除して初期設定で始めてください。")
                              .arg(QDir::toNativeSeparators(path)));
                throw;
            }
        },
        TrinketeerError);
    // Writing has to fail too. Replacing the file would lose the user's text, so its bytes are
    // compared afterwards.
    EXPECT_THROW(writeSettings(folder.path(), someSettings()), TrinketeerError);
    EXPECT_EQ(readBytes(path), latin1);
}

TEST(SettingsFile, TheRecentProjectsHaveASectionOfTheirOwnOnceThereIsOne)
{
    TempFolder folder;
    const QString path = settingsFilePath(folder.path());
    Settings settings = someSettings();
    settings.recentProjects = {QStringLiteral("/home/m/プロジェクト/duck.trnprj"), QStringLiteral("/m/a b.trnprj")};
    writeSettings(folder.path(), settings);
    // The keys are numbered from 1 in the order of the list, and a path with a space needs no
    // quoting.
    EXPECT_TRUE(readBytes(path).endsWith(
        "[RecentProjects]\r\nProject1=/home/m/プロジェクト/duck.trnprj\r\nProject2=/m/a b.trnprj\r\n\r\n"));
    EXPECT_EQ(readSettings(folder.path()), settings);

    // A shorter list leaves no stale key behind.
    settings.recentProjects = {QStringLiteral("/m/c.trnprj")};
    writeSettings(folder.path(), settings);
    // The blank line directly after Project1 at the end of the file proves that Project2 is gone.
    EXPECT_TRUE(readBytes(path).endsWith("[RecentProjects]\r\nProject1=/m/c.trnprj\r\n\r\n"));

    // Read as written by hand: empty entries, repeats and keys beyond the
    // five are left out.
    writeBytes(path, "[recentprojects]\nProject1=/a\nProject2=\nProject3=/a\nProject4=/b\nProject6=/c\n");
    // /a comes from Project1 and /b from Project4. Project2 is empty, Project3 repeats /a and
    // Project6 lies past the last key that counts. The gaps do not end the list.
    EXPECT_EQ(readSettings(folder.path()).recentProjects, (QStringList{QStringLiteral("/a"), QStringLiteral("/b")}));
}

TEST(SettingsFile, EachGameHasOneModFolderKeptOnceChosen)
{
    TempFolder folder;
    const QString path = settingsFilePath(folder.path());
    writeSettings(folder.path(), someSettings());
    EXPECT_FALSE(readBytes(path).contains("ModFolder")) << "no choice, no key";

    // Chosen in the mod details or at Pack and install: the same folder the
    // trucks dialog shows for a reading with mods.
    Settings chosen = someSettings();
    chosen.setModFolder(Game::Ats, QStringLiteral("/home/m/ats mods"));
    writeSettings(folder.path(), chosen);
    // Setting the one folder writes the game's whole group, with the source, game folder and mods
    // at their defaults. ATSSource directly after the section's name shows that no ETS2 key was
    // added before it.
    EXPECT_TRUE(readBytes(path).endsWith("[Trucks]\r\nATSSource=lists\r\nATSGameFolder=\r\nATSMods=0\r\n"
                                         "ATSModFolder=/home/m/ats mods\r\n\r\n"));
    const Settings read = readSettings(folder.path());
    // modFolder() and trucksOf() have to give the same value, while the other game's folder stays
    // empty.
    EXPECT_EQ(read.modFolder(Game::Ats), QStringLiteral("/home/m/ats mods"));
    EXPECT_EQ(read.trucksOf(Game::Ats).modFolder, QStringLiteral("/home/m/ats mods"));
    EXPECT_EQ(read.modFolder(Game::Ets2), QString());
    EXPECT_EQ(read, chosen);

    // Emptied again: found by default, and the file says so.
    chosen.setModFolder(Game::Ats, QString());
    writeSettings(folder.path(), chosen);
    // The key stays in the file with an empty value instead of being removed.
    EXPECT_TRUE(readBytes(path).contains("ATSModFolder=\r\n"));
    EXPECT_EQ(readSettings(folder.path()), chosen);
}

// A file of an earlier version kept the install folder apart from the
// reading's mod folder: both are read, the install folder winning, and one
// key is written back.
TEST(SettingsFile, AnEarlierFilesTwoModFoldersBecomeOne)
{
    struct Case {
        const char* label;
        QByteArray file;
        QString modFolder;
        TruckSource source;
    };
    // The [Install] key wins only if it holds something: /m/installed beats /m/read, but an empty
    // key gives way to /m/read. The source comes from [Trucks], and is Lists where that section is
    // absent.
    const QList<Case> cases{
        {"install only", "[Install]\r\nETS2ModFolder=/m/installed\r\n", QStringLiteral("/m/installed"),
         TruckSource::Lists},
        {"trucks only", "[Trucks]\r\nETS2Source=game\r\nETS2ModFolder=/m/read\r\n", QStringLiteral("/m/read"),
         TruckSource::Game},
        {"both, disagreeing",
         "[Trucks]\r\nETS2Source=game\r\nETS2Mods=1\r\nETS2ModFolder=/m/read\r\n"
         "[Install]\r\nETS2ModFolder=/m/installed\r\n",
         QStringLiteral("/m/installed"), TruckSource::Game},
        {"an empty install key",
         "[Trucks]\r\nETS2Source=game\r\nETS2ModFolder=/m/read\r\n[Install]\r\nETS2ModFolder=\r\n",
         QStringLiteral("/m/read"), TruckSource::Game},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        TempFolder folder;
        const QString path = settingsFilePath(folder.path());
        writeBytes(path, c.file);
        const Settings read = readSettings(folder.path());
        EXPECT_EQ(read.modFolder(Game::Ets2), c.modFolder);
        EXPECT_EQ(read.trucksOf(Game::Ets2).source, c.source);

        writeSettings(folder.path(), read);
        const QByteArray written = readBytes(path);
        // The text is counted over the whole file, so one hit means that the two sections no
        // longer hold a folder each.
        EXPECT_EQ(written.count("ModFolder="), 1) << written.toStdString();
        // The file that had [Install] alone must have gained a [Trucks] section by now.
        EXPECT_TRUE(written.contains("[Trucks]\r\nETS2Source=")) << written.toStdString();
        EXPECT_TRUE(written.contains("ETS2ModFolder=" + c.modFolder.toUtf8() + "\r\n")) << written.toStdString();
        // Reading the rewritten file gives the same settings, so merging the two keys loses
        // nothing and does not have to be repeated.
        EXPECT_EQ(readSettings(folder.path()), read);
    }
}
