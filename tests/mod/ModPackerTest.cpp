// SPDX-License-Identifier: GPL-3.0-or-later
#include "mod/ModPacker.h"

#include "ModTestSupport.h"
#include "base/TrinketeerError.h"
#include "gamedata/Archive.h"
#include "mod/ModIcon.h"
#include "mod/ModInstall.h"
#include "mod/ModManifest.h"
#include "support/WriterTestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRandomGenerator>

#include <gtest/gtest.h>

namespace {

// Packs small mods in a temporary workspace and checks both the files on disk and what the
// callbacks were told. A PackRecorder gives the answers and keeps the findings, questions, files
// and progress it is passed; readZip then reads the archive back. Checks come first, then the
// files at the mod's root, then the archive, so a refusal leaves nothing behind while a pack
// stopped midway can leave a new manifest. The tests of installPackage copy a package into a mod
// folder and let a callback decide about replacing one.
QString packagePath(const ModWorkspace& ws)
{
    return ws.temp.file(QStringLiteral("duck.scs"));
}

} // namespace

TEST(ModPacker, WritesTheRootFilesThenAnArchiveOfTheWholeMod)
{
    ModWorkspace ws;
    // 9 x 20000 = 180000 bytes of repetition shrink well and are expected as method 8, zip's
    // deflate. The 300000 bytes of noise do not shrink and are expected as method 0, stored.
    const QByteArray model = QByteArray("geometry ").repeated(20000);
    const QByteArray texture = noise(300000);
    ws.add(QStringLiteral("model/duck/duck.pmd"), model);
    ws.add(QStringLiteral("model/duck/duck.dds"), texture);
    ws.add(QStringLiteral("locale/ja_jp/local.duck.sii"), "key[]: \"duck\"\r\n");
    ws.add(QStringLiteral("model/duck/説明.txt"), "UTF-8 names are marked so"); // zip's UTF-8 flag
    // This file and the next two are to stay out of the archive and be reported as skipped, the
    // hidden folder once by its own name and not file by file.
    ws.add(QStringLiteral("readme.txt"), "notes");
    ws.add(QStringLiteral("duck.trnprj"), "[ProjectFormat]");
    ws.add(QStringLiteral(".git/HEAD"), "ref");
    // Noise, so that even its JPEG does not deflate.
    QImage picture(552, 324, QImage::Format_RGB32);
    // The fixed seed gives the same picture on each run. The top byte of a pixel is its alpha,
    // which the OR below sets to opaque.
    QRandomGenerator generator(3);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, generator.generate() | 0xff000000u);
    }
    const QString picturePath = ws.temp.file(QStringLiteral("duck.png"));
    ASSERT_TRUE(picture.save(picturePath));

    ModDetails mod;
    mod.author = QStringLiteral("Mia");
    mod.icon = picturePath;
    mod.description = {QStringLiteral("A duck."), QStringLiteral("Quack.")};
    PackRecorder recorder;
    const PackResult result = pack(ws, mod, recorder);

    ASSERT_EQ(result.outcome, PackOutcome::Completed);
    EXPECT_EQ(result.archive, packagePath(ws)); // beside the base folder, named after it
    // Three files at the root, the definition, one locale file and three model files.
    EXPECT_EQ(result.files.size(), 8);
    const QString manifest = ws.path(QStringLiteral("manifest.sii"));
    const QString icon = ws.path(QStringLiteral("mod_icon.jpg"));
    const QString description = ws.path(QStringLiteral("mod_description.txt"));
    // The manifest comes after the description and the icon because its lines depend on whether
    // those two are there. The archive comes last, as it packs all three.
    EXPECT_EQ(recorder.files,
              (QList<QPair<QString, FileAction>>{{description, FileAction::Written},
                                                 {icon, FileAction::Written},
                                                 {manifest, FileAction::Written},
                                                 {result.archive, FileAction::Written}}));
    EXPECT_EQ(recorder.skipped,
              (QStringList{QStringLiteral(".git/"), QStringLiteral("duck.trnprj"), QStringLiteral("readme.txt")}));
    EXPECT_TRUE(recorder.refusals.isEmpty());
    EXPECT_TRUE(recorder.warnings.isEmpty());
    EXPECT_TRUE(recorder.manifestQuestions.isEmpty());

    // The flags are set by hand because both files are at the root by the time the manifest is
    // written.
    ModManifest expected = modManifest(mod, ws.definition());
    expected.icon = true;
    expected.description = true;
    EXPECT_EQ(readBytes(manifest), manifestText(expected));
    EXPECT_EQ(readBytes(description), QByteArray("A duck.\r\nQuack.\r\n"));
    EXPECT_EQ(QImage(icon).size(), QSize(ModIconWidth, ModIconHeight));

    const QList<ZipMember> members = readZip(result.archive);
    // The three root files lead in a fixed order, and the rest follow sorted by path: def, locale,
    // model, with duck.dds before duck.pmd.
    EXPECT_EQ(names(members),
              (QStringList{QStringLiteral("manifest.sii"), QStringLiteral("mod_icon.jpg"),
                           QStringLiteral("mod_description.txt"), DuckDefinition,
                           QStringLiteral("locale/ja_jp/local.duck.sii"), QStringLiteral("model/duck/duck.dds"),
                           QStringLiteral("model/duck/duck.pmd"), QStringLiteral("model/duck/説明.txt")}));
    qint64 packedBytes = 0;
    for (const ZipMember& member : members) {
        packedBytes += member.bytes.size();
        SCOPED_TRACE(member.name.toStdString());
        // A member's name is its path below the base folder, so the same name finds the file on
        // disk. This covers the generated root files as well as those added above.
        EXPECT_EQ(member.bytes, readBytes(ws.path(member.name)));
        EXPECT_FALSE(member.name.endsWith(u'/'));
    }
    // Our own reader, which reads the central directory as the game does,
    // sees the same files and the folders their names imply.
    const std::unique_ptr<Archive> archive = openArchive(result.archive);
    EXPECT_EQ(archive->kind(), ArchiveKind::Zip);
    for (const ZipMember& member : members)
        EXPECT_EQ(archive->read(member.name), member.bytes) << member.name.toStdString();
    EXPECT_EQ(archive->list(QString()),
              (FolderListing{{QStringLiteral("def"), QStringLiteral("locale"), QStringLiteral("model")},
                             {QStringLiteral("manifest.sii"), QStringLiteral("mod_description.txt"),
                              QStringLiteral("mod_icon.jpg")}}));
    EXPECT_TRUE(archive->isFolder(QStringLiteral("def/vehicle/truck/daf.xf/accessory/toyhang")));

    // Deflated where that makes it smaller: the noise is stored, and so is
    // a file too small to gain; nothing is larger than its bytes.
    const QMap<QString, int> methods{{QStringLiteral("model/duck/duck.pmd"), 8},
                                     {QStringLiteral("model/duck/duck.dds"), 0},
                                     {DuckDefinition, 0}};
    for (const ZipMember& member : members) {
        EXPECT_LE(member.compressedSize, member.bytes.size()) << member.name.toStdString();
        if (methods.contains(member.name)) {
            EXPECT_EQ(member.method, methods.value(member.name)) << member.name.toStdString();
        }
    }

    ASSERT_FALSE(recorder.progress.isEmpty());
    const PackProgress& last = recorder.progress.last();
    EXPECT_EQ(last.filesDone, 8);
    EXPECT_EQ(last.filesTotal, 8);
    EXPECT_EQ(last.bytesDone, last.bytesTotal);
    // Progress counts the bytes of the files before compression, so the total is the sum of the
    // members' unpacked sizes and not the size of the archive.
    EXPECT_EQ(last.bytesTotal, packedBytes);
    // The whole workspace is searched, since a temporary file could be left beside the archive or
    // at the mod's root.
    EXPECT_EQ(treeBelow(ws.temp.path()).filter(QStringLiteral(".tmp")), QStringList());
}

