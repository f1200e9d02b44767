// SPDX-License-Identifier: GPL-3.0-or-later
// The mod's own files at the root: what a kept manifest names goes in, what
// the details no longer give goes away (only when packing wrote it), and
// what a listing says the package would hold.
#include "mod/ModRootFiles.h"

#include "ModTestSupport.h"
#include "mod/ModManifest.h"
#include "support/WriterTestSupport.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <gtest/gtest.h>

namespace {

QString packagePath(const ModWorkspace& ws)
{
    return ws.temp.file(QStringLiteral("duck.scs"));
}

QString picture(const ModWorkspace& ws)
{
    QImage image(300, 200, QImage::Format_RGB32);
    image.fill(Qt::green);
    const QString path = ws.temp.file(QStringLiteral("picture.png"));
    image.save(path);
    return path;
}

} // namespace

TEST(ModRootFiles, AKeptManifestBringsTheFilesItNamesAndTheirTranslations)
{
    ModWorkspace ws;
    // As a published mod names its picture; values relative to the root,
    // one with the slash some mods put before it.
    ws.add(QStringLiteral("manifest.sii"),
           "SiiNunit\n{\nmod_package : .package_name\n{\n\tdisplay_name: \"Mine\"\n"
           "\ticon: \"addon.jpg\"\n\tdescription_file: \"/about.txt\"\n}\n}\n");
    for (const char* name : {"addon.jpg", "about.txt", "about.ja_jp.txt", "about.en_us.txt", "about.jp.txt",
                             "mod_icon.jpg", "mod_description.txt"})
        ws.add(QString::fromLatin1(name), name);
    PackRecorder recorder;
    ASSERT_EQ(pack(ws, ModDetails{}, recorder).outcome, PackOutcome::Completed);

    EXPECT_EQ(names(readZip(packagePath(ws))),
              (QStringList{QStringLiteral("manifest.sii"), QStringLiteral("addon.jpg"), QStringLiteral("about.txt"),
                           QStringLiteral("about.en_us.txt"), QStringLiteral("about.ja_jp.txt"), DuckDefinition}));
    EXPECT_EQ(recorder.skipped,
              (QStringList{QStringLiteral("about.jp.txt"), QStringLiteral("mod_description.txt"),
                           QStringLiteral("mod_icon.jpg")}));
    EXPECT_TRUE(recorder.warnings.isEmpty());

    // One it names that is not there, or that is left out, is a finding.
    QFile::remove(ws.path(QStringLiteral("addon.jpg")));
    QFile::remove(ws.path(QStringLiteral("about.txt")));
    ws.add(QStringLiteral(".about.txt"));
    ws.add(QStringLiteral("manifest.sii"),
           "SiiNunit\n{\nmod_package : .package_name\n{\n\tdisplay_name: \"Mine\"\n"
           "\ticon: \"addon.jpg\"\n\tdescription_file: \".about.txt\"\n}\n}\n");
    PackRecorder missing;
    missing.packDespite = false;
    EXPECT_EQ(pack(ws, ModDetails{}, missing).outcome, PackOutcome::Declined);
    ASSERT_EQ(missing.warnings.size(), 2);
    EXPECT_EQ(missing.warnings[0].field, QStringLiteral("Manifest"));
    EXPECT_TRUE(missing.warnings[0].text.contains(QStringLiteral("「addon.jpg」")))
        << missing.warnings[0].text.toStdString();
    EXPECT_TRUE(missing.warnings[1].text.contains(skipReasonText(SkipReason::Hidden)))
        << missing.warnings[1].text.toStdString();
}

TEST(ModRootFiles, PackingsOwnManifestTakesTheDescriptionsTranslations)
{
    ModWorkspace ws;
    ws.add(QStringLiteral("mod_description.txt"), "Duck");
    ws.add(QStringLiteral("mod_description.ja_jp.txt"), "アヒル");
    ws.add(QStringLiteral("mod_description.de_de.txt"), "Ente");
    PackRecorder recorder;
    ASSERT_EQ(pack(ws, ModDetails{}, recorder).outcome, PackOutcome::Completed);
    EXPECT_EQ(names(readZip(packagePath(ws))),
              (QStringList{QStringLiteral("manifest.sii"), QStringLiteral("mod_description.txt"),
                           QStringLiteral("mod_description.de_de.txt"), QStringLiteral("mod_description.ja_jp.txt"),
                           DuckDefinition}));
}

