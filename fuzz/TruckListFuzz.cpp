// SPDX-License-Identifier: GPL-3.0-or-later
// The truck list reader on arbitrary bytes, fed in pieces of 1024 bytes as
// the file is read, so CR, LF and CR LF fall on the piece boundaries too.
// Properties: the entries are the same whatever the size of the pieces and
// the same as a plain reading of the rules gives; and writing each entry
// followed by LF and reading that again gives the same entries. (Followed
// by, not joined by: joined, an empty last entry would be lost. A leading
// UTF-8 byte-order mark, which the reader skips in every encoding, keeps a
// first entry that starts with U+FEFF as it is.)

#include "FuzzCheck.h"

#include "trucks/TruckListSplitter.h"

#include <QStringEncoder>

#include <algorithm>

namespace {

QByteArray encoded(const QString& text)
{
    QStringEncoder encoder(QStringEncoder::System);
    return encoder.encode(text);
}

QString decoded(QByteArrayView bytes)
{
    QStringDecoder decoder(QStringDecoder::System,
                           QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    return decoder.decode(bytes);
}

// The rules, read the plain way: every line, its break not included; nothing
// after the last break gives no entry.
QStringList plainReading(QByteArrayView bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.sliced(3);
    QStringList entries;
    qsizetype start = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\r' && bytes[i] != '\n')
            continue;
        entries.append(decoded(bytes.sliced(start, i - start)));
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < bytes.size())
        entries.append(decoded(bytes.sliced(start)));
    return entries;
}

QStringList inPieces(QByteArrayView bytes, qsizetype piece)
{
    TruckListSplitter splitter;
    for (qsizetype at = 0; at < bytes.size(); at += piece)
        splitter.feed(bytes.sliced(at, std::min(piece, bytes.size() - at)));
    return splitter.finish();
}

QString describe(const QStringList& entries)
{
    QString out;
    for (const QString& e : entries)
        out += QStringLiteral("<%1>\n").arg(e);
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    const QByteArray bytes = inputBytes(data, size);
    const QStringList entries = splitTruckList(bytes);

    check(entries == plainReading(bytes), "the entries are those of the rules", describe(entries));
    for (const qsizetype piece : {1, 3, 1023, 1025})
        check(inPieces(bytes, piece) == entries, "the pieces' size changes nothing", QString::number(piece));

    QByteArray written("\xEF\xBB\xBF");
    for (const QString& entry : entries) {
        check(!entry.contains(u'\r') && !entry.contains(u'\n'), "no entry holds a line break", entry);
        written += encoded(entry);
        written += '\n';
    }
    check(splitTruckList(written) == entries, "entries written with LF read back the same",
          describe(splitTruckList(written)));
    return 0;
}
