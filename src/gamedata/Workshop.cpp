// SPDX-License-Identifier: GPL-3.0-or-later
#include "gamedata/Workshop.h"

#include "base/TrinketeerError.h"
#include "gamedata/ArchivePaths.h"
#include "gamedata/SiiUnits.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

// A versions.sii is a few hundred bytes; a huge file is no versions.sii.
constexpr qint64 MaxVersionsBytes = 1 << 20;

// The first value under exactly this name, case included. A missing attribute and an empty one
// both give an empty string.
QString attribute(const SiiUnit& unit, const QString& name)
{
    for (const auto& [key, value] : unit.attributes) {
        if (key == name)
            return value;
    }
    return {};
}

// A path ending in a slash would give an empty name, so the folder must come without one.
QString itemName(const QString& itemFolder)
{
    return QFileInfo(itemFolder).fileName();
}

// The package's folder or archive in the item: a folder of that name, else
// a zip (the name is given without ".zip"), else a file of that very name.
QString packagePath(const QDir& item, const QString& name)
{
    // The name comes from versions.sii and must be a single path piece: with a slash it could lead
    // to something other than a direct child of the item's folder.
    if (name.isEmpty() || !checkedGamePath(name) || name.contains(u'/'))
        return {};
    for (const QString& candidate : {name, name + QStringLiteral(".zip"), name + QStringLiteral(".scs")}) {
        const QFileInfo info(item.filePath(candidate));
        if (info.exists())
            return info.filePath();
    }
    return {};
}

// '*' for any run of characters, '?' for one, the rest as it is.
bool wildcardMatch(QStringView pattern, QStringView text)
{
    // Only the last star is kept for backtracking: on a mismatch its run grows by one character
    // and the rest of the pattern is tried again. With *.3 against 1.53.3, the dot at index 1
    // matches but 5 is not 3, so the run grows until the dot at index 4 and the final 3 fit.
    qsizetype p = 0;
    qsizetype t = 0;
    qsizetype star = -1; // the last '*' seen, and where its run began in text
    qsizetype resume = 0;
    while (t < text.size()) {
        if (p < pattern.size() && (pattern[p] == u'?' || pattern[p] == text[t])) {
            ++p;
            ++t;
        } else if (p < pattern.size() && pattern[p] == u'*') {
            star = p++;
            resume = t;
        } else if (star >= 0) {
            p = star + 1;
            t = ++resume;
        } else {
            return false;
        }
    }
    // Stars left over match the empty rest: 1.53* covers 1.53, while 1.53.* does not, as its dot
    // is still unmatched.
    while (p < pattern.size() && pattern[p] == u'*')
        ++p;
    return p == pattern.size();
}

QString unreadableVersionsText(const QString& item, const QString& reason)
{
    return QCoreApplication::translate("Workshop", "Workshop のアイテム %1 の versions.sii を読めません: %2")
        .arg(QDir::toNativeSeparators(item), reason);
}

} // namespace

std::vector<PackageVersion> readPackageVersions(const QByteArray& versionsSii)
{
    std::vector<PackageVersion> packages;
    for (const SiiUnit& unit : readSiiUnits(versionsSii)) {
        if (unit.className != QLatin1String("package_version_info"))
            continue;
        PackageVersion package;
        // package_name today; the first versions of the uploader's guide
        // wrote "package" and "folder".
        for (const QString& key :
             {QStringLiteral("package_name"), QStringLiteral("package"), QStringLiteral("folder")}) {
            package.packageName = attribute(unit, key);
            if (!package.packageName.isEmpty())
                break;
        }
        package.compatibleVersions = unit.array(QStringLiteral("compatible_versions"));
        package.compatibleVersions.removeAll(QString());
        package.informational
            = attribute(unit, QStringLiteral("informational")).compare(u"true", Qt::CaseInsensitive) == 0;
        // A unit without a package name is kept too; if it is chosen, packagePath gives an empty
        // path for it and workshopItem a warning.
        packages.push_back(package);
    }
    return packages;
}

