// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/KeyValueFile.h"

#include "base/Characters.h"
#include "base/SafeFile.h"
#include "base/TrinketeerError.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>

#include <bit>
#include <limits>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

// Takes in every control character below the space, tabs and NUL included. Wider blanks such as
// U+00A0 or U+3000 are kept as part of a name or value.
bool isBlank(QChar c)
{
    return c.unicode() <= 0x20;
}

QStringView trimmedStart(QStringView s)
{
    qsizetype i = 0;
    while (i < s.size() && isBlank(s[i]))
        ++i;
    return s.sliced(i);
}

QStringView trimmedEnd(QStringView s)
{
    qsizetype n = s.size();
    while (n > 0 && isBlank(s[n - 1]))
        --n;
    return s.first(n);
}

QStringView trimmed(QStringView s)
{
    return trimmedEnd(trimmedStart(s));
}

// A value of 10 or more becomes -1 in base 10, so the letters A to F make a decimal number
// invalid.
int digitValue(QChar c, int base)
{
    const int v = hexDigitValue(c);
    return v < base ? v : -1;
}

const QByteArray utf8Bom("\xEF\xBB\xBF", 3);

// The end of the line that starts at from: the first CR or LF, or the end of
// the text. eq gets the position of the line's first '=', or stays -1. One
// pass, eight characters at a time where SSE2 is there: this loop is most of
// what opening a large file costs.
qsizetype lineEnd(QStringView text, qsizetype from, qsizetype& eq)
{
    const char16_t* s = text.utf16();
    const qsizetype size = text.size();
    qsizetype i = from;
#ifdef __SSE2__
    const __m128i cr = _mm_set1_epi16(u'\r');
    const __m128i lf = _mm_set1_epi16(u'\n');
    const __m128i equals = _mm_set1_epi16(u'=');
    for (; i + 8 <= size; i += 8) {
        const __m128i chars = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        // The mask has one bit per byte, so two per character, and halving the index of the lowest
        // set bit gives the character. A break in the fourth character sets bits 6 and 7, and 6 /
        // 2 = 3.
        const int breaks = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi16(chars, cr), _mm_cmpeq_epi16(chars, lf)));
        if (eq < 0) {
            const int eqs = _mm_movemask_epi8(_mm_cmpeq_epi16(chars, equals));
            // An '=' behind the first break in the block belongs to a later line and must not be
            // reported for this one.
            if (eqs != 0 && (breaks == 0 || std::countr_zero(unsigned(eqs)) < std::countr_zero(unsigned(breaks))))
                eq = i + std::countr_zero(unsigned(eqs)) / 2;
        }
        if (breaks != 0)
            return i + std::countr_zero(unsigned(breaks)) / 2;
    }
#endif
    // Takes the fewer than eight characters left over, or the whole line where SSE2 is not there.
    // An eq found in the blocks before is kept.
    for (; i < size; ++i) {
        if (s[i] == u'\r' || s[i] == u'\n')
            return i;
        if (s[i] == u'=' && eq < 0)
            eq = i;
    }
    return size;
}

} // namespace

QString KeyValueFile::encodingErrorText()
{
    return QCoreApplication::translate(
        "KeyValueFile", "Unicode 文字のマッピングがターゲットのマルチバイト コード ページに存在しません");
}

QString KeyValueFile::encodingErrorText(const QString& path)
{
    // The start reads the settings file before the window shows; a message
    // without the file would leave the user nothing to look at.
    return QCoreApplication::translate("KeyValueFile", "ファイル \"%1\" を読み込めません。%2")
        .arg(QDir::toNativeSeparators(path), encodingErrorText());
}

KeyValueFile::KeyValueFile(const QString& path)
    : path_(QFileInfo(path).absoluteFilePath())
{
    const QFileInfo info(path_);
    // The store stays empty, but path_ is already set, so writeBack has its target.
    if (!info.exists() || info.isDir())
        return;
    parse(readWholeFile(path_));
}

KeyValueFile KeyValueFile::fromBytes(const QString& path, const QByteArray& bytes)
{
    KeyValueFile store;
    store.path_ = QFileInfo(path).absoluteFilePath();
    store.parse(bytes);
    return store;
}