TEST(ModPacker, ADescriptionOrIconAlreadyThereIsPackedAndNamed)
{
    ModWorkspace ws;
    QImage icon(ModIconWidth, ModIconHeight, QImage::Format_RGB32);
    icon.fill(Qt::yellow);
    ASSERT_TRUE(icon.save(ws.path(QStringLiteral("mod_icon.jpg")), "JPEG"));
    ws.add(QStringLiteral("mod_description.txt"), "[color=#ff0000]Hand-made[/color]\r\n");
    PackRecorder recorder;
    ASSERT_EQ(pack(ws, ModDetails{}, recorder).outcome, PackOutcome::Completed);

    // The details name neither an icon nor a description, so these two lines can only come from
    // the files found at the root.
    ModManifest expected = modManifest(ModDetails{}, ws.definition());
    expected.icon = true;
    expected.description = true;
    EXPECT_EQ(readBytes(ws.path(QStringLiteral("manifest.sii"))), manifestText(expected));
    EXPECT_EQ(readBytes(ws.path(QStringLiteral("mod_description.txt"))),
              QByteArray("[color=#ff0000]Hand-made[/color]\r\n"));
    // Files that were already there take the same leading places as generated ones.
    EXPECT_EQ(names(readZip(packagePath(ws))).mid(0, 3),
              (QStringList{QStringLiteral("manifest.sii"), QStringLiteral("mod_icon.jpg"),
                           QStringLiteral("mod_description.txt")}));
}