bool versionMatches(const QString& pattern, const QString& version)
{
    const QString wanted = pattern.trimmed();
    if (wanted.isEmpty() || version.isEmpty())
        return false;
    // The added dot keeps whole number parts apart: 1.5 covers 1.5.2 but not 1.53.
    if (!wanted.contains(u'*') && !wanted.contains(u'?'))
        return version == wanted || version.startsWith(wanted + u'.');
    return wildcardMatch(wanted, version);
}

std::optional<PackageVersion> choosePackage(const std::vector<PackageVersion>& packages, const QString& gameVersion)
{
    if (!gameVersion.isEmpty()) {
        // File order decides, not how exact a pattern is: with 1.* listed before 1.53.*, version
        // 1.53.3 takes the first.
        for (const PackageVersion& package : packages) {
            for (const QString& pattern : package.compatibleVersions) {
                if (versionMatches(pattern, gameVersion))
                    return package;
            }
        }
    }
    // This runs after the whole search above, so a universal package listed first does not hide a
    // later one that names the version. readPackageVersions drops empty patterns, so a unit with
    // nothing but those counts as universal.
    for (const PackageVersion& package : packages) {
        if (package.compatibleVersions.isEmpty())
            return package;
    }
    return std::nullopt;
}

QString readGameVersion(GameMount& mount)
{
    // Goes from the last archive to the first. The try block is inside the loop, so an archive
    // that fails only passes the turn to the next one.
    for (auto it = mount.archives.rbegin(); it != mount.archives.rend(); ++it) {
        if (!isGameOrigin(it->origin))
            continue;
        try {
            if (!it->archive->isFile(QStringLiteral("version.sii")))
                continue;
            for (const SiiUnit& unit : readSiiUnits(it->archive->read(QStringLiteral("version.sii")))) {
                if (unit.className == QLatin1String("version_info")) {
                    const QString version = attribute(unit, QStringLiteral("version")).trimmed();
                    if (!version.isEmpty())
                        return version;
                }
            }
        } catch (const TrinketeerError&) {
            // A version that cannot be read is an unknown version.
        }
    }
    return {};
}

WorkshopItem workshopItem(const QString& itemFolder, const QString& gameVersion)
{
    WorkshopItem item;
    // Set before any return, so that an item with a warning still names its folder.
    item.folder = itemFolder;
    const QDir folder(itemFolder);
    QFile versions(folder.filePath(QStringLiteral("versions.sii")));
    if (!versions.exists()) {
        item.sources.push_back({itemFolder, itemName(itemFolder), ArchiveOrigin::Workshop});
        return item;
    }
    if (!versions.open(QIODevice::ReadOnly)) {
        item.warning = unreadableVersionsText(itemFolder, versions.errorString());
        return item;
    }
    // A longer file is cut at the limit, not refused. A read that yields no bytes makes siiFormat
    // answer Unknown and so ends in the warning below.
    const QByteArray bytes = versions.read(MaxVersionsBytes);
    if (siiFormat(bytes) != SiiFormat::Text) {
        item.warning = unreadableVersionsText(
            itemFolder, QCoreApplication::translate("Workshop", "テキストの SII ではありません。"));
        return item;
    }
    const std::optional<PackageVersion> chosen = choosePackage(readPackageVersions(bytes), gameVersion);
    // A chosen package that is informational ends here as well; no later package is tried in its
    // place.
    if (!chosen || chosen->informational) {
        // The item does not work with this version (or says so in an
        // informational package): the game reads none of its data.
        item.warning
            = QCoreApplication::translate(
                  "Workshop", "Workshop のアイテム %1 には、このゲームのバージョン (%2) で使うパッケージがありません。")
                  .arg(QDir::toNativeSeparators(itemFolder),
                       gameVersion.isEmpty() ? QCoreApplication::translate("Workshop", "不明") : gameVersion);
        return item;
    }
    const QString path = packagePath(folder, chosen->packageName);
    if (path.isEmpty()) {
        item.warning
            = QCoreApplication::translate("Workshop", "Workshop のアイテム %1 にパッケージ \"%2\" がありません。")
                  .arg(QDir::toNativeSeparators(itemFolder), chosen->packageName);
        return item;
    }
    // For package foo found as foo.zip in the item folder 123, the source is named 123/foo.zip.
    item.sources.push_back({path, itemName(itemFolder) + u'/' + QFileInfo(path).fileName(), ArchiveOrigin::Workshop});
    return item;
}
