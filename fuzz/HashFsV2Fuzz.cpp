// The HashFS v2 reader: header, both tables, chunk descriptors, listings and
// entries. The tables of a real archive are zlib streams, which random bytes
// seldom are; so an input whose first byte is odd gives the tables inflated
// and the target compresses them into a well-formed archive, and the
// fuzzer's changes reach the records, the chunks and the listings. An even
// first byte gives the archive's bytes as they are. Properties: those of
// ArchiveWalk.h.
//
// Inflated form, after the first byte: u16 length and the entry table, u16
// length and the metadata table, then the data, which goes at offset 64 as
// in the seeds (so block offsets in the metadata keep pointing at it).

#include "ArchiveWalk.h"

#include "gamedata/HashFsV2Archive.h"

#include <QtEndian>

#include <zlib.h>

#include <algorithm>
#include <cstring>

namespace {

QByteArray compressed(const QByteArray& bytes)
{
    uLongf length = compressBound(static_cast<uLong>(bytes.size()));
    QByteArray out(static_cast<qsizetype>(length), 0);
    compress(reinterpret_cast<Bytef*>(out.data()), &length, reinterpret_cast<const Bytef*>(bytes.constData()),
             static_cast<uLong>(bytes.size()));
    out.resize(static_cast<qsizetype>(length));
    return out;
}

QByteArray takePiece(QByteArrayView& input)
{
    if (input.size() < 2)
        return {};
    const qsizetype length = std::min<qsizetype>(qFromLittleEndian<quint16>(input.data()), input.size() - 2);
    const QByteArray piece = input.sliced(2, length).toByteArray();
    input = input.sliced(2 + length);
    return piece;
}

QByteArray fromInflated(QByteArrayView input)
{
    const QByteArray entries = takePiece(input);
    QByteArray metadata = takePiece(input);
    metadata.truncate(metadata.size() / 4 * 4);
    QByteArray archive(64, 0);
    archive += input.toByteArray();
    const QByteArray packedEntries = compressed(entries);
    const QByteArray packedMetadata = compressed(metadata);
    const quint64 entriesOffset = static_cast<quint64>(archive.size());
    archive += packedEntries;
    const quint64 metadataOffset = static_cast<quint64>(archive.size());
    archive += packedMetadata;

    char* h = archive.data();
    std::memcpy(h,
                "SCS#\x02\x00\x00\x00"
                "CITY",
                12);
    qToLittleEndian<quint32>(static_cast<quint32>(entries.size() / 16), h + 12);
    qToLittleEndian<quint32>(static_cast<quint32>(packedEntries.size()), h + 16);
    qToLittleEndian<quint32>(static_cast<quint32>(metadata.size() / 4), h + 20);
    qToLittleEndian<quint32>(static_cast<quint32>(packedMetadata.size()), h + 24);
    qToLittleEndian<quint64>(entriesOffset, h + 28);
    qToLittleEndian<quint64>(metadataOffset, h + 36);
    return archive;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray input = inputBytes(data + 1, size - 1);
    const QByteArray bytes = (data[0] & 1) ? fromInflated(input) : input;
    openAndWalk([&] {
        return std::make_unique<HashFsV2Archive>(std::make_unique<ArchiveFile>(bytes, QStringLiteral("fuzz.scs")));
    });
    return 0;
}
