// The HashFS v1 reader on arbitrary bytes: header, entry table, text
// listings and entries, stored or zlib-compressed. Properties: those of
// ArchiveWalk.h.

#include "ArchiveWalk.h"

#include "gamedata/HashFsV1Archive.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    const QByteArray bytes = inputBytes(data, size);
    openAndWalk([&] {
        return std::make_unique<HashFsV1Archive>(std::make_unique<ArchiveFile>(bytes, QStringLiteral("fuzz.scs")));
    });
    return 0;
}
