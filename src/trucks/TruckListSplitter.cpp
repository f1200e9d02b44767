// SPDX-License-Identifier: GPL-3.0-or-later
#include "trucks/TruckListSplitter.h"

#include <algorithm>
#include <utility>

TruckListSplitter::TruckListSplitter()
    // Lines are split on the bytes and each decoded on its own: CR and LF
    // are never part of a character in a narrow encoding, and a character
    // split across two pieces of the file is then whole again.
    : decoder_(QStringDecoder::System, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom)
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
    // Editors on every system save lists as UTF-8 with this mark, and no list
    // in a narrow code page starts with these bytes on purpose (in code page
    // 932 they are an invalid byte and two half-width kana), so a leading
    // mark is skipped whatever the system's encoding. A mark holds no line
    // break, so a whole one is always in the first line.
    if (firstLine_ && line.startsWith("\xEF\xBB\xBF"))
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