TEST(ModPacker, AHandWrittenManifestIsReplacedOnlyWhenTheAnswerIsYes)
{
    // Line feeds without carriage returns, and a space where packing writes a tab, are enough for
    // this not to be taken for packing's own.
    const QByteArray handWritten = "SiiNunit\n{\nmod_package : .package_name\n{\n display_name: \"Mine\"\n}\n}\n";
    for (const bool replace : {false, true}) {
        SCOPED_TRACE(replace ? "replaced" : "kept");
        ModWorkspace ws;
        const QString manifest = ws.path(QStringLiteral("manifest.sii"));
        writeBytes(manifest, handWritten);
        PackRecorder recorder;
        recorder.replaceManifest = replace;
        ASSERT_EQ(pack(ws, ModDetails{}, recorder).outcome, PackOutcome::Completed);
        EXPECT_EQ(recorder.manifestQuestions, QStringList{manifest});
        // A manifest that is kept is still reported, with Kept as its action, and it still comes
        // first.
        EXPECT_EQ(recorder.files.value(0), qMakePair(manifest, replace ? FileAction::Written : FileAction::Kept));
        const QByteArray expected = replace ? manifestText(modManifest(ModDetails{}, ws.definition())) : handWritten;
        EXPECT_EQ(readBytes(manifest), expected);
        // The manifest is the archive's first member. A kept one is packed as it stands, even
        // though its name differs from the one the details would give.
        EXPECT_EQ(readZip(packagePath(ws)).value(0).bytes, expected);
    }

    // One that packing wrote, for other details, is replaced without a question.
    ModWorkspace ws;
    ModDetails before;
    before.displayName = QStringLiteral("Old name");
    PackRecorder first;
    ASSERT_EQ(pack(ws, before, first).outcome, PackOutcome::Completed);
    // A fresh recorder, so that an empty list of questions speaks for the second packing alone.
    PackRecorder second;
    ASSERT_EQ(pack(ws, ModDetails{}, second).outcome, PackOutcome::Completed);
    EXPECT_TRUE(second.manifestQuestions.isEmpty());
    EXPECT_EQ(readBytes(ws.path(QStringLiteral("manifest.sii"))),
              manifestText(modManifest(ModDetails{}, ws.definition())));
}

TEST(ModPacker, RefusedOrDeclinedWritesNothing)
{
    for (const bool refused : {true, false}) {
        SCOPED_TRACE(refused ? "refused" : "declined");
        ModWorkspace ws;
        ModDetails mod;
        // A double quote in the author is a refusal; an unknown category is only a warning, which
        // the user may pack despite.
        if (refused)
            mod.author = QStringLiteral("\"Mia\"");
        else
            mod.categories = {QStringLiteral("toys")};
        const QStringList before = treeBelow(ws.temp.path());
        PackRecorder recorder;
        // This answers no to the warnings. The refused round has to end as Refused all the same,
        // not as Declined.
        recorder.packDespite = false;
        const PackResult result = pack(ws, mod, recorder);
        EXPECT_EQ(result.outcome, refused ? PackOutcome::Refused : PackOutcome::Declined);
        EXPECT_EQ(recorder.refusals.size(), refused ? 1 : 0);
        EXPECT_EQ(recorder.warnings.size(), refused ? 0 : 1);
        // Not even the manifest may appear, though it is written before the archive.
        EXPECT_EQ(treeBelow(ws.temp.path()), before);
    }

    // Without a base folder, nothing is looked at.
    PackRecorder recorder;
    EXPECT_EQ(packMod(AccessoryDefinition{}, ModDetails{}, PackOptions{}, recorder.callbacks()).outcome,
              PackOutcome::Refused);
    EXPECT_EQ(recorder.refusals, (QList<Finding>{Finding{QStringLiteral("RootFolder"), noBaseFolderMessage()}}));
    ModWorkspace ws;
    AccessoryDefinition missing = ws.definition();
    missing.rootFolder = ws.temp.file(QStringLiteral("gone"));
    EXPECT_EQ(packMod(missing, ModDetails{}, PackOptions{}, recorder.callbacks()).outcome, PackOutcome::Refused);
    // The recorder is used a second time here, so its refusals have to be replaced and not added
    // to. Otherwise the first entry would still be the finding about having no base folder.
    EXPECT_TRUE(recorder.refusals.value(0).text.contains(QDir::toNativeSeparators(missing.rootFolder)));
}

