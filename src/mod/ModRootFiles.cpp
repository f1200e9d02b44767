// SPDX-License-Identifier: GPL-3.0-or-later
#include "mod/ModRootFiles.h"

#include "base/FileNameCase.h"
#include "definition/DefinitionChecks.h"
#include "gamedata/SiiUnits.h"
#include "mod/ModManifest.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <algorithm>

namespace {

// Decides which files at the root of a mod folder belong in its package, and in what order they go
// in. A ModRootFiles value carries the icon and description names, either the fixed ones or those
// read from a kept manifest; takes() filters by them and sort() orders by them through the same
// name tests. For a kept manifest, checkKeptManifest() then compares the names with what the
// folder walk collected. Names match under FileNameCase, and an empty configured name matches
// nothing.
bool sameName(const QString& a, const QString& b)
{
    return !b.isEmpty() && a.compare(b, FileNameCase) == 0;
}

// A manifest's names are relative to the root; a leading slash says the same.
QString rootRelative(QString name)
{
    // Repeated slashes go too: "//ui/icon.jpg" becomes "ui/icon.jpg". A name of slashes alone ends
    // up empty, which then counts as no file named.
    while (name.startsWith(u'/'))
        name.remove(0, 1);
    return name;
}

} // namespace

bool isDescriptionTranslation(const QString& name, const QString& description)
{
    const qsizetype dot = description.lastIndexOf(u'.');
    // A description in a subfolder has no translations at the root, so a slash rules out every
    // name.
    if (description.isEmpty() || description.contains(u'/'))
        return false;
    // With "mod_description.txt" the stem is "mod_description" and the suffix ".txt". A name
    // without a dot, or with its last one in front, is all stem.
    const QString stem = dot > 0 ? description.first(dot) : description;
    const QString suffix = dot > 0 ? description.sliced(dot) : QString();
    // Both parts are escaped so that their dots match only dots. The two-argument arg() fills %1
    // and %2 in one pass, so a "%2" inside the stem is not replaced.
    const QRegularExpression pattern(QStringLiteral("^%1\\.[a-z]{2}_[a-z]{2}%2$")
                                         .arg(QRegularExpression::escape(stem), QRegularExpression::escape(suffix)),
                                     FileNameCase == Qt::CaseInsensitive ? QRegularExpression::CaseInsensitiveOption
                                                                         : QRegularExpression::NoPatternOption);
    return pattern.match(name).hasMatch();
}

bool ModRootFiles::takes(const QString& name) const
{
    return sameName(name, manifestFileName()) || sameName(name, icon) || sameName(name, description)
        || isDescriptionTranslation(name, description);
}

void ModRootFiles::sort(QList<PackedFile>& files) const
{
    // The first match wins, so a file named as both picture and description ranks 1. The tests
    // mirror takes(), which keeps rank 4 for files it would refuse.
    auto rank = [this](const QString& name) {
        if (sameName(name, manifestFileName()))
            return 0;
        if (sameName(name, icon))
            return 1;
        if (sameName(name, description))
            return 2;
        return isDescriptionTranslation(name, description) ? 3 : 4;
    };
    std::stable_sort(files.begin(), files.end(), [&](const PackedFile& a, const PackedFile& b) {
        const int ra = rank(a.name);
        const int rb = rank(b.name);
        return ra != rb ? ra < rb : a.name < b.name;
    });
}

ModRootFiles ownRootFiles()
{
    return ModRootFiles{true, iconFileName(), descriptionFileName()};
}

ModRootFiles keptRootFiles(const QByteArray& manifest)
{
    ModRootFiles root{false, {}, {}};
    // Values are overwritten as they come, so the last one counts if a unit or attribute repeats.
    // Without a mod_package unit both names stay empty and takes() accepts the manifest alone.
    for (const SiiUnit& unit : readSiiUnits(manifest)) {
        if (unit.className != QLatin1String("mod_package"))
            continue;
        for (const auto& [name, value] : unit.attributes) {
            if (name == QLatin1String("icon"))
                root.icon = rootRelative(value);
            else if (name == QLatin1String("description_file"))
                root.description = rootRelative(value);
        }
    }
    return root;
}

QList<Finding> checkKeptManifest(const ModRootFiles& root, const PackageContents& contents)
{
    QList<Finding> findings;
    for (const QString& named : {root.icon, root.description}) {
        if (named.isEmpty())
            continue;
        // The walk keeps root files and deeper files in separate lists, so the slash tells which
        // one can hold the name: "icon.jpg" in rootFiles, "ui/icon.jpg" in files.
        const QList<PackedFile>& holding = named.contains(u'/') ? contents.files : contents.rootFiles;
        if (std::any_of(holding.cbegin(), holding.cend(), [&](const PackedFile& file) { return file.name == named; }))
            continue;
        const QString key = named == root.icon ? QStringLiteral("icon") : QStringLiteral("description_file");
        // Null means the walk did not skip the file either, so it is reported as missing instead
        // of left out.
        const SkippedItem* out = contents.leavingOut(named);
        const QString text = out
            ? QCoreApplication::translate("ModRootFiles",
                                          "manifest.sii の %1 が名指す「%2」はパッケージに"
                                          "入りません (%3)。ゲームの MOD マネージャーに出ません。")
                  .arg(key, shownInFinding(named), skipReasonText(out->reason))
            : QCoreApplication::translate("ModRootFiles",
                                          "manifest.sii の %1 が名指す「%2」が MOD "
                                          "のフォルダにありません。ゲームの MOD マネージャーに出"
                                          "ません。ファイルを置くか、manifest.sii を直してください。")
                  .arg(key, shownInFinding(named));
        findings.append(Finding{QStringLiteral("Manifest"), text});
    }
    return findings;
}