void KeyValueFile::parse(const QByteArray& bytes)
{
    QByteArrayView body(bytes);
    // Exactly one mark is cut here. ConvertInitialBom keeps the decoder from skipping another,
    // which stays in the text as a character.
    if (body.startsWith(utf8Bom))
        body = body.sliced(utf8Bom.size());

    // Strict: one bad sequence fails the whole file, nothing is replaced.
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    // All names, keys and values from the file will be views into text_, so it must not be changed
    // once the lines are cut up.
    text_ = decoder.decode(body);
    if (decoder.hasError())
        throw TrinketeerError(encodingErrorText(path_));

    const QStringView text(text_);
    StoredSection* current = nullptr; // null before the first header and under a repeated one
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype eq = -1;
        const qsizetype end = lineEnd(text, start, eq);
        QStringView line = text.sliced(start, end - start);
        const qsizetype lineStart = start;
        // CR LF is stepped over as one break, and a lone CR or LF ends a line too. At the end of
        // the text there is nothing to step over and the loop stops.
        start = end;
        if (start < text.size())
            start += text[start] == u'\r' && start + 1 < text.size() && text[start + 1] == u'\n' ? 2 : 1;

        // '=' is no blank, so trimming does not move it out of the line.
        const qsizetype lead = line.size() - trimmedStart(line).size();
        // eq counts from the start of the text and is moved to count within the trimmed line. With
        // "  a = 1" starting at 10, '=' is at 14 and lead is 2, so eq becomes 2, its place in "a =
        // 1".
        line = trimmed(line);
        if (eq >= 0)
            eq -= lineStart + lead;
        // Blank lines and comment lines are not stored, so writing the store back leaves them out.
        if (line.isEmpty() || line.front() == u';')
            continue;
        // Tested before '=' is looked at, so "[a=b]" is a header named "a=b" and not a key.
        if (line.front() == u'[' && line.back() == u']' && line.size() >= 2) {
            const QStringView name = trimmed(line.sliced(1, line.size() - 2));
            // The first section of a name wins. The lines under a repeated header are dropped up
            // to the next new header, and are not written back either.
            if (findSection(name) >= 0) {
                current = nullptr;
                continue;
            }
            // Has to come before the append, because the index takes the present size of sections_
            // as the position of the new section.
            addSectionName(name);
            current = &sections_.emplace_back(StoredSection{name, {}, {}, 0});
            continue;
        }
        if (!current)
            continue;
        // A line without '=' is kept as a key with no value: hasKey finds it, while reads give the
        // default. Otherwise the first '=' divides the line, so "a=b=c" has the key "a" and the
        // value "b=c".
        if (eq < 0)
            current->entries.push_back(StoredEntry{line, {}, false, false, -1});
        else
            current->entries.push_back(
                StoredEntry{trimmedEnd(line.first(eq)), trimmedStart(line.sliced(eq + 1)), true, false, -1});
    }
}

// Gives the position of the first entry with this key, even one marked as removed, so callers must
// look at the flag. The index stores positions, so entries may be appended but never erased or
// moved.
qsizetype KeyValueFile::StoredSection::find(QStringView key) const
{
    auto keyAt = [this](qsizetype i) { return entries[static_cast<size_t>(i)].key; };
    const auto count = static_cast<qsizetype>(entries.size());
    // Catches up with the entries appended since the last lookup. This changes the mutable members
    // even in a const read, so threads that share a store need a lock around reads too.
    if (indexed < count) {
        keys.reserve(count);
        // A repeated key: the first one counts, the index keeps it.
        for (; indexed < count; ++indexed)
            keys.insert(entries[static_cast<size_t>(indexed)].key, indexed, keyAt);
    }
    return keys.find(key, keyAt);
}

// Finds removed sections as well, which lets sectionForWriting bring one back in its old place.
qsizetype KeyValueFile::findSection(QStringView name) const
{
    return sectionIndex_.find(name, [this](qsizetype i) { return sections_[static_cast<size_t>(i)].name; });
}

void KeyValueFile::addSectionName(QStringView name)
{
    sectionIndex_.insert(name, static_cast<qsizetype>(sections_.size()),
                         [this](qsizetype i) { return sections_[static_cast<size_t>(i)].name; });
}

const KeyValueFile::StoredEntry* KeyValueFile::find(QStringView section, QStringView key) const
{
    const qsizetype s = findSection(section);
    if (s < 0)
        return nullptr;
    const StoredSection& stored = sections_[static_cast<size_t>(s)];
    const qsizetype e = stored.find(key);
    if (e < 0)
        return nullptr;
    const StoredEntry& entry = stored.entries[static_cast<size_t>(e)];
    // The section's own flag needs no test here: removeSection marks each entry too, and an entry
    // comes back only when it is written.
    return entry.removed ? nullptr : &entry;
}