// Stopped at any point, or failed midway, the old archive is exactly as it
// was and nothing else is left beside it.
TEST(ModPacker, ACancelledOrFailedPackLeavesNoArchive)
{
    // The first four stop the pack by returning false from the progress callback. FileGone lets it
    // run on and makes it throw.
    enum class Stop { AtOnce, AmongManySmallFiles, InsideAFile, AfterAFile, FileGone };
    for (const Stop stop :
         {Stop::AtOnce, Stop::AmongManySmallFiles, Stop::InsideAFile, Stop::AfterAFile, Stop::FileGone}) {
        SCOPED_TRACE(static_cast<int>(stop));
        ModWorkspace ws;
        // 3 MiB is large enough for a stop at 1 MiB to fall inside this one file.
        ws.add(QStringLiteral("model/a.pmd"), QByteArray("a").repeated(3 * 1024 * 1024));
        ws.add(QStringLiteral("model/b.pmd"), "b");
        // The stop is part of the loop's condition, so the hundred extra files are made for
        // AmongManySmallFiles only.
        for (int i = 0; stop == Stop::AmongManySmallFiles && i < 100; ++i)
            ws.add(QStringLiteral("model/c%1.pmd").arg(i));
        int reports = 0;
        const QString old = packagePath(ws);
        writeBytes(old, "old package");
        PackRecorder recorder;
        recorder.onProgress = [&](const PackProgress& p) {
            switch (stop) {
            case Stop::AtOnce:
                return false;
            case Stop::AmongManySmallFiles:
                // Nine reports pass and the tenth stops the pack, with most of the hundred small
                // files still to come.
                return ++reports < 10;
            case Stop::InsideAFile:
                return p.bytesDone < 1024 * 1024;
            case Stop::AfterAFile:
                return p.filesDone < 2;
            case Stop::FileGone:
                return true;
            }
            return true;
        };
        // Taken after the old package is written, so that package belongs to what must still be
        // there at the end.
        const QStringList before = treeBelow(ws.temp.path());
        if (stop == Stop::FileGone) {
            // Gone once the package's list is made, before the archive is
            // begun: the files are read ahead on other cores, so no later
            // moment is sure to come before b.pmd is read.
            PackCallbacks callbacks = recorder.callbacks();
            // record is a copy of the recorder's own callback, made before the new one takes its
            // place. Calling callbacks.fileDone from inside instead would make the callback call
            // itself without end.
            callbacks.fileDone = [&, record = callbacks.fileDone](const QString& path, FileAction action) {
                record(path, action);
                if (QFileInfo(path).fileName() == QLatin1String("manifest.sii"))
                    QFile::remove(ws.path(QStringLiteral("model/b.pmd")));
            };
            try {
                packMod(ws.definition(), ModDetails{}, PackOptions{}, callbacks);
                ADD_FAILURE() << "packed a file that was gone";
            } catch (const TrinketeerError& e) {
                EXPECT_TRUE(e.message().contains(QDir::toNativeSeparators(ws.path(QStringLiteral("model/b.pmd")))))
                    << e.message().toStdString();
            }
        } else {
            EXPECT_EQ(pack(ws, ModDetails{}, recorder).outcome, PackOutcome::Cancelled);
        }
        EXPECT_EQ(readBytes(old), QByteArray("old package"));
        // The root file written before the archive stays; no temporary file does.
        QStringList after = treeBelow(ws.temp.path());
        // removeAll changes nothing where there is no manifest, so this holds whether or not the
        // pack got as far as writing one.
        after.removeAll(QStringLiteral("duck/manifest.sii"));
        // The test itself deleted b.pmd, so it is put back into the list before comparing. It
        // lands at the end, which is why the list is sorted again.
        if (stop == Stop::FileGone)
            after.append(QStringLiteral("duck/model/b.pmd"));
        after.sort();
        EXPECT_EQ(after, before);
        if (stop == Stop::AmongManySmallFiles) {
            // The last report falls short of the total, which shows that the stop came midway and
            // not after the work was done.
            EXPECT_LT(recorder.progress.last().filesDone, recorder.progress.last().filesTotal);
        }
        if (stop == Stop::InsideAFile) {
            EXPECT_LT(recorder.progress.last().bytesDone, recorder.progress.last().bytesTotal);
        }
    }
}

