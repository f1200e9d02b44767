// SPDX-License-Identifier: GPL-3.0-or-later
#include "gamedata/ArchivePaths.h"

#include <QCoreApplication>
#include <QDir>

#include <algorithm>

// Slashes come off both ends first, then the rest is checked piece by piece: "/def/a.sii/" gives
// "def/a.sii", while "def//a.sii" is refused for its empty middle piece. The root ("", "/" or
// "///") gives an empty string, not nullopt, so a caller has to tell the two apart.
std::optional<QString> checkedGamePath(const QString& path)
{
    qsizetype begin = 0;
    qsizetype end = path.size();
    while (begin < end && path[begin] == u'/')
        ++begin;
    while (end > begin && path[end - 1] == u'/')
        --end;
    const QString trimmed = path.mid(begin, end - begin);
    // Splitting an empty string gives one empty piece, so without this return the loop below would
    // refuse the root.
    if (trimmed.isEmpty())
        return trimmed;
    if (trimmed.contains(u'\\') || trimmed.contains(QChar(0)))
        return std::nullopt;
    for (const QStringView piece : QStringView(trimmed).split(u'/')) {
        if (piece.isEmpty() || piece == u"." || piece == u"..")
            return std::nullopt;
    }
    return trimmed;
}

QString gamePathName(const QString& path)
{
    // Without a slash lastIndexOf gives -1, and adding 1 makes that 0, so a name at the root comes
    // back whole.
    return path.mid(path.lastIndexOf(u'/') + 1);
}

QString gamePathParent(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(u'/');
    return slash < 0 ? QString() : path.left(slash);
}

bool inUtf8Order(const QString& a, const QString& b)
{
    // Makes two UTF-8 copies per comparison; sortNames makes each name's bytes once instead.
    return a.toUtf8() < b.toUtf8();
}

void sortNames(QStringList& names)
{
    // Most folders of a mod hold one name or two: nothing to sort, and no
    // allocation for it.
    if (names.size() < 2)
        return;
    // QString compares UTF-16 units, which orders names beyond U+FFFF (held
    // as surrogates) apart from UTF-8; without one the two orders agree, and
    // no name needs its UTF-8 made.
    const bool beyondBmp = std::any_of(names.cbegin(), names.cend(), [](const QString& name) {
        return std::any_of(name.cbegin(), name.cend(), [](QChar c) { return c.isSurrogate(); });
    });
    if (!beyondBmp) {
        std::sort(names.begin(), names.end());
        // std::unique drops only equal neighbours, so it has to follow the sort.
        names.erase(std::unique(names.begin(), names.end()), names.end());
        return;
    }
    // Here the two orders differ: U+FF5E is the unit FF5E and U+1F600 begins with D83D, so UTF-16
    // puts U+1F600 first, but their UTF-8 begins with EF and F0, which puts it last.
    std::vector<std::pair<QByteArray, QString>> keyed;
    keyed.reserve(names.size());
    // std::move is only a cast: the string is taken when the pair is built, after toUtf8 has read
    // it. From then on names holds moved-from strings, until it is cleared and refilled below.
    for (QString& name : names)
        keyed.emplace_back(name.toUtf8(), std::move(name));
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    keyed.erase(
        std::unique(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first == b.first; }),
        keyed.end());
    names.clear();
    for (auto& [key, name] : keyed)
        names.append(std::move(name));
}

void sortListing(FolderListing& listing)
{
    // The lists are sorted apart, so a name that is in both stays in both.
    sortNames(listing.folders);
    sortNames(listing.files);
}

QString archiveOpenErrorText(const QString& archive, const QString& reason)
{
    // Both values go into one arg call, so a "%2" inside the archive's own path is not taken for
    // the place of the reason.
    return QCoreApplication::translate("Archive", "アーカイブ \"%1\" を開けません。%2")
        .arg(QDir::toNativeSeparators(archive), reason);
}

QString archiveReadErrorText(const QString& archive, const QString& path, const QString& reason)
{
    // Only the archive's location gets native separators; the game path keeps its forward slashes.
    return QCoreApplication::translate("Archive", "アーカイブ \"%1\" の \"%2\" を読み込めません。%3")
        .arg(QDir::toNativeSeparators(archive), path.isEmpty() ? QStringLiteral("/") : path, reason);
}

QString noSuchFileText()
{
    // The text is looked up on each call, so it follows the translator installed at that moment.
    return QCoreApplication::translate("Archive", "そのファイルはありません。");
}

QString isFolderText()
{
    return QCoreApplication::translate("Archive", "フォルダです。");
}

QString invalidPathText()
{
    return QCoreApplication::translate("Archive", "パスが無効です。");
}

QString tooLargeText()
{
    return QCoreApplication::translate("Archive", "ファイルが大きすぎます。");
}

QString noSuchFolderText()
{
    return QCoreApplication::translate("Archive", "そのフォルダはありません。");
}

QString notFolderText()
{
    return QCoreApplication::translate("Archive", "フォルダではなくファイルです。");
}

QString noListingText()
{
    return QCoreApplication::translate(
        "Archive", "このフォルダの一覧がアーカイブにありません (一覧を省いたアーカイブもあります)。");
}

QString truncatedText()
{
    return QCoreApplication::translate("Archive", "ファイルが途中で切れています。");
}

QString damagedTableText()
{
    return QCoreApplication::translate("Archive", "エントリ表が壊れています。");
}

QString damagedDataText()
{
    return QCoreApplication::translate("Archive", "データが壊れています。");
}

QString encryptedText()
{
    return QCoreApplication::translate("Archive", "暗号化されたデータは読み込めません。");
}

QString outOfMemoryText()
{
    return QCoreApplication::translate("Archive", "読み込むためのメモリが足りません。");
}
