// SPDX-License-Identifier: GPL-3.0-or-later
#include "mod/PackageContents.h"

#include "base/TrinketeerError.h"
#include "mod/ModManifest.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>

namespace {

bool hasSuffix(const QString& name, std::initializer_list<const char*> suffixes)
{
    return std::any_of(suffixes.begin(), suffixes.end(),
                       [&](const char* suffix) { return name.endsWith(QLatin1String(suffix), Qt::CaseInsensitive); });
}

class Walk {
public:
    explicit Walk(PackageContents& contents)
        : contents_(contents)
    {
    }

    // folder: on the disk; prefix: its name in the archive, "" or ending in '/'.
    void folder(const QString& folder, const QString& prefix)
    {
        const QFileInfo info(folder);
        const QString canonical = info.canonicalFilePath();
        if (ancestors_.contains(canonical)) {
            contents_.skipped.append({prefix, SkipReason::LinkLoop});
            return;
        }
        const QDir dir(folder);
        if (!info.isReadable() || !dir.isReadable())
            throw TrinketeerError(folderReadErrorText(info.absoluteFilePath()));
        ancestors_.append(canonical);

        // Hidden and System too: dot names and links that point nowhere are
        // listed as left out rather than passed over in silence.
        const QFileInfoList entries
            = dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
        const bool root = prefix.isEmpty();
        for (const QFileInfo& entry : entries) {
            const QString fileName = entry.fileName();
            const QString name = prefix + fileName;
            if (fileName.startsWith(u'.')) {
                contents_.skipped.append({entry.isDir() ? name + u'/' : name, SkipReason::Hidden});
            } else if (entry.isDir()) {
                this->folder(entry.filePath(), name + u'/');
            } else if (!entry.isFile()) {
                contents_.skipped.append({name, SkipReason::NotAFile});
            } else if (root && isModRootFile(fileName)) {
                continue;
            } else if (hasSuffix(fileName, {".trnprj"})) {
                contents_.skipped.append({name, SkipReason::ProjectFile});
            } else if (hasSuffix(fileName, {".scs", ".zip", ".7z", ".rar"})) {
                contents_.skipped.append({name, SkipReason::Archive});
            } else if (root) {
                contents_.skipped.append({name, SkipReason::RootFile});
            } else {
                contents_.files.append({name, entry.filePath(), entry.size()});
            }
        }
        ancestors_.removeLast();
    }

private:
    PackageContents& contents_;
    QStringList ancestors_; // canonical paths of the folders being walked
};

} // namespace

QString folderReadErrorText(const QString& path)
{
    return QCoreApplication::translate("PackageContents", "フォルダ \"%1\" を読み込めません。")
        .arg(QDir::toNativeSeparators(path));
}

bool isModRootFile(const QString& name)
{
    // On Windows "Manifest.sii" is the file that packing writes as manifest.sii.
#ifdef Q_OS_WIN
    const Qt::CaseSensitivity fileNameCase = Qt::CaseInsensitive;
#else
    const Qt::CaseSensitivity fileNameCase = Qt::CaseSensitive;
#endif
    const QStringList& names = modRootFileNames();
    return std::any_of(names.cbegin(), names.cend(),
                       [&](const QString& own) { return name.compare(own, fileNameCase) == 0; });
}

PackageContents packageContents(const QString& baseFolder)
{
    PackageContents contents;
    Walk(contents).folder(baseFolder, QString());
    // The walk went folder by folder; the archive lists whole names in order.
    std::sort(contents.files.begin(), contents.files.end(),
              [](const PackedFile& a, const PackedFile& b) { return a.name < b.name; });
    return contents;
}
