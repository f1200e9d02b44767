// SPDX-License-Identifier: GPL-3.0-or-later
#include "gamedata/HashFsArchive.h"

#include "base/TrinketeerError.h"
#include "gamedata/ArchivePaths.h"
#include "gamedata/CityHash.h"

#include <QCoreApplication>
#include <QtEndian>

#include <algorithm>

HashFsArchive::HashFsArchive(std::unique_ptr<ArchiveFile> file)
    : file_(std::move(file))
{
}

void HashFsArchive::setEntries(std::vector<Entry> entries)
{
    const auto byHash = [](const Entry& a, const Entry& b) { return a.hash < b.hash; };
    // v2 tables come sorted; v1 tables are sorted by game archives' packer
    // too, but nothing depends on it.
    if (!std::is_sorted(entries.begin(), entries.end(), byHash))
        std::stable_sort(entries.begin(), entries.end(), byHash);
    entries_ = std::move(entries);
}

std::pair<std::vector<HashFsArchive::Entry>::const_iterator, std::vector<HashFsArchive::Entry>::const_iterator>
HashFsArchive::entriesOf(const QString& path) const
{
    const std::optional<QString> checked = checkedGamePath(path);
    if (!checked)
        return {entries_.end(), entries_.end()};
    const Entry key{cityHash64(checked->toUtf8()), 0, false};
    return std::equal_range(entries_.begin(), entries_.end(), key,
                            [](const Entry& a, const Entry& b) { return a.hash < b.hash; });
}

bool HashFsArchive::isFolder(const QString& path)
{
    const auto [begin, end] = entriesOf(path);
    return std::any_of(begin, end, [](const Entry& entry) { return entry.folder; });
}

bool HashFsArchive::isFile(const QString& path)
{
    const auto [begin, end] = entriesOf(path);
    return std::any_of(begin, end, [](const Entry& entry) { return !entry.folder; });
}

std::optional<FolderListing> HashFsArchive::list(const QString& folder)
{
    const auto [begin, end] = entriesOf(folder);
    std::optional<FolderListing> listing;
    for (auto entry = begin; entry != end; ++entry) {
        if (!entry->folder)
            continue;
        if (!listing)
            listing.emplace();
        try {
            addListing(entryData(entry->record), *listing);
        } catch (const ArchiveFault& fault) {
            throw TrinketeerError(archiveReadErrorText(location(), folder, fault.reason));
        } catch (const std::bad_alloc&) {
            throw TrinketeerError(archiveReadErrorText(location(), folder, outOfMemoryText()));
        }
    }
    if (listing)
        sortListing(*listing);
    return listing;
}

QByteArray HashFsArchive::read(const QString& file)
{
    if (!checkedGamePath(file))
        throw TrinketeerError(archiveReadErrorText(location(), file, invalidPathText()));
    const auto [begin, end] = entriesOf(file);
    const auto found = std::find_if(begin, end, [](const Entry& entry) { return !entry.folder; });
    if (found == end)
        throw TrinketeerError(archiveReadErrorText(location(), file, begin != end ? isFolderText() : noSuchFileText()));
    try {
        return entryData(found->record);
    } catch (const ArchiveFault& fault) {
        throw TrinketeerError(archiveReadErrorText(location(), file, fault.reason));
    } catch (const std::bad_alloc&) {
        throw TrinketeerError(archiveReadErrorText(location(), file, outOfMemoryText()));
    }
}

void addListedName(FolderListing& listing, const QString& name, bool folder)
{
    if (name.isEmpty() || name == u"." || name == u".." || name.contains(u'/') || name.contains(u'\\')
        || name.contains(QChar(0)))
        return;
    (folder ? listing.folders : listing.files).append(name);
}

void checkHashFsHeader(const QByteArray& header)
{
    const auto salt = qFromLittleEndian<quint16>(header.constData() + 6);
    if (salt != 0)
        throw ArchiveFault{QCoreApplication::translate("Archive", "ソルトが 0 ではありません (%1)。").arg(salt)};
    const QByteArray method = header.mid(8, 4);
    if (method != "CITY") {
        QString shown;
        for (const char c : method)
            shown += (c >= 0x20 && c < 0x7f) ? QChar(c) : QChar(u'?');
        throw ArchiveFault{
            QCoreApplication::translate("Archive", "ハッシュ方式 \"%1\" には対応していません。").arg(shown)};
    }
}
