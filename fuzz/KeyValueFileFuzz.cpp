// SPDX-License-Identifier: GPL-3.0-or-later
// KeyValueFile on arbitrary bytes. Properties: invalid UTF-8 and nothing else
// fails, with the encoding error; the store holds what a plain reading of the
// rules gives; look-ups find the first entry of a key in any letter case; and
// the bytes WriteBack would write open to the same sections, keys and values
// and write back to the same bytes.

#include "FuzzCheck.h"

#include "base/TrinketeerError.h"
#include "storage/KeyValueFile.h"

#include <QFileInfo>
#include <QSet>
#include <QStringDecoder>

#include <optional>
#include <vector>

namespace {

struct PlainEntry {
    QString key;
    std::optional<QString> value;
    bool operator==(const PlainEntry&) const = default;
};
struct PlainSection {
    QString name;
    std::vector<PlainEntry> entries;
    bool operator==(const PlainSection&) const = default;
};
using Plain = std::vector<PlainSection>;

bool isBlank(QChar c)
{
    return c.unicode() <= 0x20;
}

QString trimStart(QString s)
{
    while (!s.isEmpty() && isBlank(s.front()))
        s.remove(0, 1);
    return s;
}

QString trimEnd(QString s)
{
    while (!s.isEmpty() && isBlank(s.back()))
        s.chop(1);
    return s;
}

// The file's rules, written the plain way with no regard to speed.
Plain plainReading(const QString& text)
{
    QStringList lines;
    QString line;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\r' || c == u'\n') {
            lines.append(line);
            line.clear();
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
        } else {
            line += c;
        }
    }
    if (!line.isEmpty())
        lines.append(line);

    Plain sections;
    QSet<QString> seen;
    bool inSection = false;
    for (const QString& raw : lines) {
        const QString l = trimEnd(trimStart(raw));
        if (l.isEmpty() || l.startsWith(u';'))
            continue;
        if (l.size() >= 2 && l.startsWith(u'[') && l.endsWith(u']')) {
            const QString name = trimEnd(trimStart(l.mid(1, l.size() - 2)));
            inSection = !seen.contains(name.toCaseFolded());
            if (inSection) {
                seen.insert(name.toCaseFolded());
                sections.push_back({name, {}});
            }
            continue;
        }
        if (!inSection)
            continue;
        const qsizetype eq = l.indexOf(u'=');
        if (eq < 0)
            sections.back().entries.push_back({l, std::nullopt});
        else
            sections.back().entries.push_back({trimEnd(l.left(eq)), trimStart(l.mid(eq + 1))});
    }
    return sections;
}

// A copy of what the store holds, to compare and to keep.
Plain plainCopy(const std::vector<KeyValueFile::Section>& sections)
{
    Plain copy;
    for (const auto& section : sections) {
        PlainSection& s = copy.emplace_back(PlainSection{section.name.toString(), {}});
        for (const auto& entry : section.entries) {
            s.entries.push_back(
                {entry.key.toString(), entry.value ? std::optional(entry.value->toString()) : std::nullopt});
        }
    }
    return copy;
}

QString describe(const Plain& sections)
{
    QString out;
    for (const auto& s : sections) {
        out += QStringLiteral("[%1]\n").arg(s.name);
        for (const auto& e : s.entries) {
            out += QStringLiteral("  <%1>").arg(e.key);
            out += e.value ? QStringLiteral(" = <%1>\n").arg(*e.value) : QStringLiteral("\n");
        }
    }
    return out;
}

// What WriteBack writes, put together the plain way.
QByteArray plainBytes(const Plain& sections)
{
    QString text(1, QChar(0xFEFF));
    for (const auto& section : sections) {
        text += u'[' + section.name + QStringLiteral("]\r\n");
        for (const auto& entry : section.entries) {
            text += entry.key;
            if (entry.value)
                text += u'=' + *entry.value;
            text += QStringLiteral("\r\n");
        }
        text += QStringLiteral("\r\n");
    }
    return text.toUtf8();
}

void checkLookUps(const KeyValueFile& store, const Plain& plain)
{
    // No stored value starts with a blank, so this default is never a value.
    const QString none = QStringLiteral("\x01");
    for (const PlainSection& section : plain) {
        const QString sectionProbe = section.name.toCaseFolded();
        for (const PlainEntry& entry : section.entries) {
            const PlainEntry* first = &entry;
            for (const PlainEntry& other : section.entries) {
                if (other.key.toCaseFolded() == entry.key.toCaseFolded()) {
                    first = &other;
                    break;
                }
            }
            const QString expected = first->value.value_or(none);
            const QString probe = entry.key.toCaseFolded();
            check(store.readText(sectionProbe, probe, none) == expected, "ReadText finds the first entry of a key",
                  section.name + QStringLiteral(" / ") + entry.key);
            const qint32 number = store.readNumber(sectionProbe, probe, 7);
            check(store.readFlag(sectionProbe, probe, true) == (number != 0), "ReadFlag is ReadNumber != 0");
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    const QByteArray bytes = inputBytes(data, size);
    QByteArrayView body(bytes);
    if (body.startsWith("\xEF\xBB\xBF"))
        body = body.sliced(3);

    std::optional<KeyValueFile> store;
    try {
        store.emplace(KeyValueFile::fromBytes(QStringLiteral("fuzz.ini"), bytes));
    } catch (const TrinketeerError& e) {
        static const QString encodingError
            = KeyValueFile::encodingErrorText(QFileInfo(QStringLiteral("fuzz.ini")).absoluteFilePath());
        check(e.message() == encodingError, "only the encoding error, naming the file", e.message());
        check(!body.isValidUtf8(), "valid UTF-8 opens");
        return 0;
    }
    check(body.isValidUtf8(), "invalid UTF-8 fails");

    const Plain sections = plainCopy(store->sections());
    // After the one mark that is skipped, a further one is a character (U+FEFF).
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    const Plain plain = plainReading(decoder.decode(body));
    check(sections == plain, "the store holds what the rules give", describe(sections));
    checkLookUps(*store, plain);

    const QByteArray written = store->toBytes();
    check(written == plainBytes(sections), "WriteBack writes the mark, then each section's lines with CR LF");
    try {
        const KeyValueFile again = KeyValueFile::fromBytes(QStringLiteral("fuzz.ini"), written);
        const Plain reread = plainCopy(again.sections());
        check(reread == sections, "written bytes open to the same content", describe(reread));
        check(again.toBytes() == written, "written bytes write back the same");
    } catch (const TrinketeerError& e) {
        propertyFailed("written bytes open", e.message());
    }

    // A write into each section, through a name in another letter case,
    // replaces the first entry in place or appends one.
    for (const PlainSection& section : sections) {
        const QString key = section.entries.empty() ? QStringLiteral("Added") : section.entries.front().key;
        store->writeText(section.name.toCaseFolded(), key.toCaseFolded(), QStringLiteral("written"));
        check(store->readText(section.name, key, QString()) == QStringLiteral("written"), "a written value reads back");
    }
    const Plain changed = plainCopy(store->sections());
    check(changed.size() == sections.size(), "writing into existing sections adds none");
    const Plain reopened = plainCopy(KeyValueFile::fromBytes(QStringLiteral("fuzz.ini"), store->toBytes()).sections());
    check(reopened == changed, "a changed store round-trips", describe(reopened));
    return 0;
}
