// SPDX-License-Identifier: GPL-3.0-or-later
#include "gamedata/SiiUnits.h"

#include "base/Characters.h"

#include <QStringDecoder>

#include <optional>

namespace {

const QByteArray Utf8Bom("\xEF\xBB\xBF", 3);

// An attribute's place in an array: "[]" gives -1, "[N]" gives N, anything
// else no array at all.
struct ArrayName {
    QStringView base;
    qsizetype index = -1;
    bool isArray = false;
};

ArrayName arrayName(QStringView attribute)
{
    const qsizetype open = attribute.indexOf(u'[');
    if (open <= 0 || !attribute.endsWith(u']'))
        return {attribute, -1, false};
    const QStringView inside = attribute.sliced(open + 1, attribute.size() - open - 2).trimmed();
    if (inside.isEmpty())
        return {attribute.first(open).trimmed(), -1, true};
    bool ok = false;
    const qsizetype index = inside.toLongLong(&ok);
    // A place far beyond any real array would only make a huge list.
    if (!ok || index < 0 || index > 100'000)
        return {attribute, -1, false};
    return {attribute.first(open).trimmed(), index, true};
}

// A quoted string from its opening quote; \" \\ \n \t and \xHH (one byte
// of the UTF-8 text) are the escapes the game's files use. An unclosed
// string ends with the line. The work is done on the UTF-8 bytes, so that
// \xHH escapes and characters beyond U+FFFF come out whole.
QString unquoted(QStringView text)
{
    const QByteArray in = text.sliced(1).toUtf8();
    QByteArray out;
    for (qsizetype i = 0; i < in.size(); ++i) {
        const char c = in[i];
        if (c == '"')
            break;
        if (c != '\\' || i + 1 >= in.size()) {
            out += c;
            continue;
        }
        const char next = in[++i];
        if (next == 'n') {
            out += '\n';
        } else if (next == 't') {
            out += '\t';
        } else if (next == 'x' && i + 2 < in.size() && hexDigitValue(QChar::fromLatin1(in[i + 1])) >= 0
                   && hexDigitValue(QChar::fromLatin1(in[i + 2])) >= 0) {
            out += static_cast<char>(hexDigitValue(QChar::fromLatin1(in[i + 1])) * 16
                                     + hexDigitValue(QChar::fromLatin1(in[i + 2])));
            i += 2;
        } else {
            out += next;
        }
    }
    return QString::fromUtf8(out);
}

class UnitReader {
public:
    void line(QStringView text)
    {
        text = text.trimmed();
        while (!text.isEmpty()) {
            if (text.startsWith(u'@'))
                return; // @include and its like: the file named is not read here
            if (text.front() == u'{') {
                if (pending_) {
                    units_.push_back(std::move(*pending_));
                    pending_.reset();
                    inUnit_ = true;
                }
                text = text.sliced(1).trimmed();
                continue;
            }
            if (text.front() == u'}') {
                inUnit_ = false;
                text = text.sliced(1).trimmed();
                continue;
            }
            if (inUnit_)
                attribute(text);
            else
                header(text);
            return;
        }
    }

    std::vector<SiiUnit> take() { return std::move(units_); }

private:
    void attribute(QStringView text)
    {
        const qsizetype colon = text.indexOf(u':');
        if (colon <= 0)
            return;
        QStringView value = text.sliced(colon + 1).trimmed();
        QString stored;
        if (value.startsWith(u'"')) {
            stored = unquoted(value);
        } else {
            // A closing brace on the attribute's line ends the unit.
            const qsizetype brace = value.indexOf(u'}');
            if (brace >= 0) {
                value = value.first(brace).trimmed();
                inUnit_ = false;
            }
            stored = value.toString();
        }
        units_.back().attributes.emplace_back(text.first(colon).trimmed().toString(), stored);
    }

    // "class : name", perhaps with its opening brace on the same line.
    void header(QStringView text)
    {
        if (text == u"SiiNunit")
            return;
        const qsizetype colon = text.indexOf(u':');
        if (colon <= 0)
            return;
        QStringView name = text.sliced(colon + 1).trimmed();
        const bool opens = name.endsWith(u'{');
        if (opens)
            name = name.chopped(1).trimmed();
        pending_ = SiiUnit{text.first(colon).trimmed().toString(), name.toString(), {}};
        if (opens) {
            units_.push_back(std::move(*pending_));
            pending_.reset();
            inUnit_ = true;
        }
    }

    std::vector<SiiUnit> units_;
    std::optional<SiiUnit> pending_; // a header whose brace is still to come
    bool inUnit_ = false;
};

} // namespace

QString siiLineWithoutComments(QStringView line, bool& inBlock, int* comments)
{
    QString out;
    bool inString = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        const QChar next = i + 1 < line.size() ? line[i + 1] : QChar();
        if (inBlock) {
            if (c == u'*' && next == u'/') {
                inBlock = false;
                ++i;
            }
            continue;
        }
        if (inString) {
            out += c;
            if (c == u'\\' && i + 1 < line.size())
                out += line[++i];
            else if (c == u'"')
                inString = false;
            continue;
        }
        if (c == u'"') {
            inString = true;
            out += c;
        } else if (c == u'#' || (c == u'/' && next == u'/')) {
            if (comments)
                ++*comments;
            break;
        } else if (c == u'/' && next == u'*') {
            if (comments)
                ++*comments;
            inBlock = true;
            ++i;
        } else {
            out += c;
        }
    }
    return out;
}

SiiFormat siiFormat(const QByteArray& bytes)
{
    const QByteArrayView body = bytes.startsWith(Utf8Bom) ? QByteArrayView(bytes).sliced(3) : QByteArrayView(bytes);
    if (body.startsWith("BSII"))
        return SiiFormat::Binary;
    if (body.startsWith("ScsC"))
        return SiiFormat::Encrypted;
    if (body.startsWith("3nK"))
        return SiiFormat::ThreeNK;
    // Text may open with blanks or a comment before SiiNunit.
    const QByteArray start = body.first(std::min<qsizetype>(body.size(), 4096)).toByteArray();
    if (start.contains("SiiNunit"))
        return SiiFormat::Text;
    return SiiFormat::Unknown;
}

std::vector<SiiUnit> readSiiUnits(const QByteArray& bytes)
{
    QByteArrayView body(bytes);
    if (body.startsWith(Utf8Bom))
        body = body.sliced(3);
    QStringDecoder decoder(QStringDecoder::Utf8);
    QString text = decoder.decode(body);
    text.replace(u'\r', u'\n'); // CR LF and a lone CR end a line too

    UnitReader reader;
    bool inBlock = false;
    for (const QStringView line : QStringView(text).tokenize(u'\n'))
        reader.line(siiLineWithoutComments(line, inBlock));
    return reader.take();
}

QStringList SiiUnit::array(const QString& name) const
{
    QStringList values;
    for (const auto& [attribute, value] : attributes) {
        const ArrayName parsed = arrayName(attribute);
        if (!parsed.isArray || parsed.base != name)
            continue;
        if (parsed.index < 0) {
            values.append(value);
        } else {
            while (values.size() <= parsed.index)
                values.append(QString());
            values[parsed.index] = value;
        }
    }
    return values;
}