QString KeyValueFile::readText(QStringView section, QStringView key, const QString& defaultValue) const
{
    const StoredEntry* entry = find(section, key);
    // The default stands in for a missing key or a line without '='. A line "key=" has a value,
    // the empty text, and that is what is returned.
    if (!entry || !entry->hasValue)
        return defaultValue;
    // A copy, so the text outlives the store.
    if (entry->ownedValue >= 0)
        return owned_[static_cast<size_t>(entry->ownedValue)];
    return entry->value.toString();
}

bool KeyValueFile::hasKey(QStringView section, QStringView key) const
{
    return find(section, key) != nullptr;
}

// Text that parseNumber refuses, malformed or out of range, gives the default just as a missing
// key does.
qint32 KeyValueFile::readNumber(QStringView section, QStringView key, qint32 defaultValue) const
{
    const StoredEntry* entry = find(section, key);
    if (!entry || !entry->hasValue)
        return defaultValue;
    return parseNumber(entry->value).value_or(defaultValue);
}

// Any number but zero counts as true, so "2" and "-1" do. A word such as "true" is no number and
// gives the default.
bool KeyValueFile::readFlag(QStringView section, QStringView key, bool defaultValue) const
{
    return readNumber(section, key, defaultValue ? 1 : 0) != 0;
}

QStringView KeyValueFile::own(const QString& text)
{
    // The view points at the string's buffer, which stays where it is when
    // owned_ grows.
    return owned_.emplace_back(text);
}

// The reference holds only until sections_ grows, so it must be used before another section is
// added. A section brought back starts out empty, since its old entries stay marked as removed.
KeyValueFile::StoredSection& KeyValueFile::sectionForWriting(const QString& name)
{
    const qsizetype found = findSection(name);
    if (found >= 0) {
        StoredSection& section = sections_[static_cast<size_t>(found)];
        section.removed = false;
        return section;
    }
    // The name is copied into owned_ first, because both the index and the section keep a view of
    // it after the caller's string is gone.
    const QStringView stored = own(name);
    addSectionName(stored);
    return sections_.emplace_back(StoredSection{stored, {}, {}, 0});
}

void KeyValueFile::writeText(const QString& section, const QString& key, const QString& value)
{
    StoredSection& stored = sectionForWriting(section);
    const qsizetype found = stored.find(key);
    // A new key goes to the end of its section, and the next lookup there adds it to the index.
    StoredEntry* entry = found >= 0 ? &stored.entries[static_cast<size_t>(found)]
                                    : &stored.entries.emplace_back(StoredEntry{own(key), {}, false, false, -1});
    // A value written again reuses its place, so repeated writes do not grow the store.
    if (entry->ownedValue >= 0) {
        owned_[static_cast<size_t>(entry->ownedValue)] = value;
    } else {
        entry->ownedValue = static_cast<qsizetype>(owned_.size());
        owned_.push_back(value);
    }
    // Taken again after each write: the assignment can give the string another buffer, and the old
    // view would point at the one it let go.
    entry->value = owned_[static_cast<size_t>(entry->ownedValue)];
    entry->hasValue = true;
    // A key written after its removal comes back in its old place.
    entry->removed = false;
}

void KeyValueFile::writeNumber(const QString& section, const QString& key, qint32 value)
{
    writeText(section, key, QString::number(value));
}