// A description or picture cleared in the details goes with the files that
// packing wrote for it, and the manifest names it no more; one the mod maker
// made or changed by hand stays.
TEST(ModRootFiles, WhatIsClearedGoesOnlyWhenPackingWroteIt)
{
    ModWorkspace ws;
    ModDetails details;
    details.description = {QStringLiteral("A duck.")};
    details.icon = picture(ws);
    PackRecorder first;
    ASSERT_EQ(pack(ws, details, first).outcome, PackOutcome::Completed);
    const QString description = ws.path(QStringLiteral("mod_description.txt"));
    const QString icon = ws.path(QStringLiteral("mod_icon.jpg"));
    ASSERT_EQ(first.rootFilesRecorded.size(), 2);
    EXPECT_EQ(first.rootFilesRecorded[0].name, QStringLiteral("mod_description.txt"));
    EXPECT_EQ(first.rootFilesRecorded[1].name, QStringLiteral("mod_icon.jpg"));

    // Cleared: both go, as removed files.
    PackRecorder cleared;
    ASSERT_EQ(pack(ws, ModDetails{}, cleared, {}, first.rootFilesRecorded).outcome, PackOutcome::Completed);
    EXPECT_FALSE(QFileInfo::exists(description));
    EXPECT_FALSE(QFileInfo::exists(icon));
    EXPECT_TRUE(cleared.files.contains(qMakePair(description, FileAction::Removed)));
    EXPECT_TRUE(cleared.files.contains(qMakePair(icon, FileAction::Removed)));
    EXPECT_EQ(readBytes(ws.path(QStringLiteral("manifest.sii"))),
              manifestText(modManifest(ModDetails{}, ws.definition())));
    EXPECT_EQ(names(readZip(packagePath(ws))), (QStringList{QStringLiteral("manifest.sii"), DuckDefinition}));
    EXPECT_TRUE(cleared.rootFilesRecorded.isEmpty());

    // Changed by hand after packing wrote it, or never written by packing:
    // kept, packed and named, and the record keeps only what is still ours.
    ASSERT_EQ(pack(ws, details, first).outcome, PackOutcome::Completed);
    writeBytes(description, "My own words.\r\n");
    PackRecorder kept;
    ASSERT_EQ(pack(ws, ModDetails{}, kept, {}, first.rootFilesRecorded).outcome, PackOutcome::Completed);
    EXPECT_EQ(readBytes(description), QByteArray("My own words.\r\n"));
    EXPECT_FALSE(QFileInfo::exists(icon));
    ModManifest expected = modManifest(ModDetails{}, ws.definition());
    expected.description = true;
    EXPECT_EQ(readBytes(ws.path(QStringLiteral("manifest.sii"))), manifestText(expected));
    EXPECT_TRUE(kept.rootFilesRecorded.isEmpty());

    // A hand-written manifest that is kept keeps every file as it is.
    ASSERT_EQ(pack(ws, details, first).outcome, PackOutcome::Completed);
    ws.add(QStringLiteral("manifest.sii"),
           "SiiNunit\n{\nmod_package : .package_name\n{\n"
           "\tdescription_file: \"mod_description.txt\"\n\ticon: \"mod_icon.jpg\"\n}\n}\n");
    PackRecorder handWritten;
    ASSERT_EQ(pack(ws, ModDetails{}, handWritten, {}, first.rootFilesRecorded).outcome, PackOutcome::Completed);
    EXPECT_TRUE(QFileInfo::exists(description));
    EXPECT_TRUE(QFileInfo::exists(icon));
    EXPECT_EQ(handWritten.rootFilesRecorded, first.rootFilesRecorded);
}

TEST(ModRootFiles, AListingWritesNothingAndNamesWhatThePackageHolds)
{
    ModWorkspace ws;
    ws.add(QStringLiteral("model/duck.pmd"));
    ws.add(QStringLiteral("readme.txt"));
    ws.add(QStringLiteral("def/vehicle/truck/accessory/toyhang/duck.sii"), "written for a blank line");
    ModDetails details;
    details.description = {QStringLiteral("A duck.")};
    const QStringList before = treeBelow(ws.temp.path());

    PackOptions options;
    options.listOnly = true;
    PackRecorder recorder;
    const PackResult listed = packMod(ws.definition(), details, options, recorder.callbacks());
    EXPECT_EQ(listed.outcome, PackOutcome::Listed);
    EXPECT_EQ(treeBelow(ws.temp.path()), before);
    EXPECT_TRUE(recorder.files.isEmpty());
    EXPECT_EQ(listed.skipped,
              (QList<SkippedItem>{{QStringLiteral("def/vehicle/truck/accessory/"), SkipReason::BlankTruck},
                                  {QStringLiteral("readme.txt"), SkipReason::RootFile}}));

    // The pack itself holds exactly that, the blank truck's file left out.
    const PackResult packed = pack(ws, details, recorder);
    ASSERT_EQ(packed.outcome, PackOutcome::Completed);
    EXPECT_EQ(packed.files, listed.files);
    EXPECT_EQ(names(readZip(packagePath(ws))), listed.files);
    EXPECT_EQ(listed.files,
              (QStringList{QStringLiteral("manifest.sii"), QStringLiteral("mod_description.txt"), DuckDefinition,
                           QStringLiteral("model/duck.pmd")}));
}