TEST(ModPacker, WritesWhereTheOutputSaysAndRefusesAFolderThere)
{
    ModWorkspace ws;
    PackRecorder recorder;
    const QString output = ws.temp.file(QStringLiteral("out/my duck.scs"));
    QDir().mkpath(QFileInfo(output).path());
    ASSERT_EQ(pack(ws, ModDetails{}, recorder, output).outcome, PackOutcome::Completed);
    // With empty details and no such files at the root, neither an icon nor a description is made.
    EXPECT_EQ(names(readZip(output)), (QStringList{QStringLiteral("manifest.sii"), DuckDefinition}));
    EXPECT_FALSE(QFileInfo::exists(packagePath(ws)));

    // A folder now has the name of the default package. pack() throws here instead of returning an
    // outcome.
    QDir().mkpath(packagePath(ws));
    try {
        pack(ws, ModDetails{}, recorder);
        ADD_FAILURE() << "wrote over a folder";
    } catch (const TrinketeerError& e) {
        EXPECT_TRUE(e.message().startsWith(fileCreateErrorText(packagePath(ws), QString())))
            << e.message().toStdString();
    }
    // A slash after the base folder must not matter: the package still goes beside the folder
    // under its name, not into it.
    EXPECT_EQ(defaultPackagePath(ws.base + QStringLiteral("/")), packagePath(ws));
}

TEST(ModInstall, CopiesThePackageAndReplacesOnlyWhenAllowed)
{
    TempFolder temp;
    const QString package = temp.file(QStringLiteral("duck.scs"));
    // The odd 5 bytes over 3 MiB leave a short last piece for a copy made in blocks, so a lost or
    // padded end would show.
    const QByteArray bytes = noise(3 * 1024 * 1024 + 5);
    writeBytes(package, bytes);
    const QString modFolder = temp.file(QStringLiteral("mod"));
    QDir().mkpath(modFolder);
    const QString installed = modFolder + QStringLiteral("/duck.scs");

    QStringList asked;
    // Makes a callback that gives a fixed answer. asked is held by reference so that the calls
    // share one list, but yes has to be copied, as it is gone by the time the callback runs.
    auto answer = [&](bool yes) {
        return [&asked, yes](const QString& path) {
            asked.append(path);
            return yes;
        };
    };
    // Nothing is there to replace, so the no is never asked for and the package goes in.
    EXPECT_EQ(installPackage(package, modFolder, answer(false)), installed);
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_EQ(readBytes(installed), bytes);

    writeBytes(installed, "older");
    // An empty path means that nothing was installed.
    EXPECT_EQ(installPackage(package, modFolder, answer(false)), QString());
    EXPECT_EQ(readBytes(installed), QByteArray("older"));
    // With no callback to ask, the older package is kept, just as after a no.
    EXPECT_EQ(installPackage(package, modFolder, {}), QString());
    EXPECT_EQ(installPackage(package, modFolder, answer(true)), installed);
    EXPECT_EQ(readBytes(installed), bytes);
    // Two questions from five calls' worth of cases: one answered no and one answered yes, both
    // over the older package.
    EXPECT_EQ(asked, (QStringList{installed, installed}));
    EXPECT_EQ(treeBelow(modFolder), QStringList{QStringLiteral("duck.scs")});

    const QString missing = temp.file(QStringLiteral("no mod folder"));
    try {
        installPackage(package, missing, answer(true));
        ADD_FAILURE() << "installed into a missing folder";
    } catch (const TrinketeerError& e) {
        EXPECT_TRUE(e.message().contains(QDir::toNativeSeparators(missing))) << e.message().toStdString();
    }
    // A missing mod folder is an error and is not created on the way.
    EXPECT_FALSE(QFileInfo::exists(missing));
}

