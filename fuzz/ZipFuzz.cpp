// The zip reader on arbitrary bytes: libzip's reading of the end record and
// the central directory, the names it gives, folders implied by them, and
// members read through the checked source. Properties: those of
// ArchiveWalk.h.

#include "ArchiveWalk.h"

#include "gamedata/ZipArchive.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    const QByteArray bytes = inputBytes(data, size);
    openAndWalk(
        [&] { return std::make_unique<ZipArchive>(std::make_unique<ArchiveFile>(bytes, QStringLiteral("fuzz.scs"))); });
    return 0;
}