void KeyValueFile::writeFlag(const QString& section, const QString& key, bool value)
{
    writeText(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void KeyValueFile::removeKey(QStringView section, QStringView key)
{
    const qsizetype s = findSection(section);
    if (s < 0)
        return;
    // Every line of the key, not only the first that reads count: a later
    // repeat must not come to the surface once the first is gone.
    for (StoredEntry& entry : sections_[static_cast<size_t>(s)].entries) {
        // Compares every entry directly, because the index knows only the first of several equal
        // keys.
        if (FoldedIndex::equal(entry.key, key))
            entry.removed = true;
    }
}

void KeyValueFile::removeSection(QStringView section)
{
    const qsizetype s = findSection(section);
    if (s < 0)
        return;
    StoredSection& stored = sections_[static_cast<size_t>(s)];
    // Everything stays in the vectors and is only marked, so the positions held by both indexes
    // remain right.
    stored.removed = true;
    for (StoredEntry& entry : stored.entries)
        entry.removed = true;
}

std::vector<KeyValueFile::Section> KeyValueFile::sections() const
{
    std::vector<Section> result;
    result.reserve(sections_.size());
    for (const StoredSection& stored : sections_) {
        if (stored.removed)
            continue;
        Section& section = result.emplace_back(Section{stored.name, {}});
        section.entries.reserve(stored.entries.size());
        for (const StoredEntry& entry : stored.entries) {
            // Repeated keys are listed as often as they stand in the section, although reads use
            // only the first.
            if (!entry.removed)
                section.entries.push_back(Entry{entry.key, entry.hasValue ? std::optional(entry.value) : std::nullopt});
        }
    }
    return result;
}

QByteArray KeyValueFile::toBytes() const
{
    // Counts UTF-16 units: 1 for the mark, 6 per section for the brackets and two line ends, 3 per
    // entry for '=' and its line end. Section "A" with "k=1" gives 1 + 7 + 5 = 13. Removed parts
    // are counted too, so this is an upper bound.
    qsizetype length = 1;
    for (const StoredSection& section : sections_) {
        length += section.name.size() + 6;
        for (const StoredEntry& entry : section.entries)
            length += entry.key.size() + entry.value.size() + 3;
    }
    // Encoded straight into the result, with no UTF-16 copy of the whole
    // file first; U+FEFF gives the byte-order mark.
    QStringEncoder encoder(QStringEncoder::Utf8);
    // appendToBuffer does not check for room, so whatever is put below must be counted in length
    // above.
    QByteArray bytes(encoder.requiredSpace(length), Qt::Uninitialized);
    char* out = bytes.data();
    auto put = [&](QStringView text) { out = encoder.appendToBuffer(out, text); };
    put(u"\uFEFF");
    for (const StoredSection& section : sections_) {
        if (section.removed)
            continue;
        put(u"[");
        put(section.name);
        put(u"]\r\n");
        for (const StoredEntry& entry : section.entries) {
            if (entry.removed)
                continue;
            put(entry.key);
            if (entry.hasValue) {
                put(u"=");
                put(entry.value);
            }
            put(u"\r\n");
        }
        put(u"\r\n");
    }
    // Cuts off the part of the worst-case buffer that was not filled, which still holds
    // uninitialized bytes.
    bytes.truncate(out - bytes.constData());
    return bytes;
}

void KeyValueFile::writeBack() const
{
    replaceFile(path_, toBytes());
}

// Gives no value unless the whole text is a number; blanks are not skipped. The sign comes before
// the prefix, so "-$10" is -16 and "$-10" is refused.
std::optional<qint32> KeyValueFile::parseNumber(QStringView text)
{
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }

    int base = 10;
    if (i < text.size() && text[i] == u'$') {
        base = 16;
        ++i;
    } else if (i < text.size() && (text[i] == u'x' || text[i] == u'X')) {
        base = 16;
        ++i;
    } else if (i + 1 < text.size() && text[i] == u'0' && (text[i + 1] == u'x' || text[i + 1] == u'X')) {
        // The character after the zero decides, so a plain "0" or "012" stays decimal.
        base = 16;
        i += 2;
    }

    // Refuses an empty text, a sign alone and a prefix without digits, such as "0x".
    if (i == text.size())
        return std::nullopt;

    // Decimal must fit the signed range; hexadecimal is a 32-bit pattern.
    const quint64 limit = base == 16 ? 0xFFFFFFFFull : (negative ? 0x80000000ull : 0x7FFFFFFFull);
    quint64 value = 0;
    for (; i < text.size(); ++i) {
        const int digit = digitValue(text[i], base);
        if (digit < 0)
            return std::nullopt;
        value = value * static_cast<quint64>(base) + static_cast<quint64>(digit);
        // Checked after every digit, so value is at most 0xFFFFFFFF before the next step and
        // cannot overflow 64 bits, however long the text is.
        if (value > limit)
            return std::nullopt;
    }

    // Negated as unsigned, where wrapping is defined: "-2147483648" keeps the pattern 0x80000000,
    // the lowest qint32. "$FFFFFFFF" reads as -1, and "-$FFFFFFFF" as 1.
    const auto pattern = static_cast<quint32>(value);
    const quint32 result = negative ? 0u - pattern : pattern;
    return static_cast<qint32>(result);
}