#ifndef Q_OS_WIN
TEST(ModInstall, APackageLinkedIntoTheModFolderIsLeftAsItIs)
{
    TempFolder temp;
    const QString package = temp.file(QStringLiteral("duck.scs"));
    writeBytes(package, "package");
    const QString modFolder = temp.file(QStringLiteral("mod"));
    QDir().mkpath(modFolder);
    ASSERT_TRUE(QFile::link(package, modFolder + QStringLiteral("/duck.scs")));
    int asked = 0;
    // The callback counts the question and answers yes, so a link left alone cannot be put down to
    // a no. The installed path is returned as for a copy, though nothing was copied.
    EXPECT_EQ(installPackage(package, modFolder, [&](const QString&) { return ++asked, true; }),
              modFolder + QStringLiteral("/duck.scs"));
    EXPECT_EQ(asked, 0);
    EXPECT_TRUE(QFileInfo(modFolder + QStringLiteral("/duck.scs")).isSymLink());
    EXPECT_EQ(readBytes(package), QByteArray("package"));
}
#endif

TEST(ModPacker, DescriptionsPerLanguageAreWrittenBesideTheOneForEveryPlayerAndPacked)
{
    ModWorkspace ws;
    // No details mention Italian, so this file has to survive both packings and still be packed.
    ws.add(QStringLiteral("mod_description.it_it.txt"), "made by hand");
    ModDetails mod;
    mod.description = {QStringLiteral("A duck.")};
    mod.languageDescriptions = {{QStringLiteral("de_de"), {QStringLiteral("Eine Ente."), QStringLiteral("Quak.")}},
                                {QStringLiteral("fr_fr"), {QStringLiteral("Un canard.")}},
                                {QStringLiteral("xx_notagame"), {QStringLiteral("no file of its own")}}};
    PackRecorder first;
    ASSERT_EQ(pack(ws, mod, first).outcome, PackOutcome::Completed);
    const QString french = ws.path(QStringLiteral("mod_description.fr_fr.txt"));
    EXPECT_EQ(readBytes(french), QByteArray("Un canard.\r\n"));
    EXPECT_FALSE(QFileInfo::exists(ws.path(QStringLiteral("mod_description.xx_notagame.txt"))));

    // fr_fr cleared: the file the first packing wrote goes, the hand-made one stays.
    mod.languageDescriptions[QStringLiteral("fr_fr")].clear();
    PackRecorder second;
    // The first packing's record of root files is handed to the second, which can then tell the
    // French file it wrote from the Italian one it did not.
    const PackResult result = pack(ws, mod, second, {}, first.rootFilesRecorded);

    ASSERT_EQ(result.outcome, PackOutcome::Completed);
    const QString german = ws.path(QStringLiteral("mod_description.de_de.txt"));
    EXPECT_EQ(readBytes(german), QByteArray("Eine Ente.\r\nQuak.\r\n"));
    EXPECT_FALSE(QFileInfo::exists(french));
    EXPECT_TRUE(second.files.contains(qMakePair(french, FileAction::Removed)));
    EXPECT_EQ(readBytes(ws.path(QStringLiteral("mod_description.it_it.txt"))), "made by hand");
    EXPECT_TRUE(second.files.contains(qMakePair(german, FileAction::Written)));
    EXPECT_TRUE(second.skipped.isEmpty()) << second.skipped.join(u' ').toStdString();
    // The language files follow the general description, German before Italian, and the hand-made
    // one is packed beside the generated one.
    EXPECT_EQ(names(readZip(result.archive)),
              (QStringList{QStringLiteral("manifest.sii"), QStringLiteral("mod_description.txt"),
                           QStringLiteral("mod_description.de_de.txt"), QStringLiteral("mod_description.it_it.txt"),
                           DuckDefinition}));
}

// A record is outside input: whatever it names, packing removes only the
// root files it writes itself.
TEST(ModPacker, AnEarlierPackingsRecordRemovesOnlyNamesPackingWrites)
{
    ModWorkspace ws;
    const QByteArray own = "the mod maker's own";
    ws.add(QStringLiteral("readme.txt"), own);
    ws.add(QStringLiteral("mod_description.txt"), "A duck.\r\n");
    PackRecorder recorder;
    // Both hashes match what is on disk, so a matching hash alone must not be enough: readme.txt
    // has to stay because of its name.
    const QList<WrittenFile> record{{QStringLiteral("readme.txt"), contentHash(own)},
                                    {QStringLiteral("mod_description.txt"), contentHash("A duck.\r\n")}};
    ASSERT_EQ(pack(ws, ModDetails{}, recorder, {}, record).outcome, PackOutcome::Completed);
    EXPECT_EQ(readBytes(ws.path(QStringLiteral("readme.txt"))), own);
    // The details have no description and the recorded hash fits, so the file goes. Without a
    // record, a description already at the root is kept and packed.
    EXPECT_FALSE(QFileInfo::exists(ws.path(QStringLiteral("mod_description.txt"))));
}
