// SPDX-License-Identifier: GPL-3.0-or-later
#include "mod/PackageContents.h"

#include "base/TrinketeerError.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>

namespace {

// Walks a mod folder depth first and puts what it finds into three lists: the mod's own root
// files, the files below the root, and skipped items with their reason. packageContents() runs one
// walk and then sorts the deeper files by whole name, while modRootFiles() lists the root alone. A
// folder gets an entry only when it is skipped, under a name ending in a slash, and leavingOut()
// relies on that slash to cover everything inside. A folder that cannot be read ends the walk with
// an exception.
bool hasSuffix(const QString& name, std::initializer_list<const char*> suffixes)
{
    return std::any_of(suffixes.begin(), suffixes.end(),
                       [&](const char* suffix) { return name.endsWith(QLatin1String(suffix), Qt::CaseInsensitive); });
}

// Holds references to the contents and the rule, so both must outlive it. The ancestor list is the
// only state shared between the recursive calls.
class Walk {
public:
    Walk(PackageContents& contents, const RootFileRule& isModRootFile)
        : contents_(contents)
        , isModRootFile_(isModRootFile)
    {
    }

    // folder: on the disk; prefix: its name in the archive, "" or ending in '/'.
    void folder(const QString& folder, const QString& prefix)
    {
        // The canonical path resolves links, so a link compares equal to the folder it points to.
        // If a/b/up links to a, the canonical path of a is already in the list and "a/b/up/" is
        // skipped. Only ancestors are compared, so a link to a folder elsewhere is walked and its
        // files go in under both names.
        const QFileInfo info(folder);
        const QString canonical = info.canonicalFilePath();
        if (ancestors_.contains(canonical)) {
            contents_.skipped.append({prefix, SkipReason::LinkLoop});
            return;
        }
        const QDir dir(folder);
        // Tested before listing, because entryInfoList() gives an empty list for an unreadable
        // folder, just as for an empty one.
        if (!info.isReadable() || !dir.isReadable())
            throw TrinketeerError(folderReadErrorText(info.absoluteFilePath()));
        // Added only after both early exits, so that each append is paired with the removeLast()
        // at the end.
        ancestors_.append(canonical);

        // Hidden and System too: dot names and links that point nowhere are
        // listed as left out rather than passed over in silence.
        const QFileInfoList entries
            = dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
        const bool root = prefix.isEmpty();
        for (const QFileInfo& entry : entries) {
            const QString fileName = entry.fileName();
            const QString name = prefix + fileName;
            // The order of these tests decides the reason given. The dot test comes first, so a
            // hidden folder is never entered and ".old.zip" counts as hidden, not as an archive.
            if (fileName.startsWith(u'.')) {
                contents_.skipped.append({entry.isDir() ? name + u'/' : name, SkipReason::Hidden});
            } else if (entry.isDir() && name == QLatin1String("def/vehicle/truck/accessory")) {
                // No truck is named "accessory": these are a blank line's.
                contents_.skipped.append({name + u'/', SkipReason::BlankTruck});
            } else if (entry.isDir()) {
                // isDir() follows links, so linked folders are entered as well; the loop test at
                // the top of the call is what ends the recursion.
                this->folder(entry.filePath(), name + u'/');
            } else if (!entry.isFile()) {
                contents_.skipped.append({name, SkipReason::NotAFile});
            } else if (root && isModRootFile_ && isModRootFile_(fileName)) {
                // An empty rule has to be tested before the call, since calling an empty
                // std::function throws. Below the root the rule is not asked, so "ui/manifest.sii"
                // is treated like any other file there.
                contents_.rootFiles.append({name, entry.filePath(), entry.size()});
            } else if (hasSuffix(fileName, {".trnprj"})) {
                contents_.skipped.append({name, SkipReason::ProjectFile});
            } else if (hasSuffix(fileName, {".scs", ".zip", ".7z", ".rar"})) {
                contents_.skipped.append({name, SkipReason::Archive});
            } else if (root) {
                // Comes after the suffix tests, so "backup.zip" at the root is reported as an
                // archive and not as a stray root file.
                contents_.skipped.append({name, SkipReason::RootFile});
            } else {
                contents_.files.append({name, entry.filePath(), entry.size()});
            }
        }
        ancestors_.removeLast();
    }

private:
    PackageContents& contents_;
    const RootFileRule& isModRootFile_;
    QStringList ancestors_; // canonical paths of the folders being walked
};

} // namespace

QString folderReadErrorText(const QString& path)
{
    return QCoreApplication::translate("PackageContents", "フォルダ \"%1\" を読み込めません。")
        .arg(QDir::toNativeSeparators(path));
}

QString skipReasonText(SkipReason reason)
{
    // There is no default case, so the compiler can warn about a reason without a text.
    switch (reason) {
    case SkipReason::Hidden:
        return QCoreApplication::translate("PackageContents", "名前が「.」で始まる隠しファイル・フォルダです");
    case SkipReason::ProjectFile:
        return QCoreApplication::translate("PackageContents", "Trinketeer のプロジェクトファイルです");
    case SkipReason::Archive:
        return QCoreApplication::translate("PackageContents", "アーカイブ (.scs, .zip, .7z, .rar) です");
    case SkipReason::RootFile:
        return QCoreApplication::translate(
            "PackageContents",
            "ルートにあるファイルです。ルートに入るのは manifest.sii とそれが名指すファイルだけです");
    case SkipReason::NotAFile:
        return QCoreApplication::translate("PackageContents", "ファイルでもフォルダでもありません (リンク切れなど)");
    case SkipReason::LinkLoop:
        return QCoreApplication::translate("PackageContents", "それを含むフォルダへのリンクです");
    case SkipReason::BlankTruck:
        return QCoreApplication::translate("PackageContents",
                                           "トラック一覧の空行のために書き出されたファイルで、ゲームは読めません");
    }
    return {};
}

const SkippedItem* PackageContents::leavingOut(const QString& name) const
{
    for (const SkippedItem& item : skipped) {
        // The trailing slash keeps the prefix test to whole folder names: "ui/old/" covers
        // "ui/old/a.dds" but not "ui/older.dds". The returned pointer refers into skipped and is
        // valid only while that list is unchanged.
        if (item.name == name || (item.name.endsWith(u'/') && name.startsWith(item.name)))
            return &item;
    }
    return nullptr;
}

PackageContents packageContents(const QString& baseFolder, const RootFileRule& isModRootFile)
{
    PackageContents contents;
    // Folder "a" is walked before "a-b", yet "a-b/x" sorts before "a/x" because '-' comes before
    // '/'. The order of the walk therefore differs from that of whole names.
    Walk(contents, isModRootFile).folder(baseFolder, QString());
    // The walk went folder by folder; the archive lists whole names in order.
    std::sort(contents.files.begin(), contents.files.end(),
              [](const PackedFile& a, const PackedFile& b) { return a.name < b.name; });
    return contents;
}

QList<PackedFile> modRootFiles(const QString& baseFolder, const RootFileRule& isModRootFile)
{
    QList<PackedFile> files;
    // Folders are not listed, so this costs one directory read however large the mod is.
    const QFileInfoList entries = QDir(baseFolder).entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& entry : entries) {
        if (isModRootFile && isModRootFile(entry.fileName()))
            files.append({entry.fileName(), entry.filePath(), entry.size()});
    }
    return files;
}
