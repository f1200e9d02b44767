#include "storage/KeyValueFile.h"

#include "definition/TrinketeerError.h"
#include "storage/SafeFile.h"

#include <QFileInfo>
#include <QStringDecoder>

#include <limits>

namespace {

bool isBlank(QChar c) { return c.unicode() <= 0x20; }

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

QStringView trimmed(QStringView s) { return trimmedEnd(trimmedStart(s)); }

QString lookupKey(QStringView name) { return name.toString().toCaseFolded(); }

int digitValue(QChar c, int base)
{
    const char16_t u = c.unicode();
    int v = -1;
    if (u >= u'0' && u <= u'9')
        v = u - u'0';
    else if (u >= u'a' && u <= u'f')
        v = u - u'a' + 10;
    else if (u >= u'A' && u <= u'F')
        v = u - u'A' + 10;
    return v < base ? v : -1;
}

const QByteArray utf8Bom("\xEF\xBB\xBF", 3);

} // namespace

QString KeyValueFile::encodingErrorText()
{
    return QStringLiteral("Unicode 文字のマッピングがターゲットのマルチバイト コード ページに存在しません");
}

KeyValueFile::KeyValueFile(const QString& path)
    : path_(QFileInfo(path).absoluteFilePath())
{
    const QFileInfo info(path_);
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
    if (body.startsWith(utf8Bom))
        body = body.sliced(utf8Bom.size());

    // Strict: one bad sequence fails the whole file, nothing is replaced.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless
                                                     | QStringDecoder::Flag::ConvertInitialBom);
    const QString text = decoder.decode(body);
    if (decoder.hasError())
        throw TrinketeerError(encodingErrorText());

    const QChar* data = text.constData();
    const qsizetype size = text.size();
    qsizetype current = -1;   // index of the section lines belong to
    bool skipping = false;    // under a repeated header

    qsizetype start = 0;
    while (start < size) {
        qsizetype end = start;
        while (end < size && data[end] != u'\r' && data[end] != u'\n')
            ++end;
        const QStringView line = trimmed(QStringView(data + start, end - start));
        start = end;
        if (start < size) {
            const bool crlf = data[start] == u'\r' && start + 1 < size && data[start + 1] == u'\n';
            start += crlf ? 2 : 1;
        }

        if (line.isEmpty() || line.front() == u';')
            continue;
        if (line.front() == u'[' && line.back() == u']' && line.size() >= 2) {
            const QStringView name = trimmed(line.sliced(1, line.size() - 2));
            const QString folded = lookupKey(name);
            if (sectionIndex_.contains(folded)) {
                skipping = true;
                continue;
            }
            skipping = false;
            current = static_cast<qsizetype>(sections_.size());
            sectionIndex_.insert(folded, current);
            sections_.push_back(Section{name.toString(), {}});
            entryIndex_.emplace_back();
            continue;
        }
        if (current < 0 || skipping)
            continue;

        Entry entry;
        const qsizetype eq = line.indexOf(u'=');
        if (eq < 0) {
            entry.key = line.toString();
        } else {
            entry.key = trimmedEnd(line.first(eq)).toString();
            entry.value = trimmedStart(line.sliced(eq + 1)).toString();
        }
        auto& entries = sections_[current].entries;
        auto& index = entryIndex_[current];
        const QString folded = lookupKey(entry.key);
        if (!index.contains(folded)) // a repeated key: the first one counts
            index.insert(folded, static_cast<qsizetype>(entries.size()));
        entries.push_back(std::move(entry));
    }
}

const KeyValueFile::Entry* KeyValueFile::find(const QString& section, const QString& key) const
{
    const auto s = sectionIndex_.constFind(lookupKey(section));
    if (s == sectionIndex_.cend())
        return nullptr;
    const auto& index = entryIndex_[*s];
    const auto e = index.constFind(lookupKey(key));
    if (e == index.cend())
        return nullptr;
    return &sections_[*s].entries[*e];
}

QString KeyValueFile::ReadText(const QString& section, const QString& key, const QString& defaultValue) const
{
    const Entry* entry = find(section, key);
    if (!entry || !entry->value)
        return defaultValue;
    return *entry->value;
}

qint32 KeyValueFile::ReadNumber(const QString& section, const QString& key, qint32 defaultValue) const
{
    return parseNumber(ReadText(section, key, QString())).value_or(defaultValue);
}

bool KeyValueFile::ReadFlag(const QString& section, const QString& key, bool defaultValue) const
{
    return ReadNumber(section, key, defaultValue ? 1 : 0) != 0;
}

qsizetype KeyValueFile::sectionForWriting(const QString& name)
{
    const QString folded = lookupKey(name);
    const auto it = sectionIndex_.constFind(folded);
    if (it != sectionIndex_.cend())
        return *it;
    const auto index = static_cast<qsizetype>(sections_.size());
    sectionIndex_.insert(folded, index);
    sections_.push_back(Section{name, {}});
    entryIndex_.emplace_back();
    return index;
}

void KeyValueFile::WriteText(const QString& section, const QString& key, const QString& value)
{
    const qsizetype s = sectionForWriting(section);
    auto& entries = sections_[s].entries;
    auto& index = entryIndex_[s];
    const QString folded = lookupKey(key);
    const auto e = index.constFind(folded);
    if (e != index.cend()) {
        entries[*e].value = value;
        return;
    }
    index.insert(folded, static_cast<qsizetype>(entries.size()));
    entries.push_back(Entry{key, value});
}

void KeyValueFile::WriteNumber(const QString& section, const QString& key, qint32 value)
{
    WriteText(section, key, QString::number(value));
}

void KeyValueFile::WriteFlag(const QString& section, const QString& key, bool value)
{
    WriteText(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

QByteArray KeyValueFile::toBytes() const
{
    QString text;
    for (const Section& section : sections_) {
        text += u'[';
        text += section.name;
        text += u"]\r\n";
        for (const Entry& entry : section.entries) {
            text += entry.key;
            if (entry.value) {
                text += u'=';
                text += *entry.value;
            }
            text += u"\r\n";
        }
        text += u"\r\n";
    }
    return utf8Bom + text.toUtf8();
}

void KeyValueFile::WriteBack() const
{
    replaceFile(path_, toBytes());
}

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
        base = 16;
        i += 2;
    }

    if (i == text.size())
        return std::nullopt;

    // Decimal must fit the signed range; hexadecimal is a 32-bit pattern.
    const quint64 limit = base == 16 ? 0xFFFFFFFFull
                                     : (negative ? 0x80000000ull : 0x7FFFFFFFull);
    quint64 value = 0;
    for (; i < text.size(); ++i) {
        const int digit = digitValue(text[i], base);
        if (digit < 0)
            return std::nullopt;
        value = value * static_cast<quint64>(base) + static_cast<quint64>(digit);
        if (value > limit)
            return std::nullopt;
    }

    const auto pattern = static_cast<quint32>(value);
    const quint32 result = negative ? 0u - pattern : pattern;
    return static_cast<qint32>(result);
}
