#include "trucks/TruckListSplitter.h"

#include <QStringEncoder>

#include <algorithm>
#include <utility>

namespace {

// Only an encoding whose own byte-order mark is EF BB BF (that is, UTF-8)
// skips one; any other reads those bytes as characters.
bool systemEncodingIsUtf8()
{
    QStringEncoder encoder(QStringEncoder::System);
    const QByteArray mark = encoder.encode(QStringView(u"\uFEFF"));
    return !encoder.hasError() && mark == QByteArrayLiteral("\xEF\xBB\xBF");
}

} // namespace

TruckListSplitter::TruckListSplitter()
    // Lines are split on the bytes and each decoded on its own: CR and LF
    // are never part of a character in a narrow encoding, and a character
    // split across two pieces of the file is then whole again.
    : decoder_(QStringDecoder::System, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom)
    , skipByteOrderMark_(systemEncodingIsUtf8())
{
}

void TruckListSplitter::feed(QByteArrayView bytes)
{
    const char* data = bytes.data();
    const qsizetype size = bytes.size();
    qsizetype start = 0;
    // A CR that ended the last piece and an LF that opens this one are one break.
    if (afterCr_ && size > 0) {
        afterCr_ = false;
        if (data[0] == '\n')
            start = 1;
    }
    for (qsizetype i = start; i < size; ++i) {
        const char c = data[i];
        if (c != '\r' && c != '\n')
            continue;
        endLine(bytes.sliced(start, i - start));
        if (c == '\r') {
            if (i + 1 == size)
                afterCr_ = true;
            else if (data[i + 1] == '\n')
                ++i;
        }
        start = i + 1;
    }
    line_.append(bytes.sliced(start));
}

QStringList TruckListSplitter::finish()
{
    if (!withoutMark(line_).isEmpty())
        endLine({});
    return std::exchange(entries_, {});
}

QByteArrayView TruckListSplitter::withoutMark(QByteArrayView line) const
{
    // A mark holds no line break, so a whole one is always in the first line.
    if (skipByteOrderMark_ && firstLine_ && line.startsWith("\xEF\xBB\xBF"))
        return line.sliced(3);
    return line;
}

void TruckListSplitter::endLine(QByteArrayView tail)
{
    // Most lines lie within one piece and are decoded from it directly; only
    // one that began in an earlier piece is put together first.
    QByteArrayView line = tail;
    if (!line_.isEmpty()) {
        line_.append(tail);
        line = line_;
    }
    entries_.append(decoder_.decode(withoutMark(line)));
    line_.resize(0); // keeps the room for the next line that spans two pieces
    firstLine_ = false;
}

QStringList splitTruckList(QByteArrayView bytes)
{
    TruckListSplitter splitter;
    for (qsizetype at = 0; at < bytes.size(); at += TruckListBufferSize)
        splitter.feed(bytes.sliced(at, std::min(TruckListBufferSize, bytes.size() - at)));
    return splitter.finish();
}
