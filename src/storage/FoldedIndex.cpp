// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/FoldedIndex.h"

#include <QChar>

#include <algorithm>
#include <utility>

namespace {

// Walks a text code point by code point, folded; ASCII needs no table.
class FoldedReader {
public:
    explicit FoldedReader(QStringView text)
        : p_(text.utf16())
        , end_(p_ + text.size())
    {
    }
    bool atEnd() const { return p_ == end_; }
    char32_t next()
    {
        const char16_t c = *p_++;
        if (c < 0x80)
            return c >= u'A' && c <= u'Z' ? c + 0x20 : c;
        char32_t code = c;
        // Only a high surrogate directly followed by a low one is read as a pair. A lone half
        // passes through as its own value, so broken text still moves on by one unit and p_ never
        // runs beyond end_.
        if (QChar::isHighSurrogate(c) && p_ != end_ && QChar::isLowSurrogate(*p_))
            code = QChar::surrogateToUcs4(c, *p_++);
        return QChar::toCaseFolded(code);
    }

private:
    const char16_t* p_;
    const char16_t* end_;
};

// Doubles from 8 until the names fill at most three quarters: 6 names still fit in 8 slots (24
// against 24), 7 need 16.
size_t slotCountFor(qsizetype names)
{
    size_t count = 8;
    while (count * 3 < static_cast<size_t>(names) * 4)
        count *= 2;
    return count;
}

} // namespace

bool FoldedIndex::equal(QStringView a, QStringView b)
{
    // Mostly a name is looked up as it is spelled in the file.
    if (a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin()))
        return true;
    FoldedReader x(a);
    FoldedReader y(b);
    while (!x.atEnd() && !y.atEnd()) {
        if (x.next() != y.next())
            return false;
    }
    // When one text is the start of the other, the loop ends with no difference found, so both
    // must be used up.
    return x.atEnd() && y.atEnd();
}

// Must fold exactly as equal does, or a name in other letter case would be looked for in the wrong
// slot.
std::uint32_t FoldedIndex::hashOf(QStringView name)
{
    // FNV-1a over the folded code points.
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (FoldedReader r(name); !r.atEnd();)
        h = (h ^ r.next()) * 0x100000001b3ull;
    return static_cast<std::uint32_t>(h ^ (h >> 32));
}

void FoldedIndex::reserve(qsizetype names)
{
    const size_t wanted = slotCountFor(names);
    if (wanted > slots_.size())
        rebuild(wanted);
}

void FoldedIndex::rebuild(size_t slotCount)
{
    const std::vector<Slot> old = std::exchange(slots_, std::vector<Slot>(slotCount));
    const size_t mask = slots_.size() - 1;
    for (const Slot& slot : old) {
        if (slot.position < 0)
            continue;
        // The names in the old table already differ from each other, so the stored hash and a free
        // slot are enough and no name is read.
        size_t i = slot.hash & mask;
        while (slots_[i].position >= 0)
            i = (i + 1) & mask;
        slots_[i] = slot;
    }
}
