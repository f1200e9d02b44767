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
    qsizetype start = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (afterCr_) {
            afterCr_ = false;
            if (c == '\n') {
                start = i + 1;
                continue;
            }
        }
        if (c == '\r' || c == '\n') {
            line_.append(bytes.sliced(start, i - start));
            endLine();
            start = i + 1;
            afterCr_ = c == '\r';
        }
    }
    line_.append(bytes.sliced(start));
}

QStringList TruckListSplitter::finish()
{
    if (!lineText().isEmpty())
        endLine();
    return std::exchange(entries_, {});
}

QByteArrayView TruckListSplitter::lineText() const
{
    // A mark holds no line break, so a whole one is always in the first line.
    QByteArrayView bytes = line_;
    if (skipByteOrderMark_ && firstLine_ && bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.sliced(3);
    return bytes;
}

void TruckListSplitter::endLine()
{
    entries_.append(decoder_.decode(lineText()));
    line_.clear();
    firstLine_ = false;
}

QStringList splitTruckList(QByteArrayView bytes)
{
    TruckListSplitter splitter;
    for (qsizetype at = 0; at < bytes.size(); at += TruckListBufferSize)
        splitter.feed(bytes.sliced(at, std::min(TruckListBufferSize, bytes.size() - at)));
    return splitter.finish();
}
