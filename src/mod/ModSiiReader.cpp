// SPDX-License-Identifier: GPL-3.0-or-later
#include "mod/ModSiiReader.h"

#include "gamedata/SiiUnits.h"

#include <QStringDecoder>

#include <algorithm>
#include <optional>

namespace {

// The pieces of a line between braces outside strings; a brace is a piece
// of its own.
QStringList bracePieces(const QString& line)
{
    // For example, accessory : a.b { name: "x{y" } gives four pieces: the header, the opening
    // brace, name: "x{y" and the closing brace. The brace inside the string does not split.
    QStringList pieces;
    QString current;
    bool inString = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (inString) {
            current += c;
            // The character after a backslash is taken along unseen, so an escaped quote does not
            // end the string; the bound covers a backslash at the end of the line.
            if (c == u'\\' && i + 1 < line.size())
                current += line[++i];
            else if (c == u'"')
                inString = false;
        } else if (c == u'"') {
            inString = true;
            current += c;
        } else if (c == u'{' || c == u'}') {
            // Blank text between braces gives no piece, so the caller never sees an empty one.
            if (!current.trimmed().isEmpty())
                pieces.append(current.trimmed());
            current.clear();
            pieces.append(QString(c));
        } else {
            current += c;
        }
    }
    if (!current.trimmed().isEmpty())
        pieces.append(current.trimmed());
    return pieces;
}

// The empty test is needed because none_of holds for an empty word, which is what a header without
// a colon leaves behind.
bool isUnitWord(const QString& word)
{
    return !word.isEmpty() && std::none_of(word.cbegin(), word.cend(), [](QChar c) {
        return c.isSpace() || c == u'"' || c == u'{' || c == u'}' || c < u' ';
    });
}

} // namespace

std::optional<QString> quotedText(const QString& value)
{
    // The size test keeps a single quote character from counting as both the opening and the
    // closing one.
    if (value.size() < 2 || !value.startsWith(u'"') || !value.endsWith(u'"'))
        return std::nullopt;
    const QStringView inside = QStringView(value).sliced(1, value.size() - 2);
    // An unescaped quote inside means more than one string, as in "a" "b", and gives nothing.
    for (qsizetype i = 0; i < inside.size(); ++i) {
        if (inside[i] == u'\\')
            ++i;
        else if (inside[i] == u'"')
            return std::nullopt;
    }
    if (inside.endsWith(u'\\') && !inside.endsWith(QLatin1String("\\\\")))
        return std::nullopt;
    return inside.toString();
}

// Reads line by line, cuts lines at their braces and hands each piece to a small state machine.
// Text that does not begin with SiiNunit and a brace gives an empty file with isText false; later
// trouble is noted in unreadable and reading goes on.
ModSiiFile readModSii(const QByteArray& bytes)
{
    ModSiiFile file;
    if (siiFormat(bytes) != SiiFormat::Text)
        return file;
    QByteArrayView body(bytes);
    if (body.startsWith("\xEF\xBB\xBF"))
        body = body.sliced(3);
    // The bytes are the whole file, so with Stateless a character cut off at the end counts as an
    // error instead of being held for more input. The error can be asked for only after the text
    // has been made.
    QStringDecoder decode(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decode(body);
    if (decode.hasError())
        return file;

    // Before lasts until the brace after SiiNunit, Top is between units, Unit is inside one, and
    // After follows the brace that closes the file.
    enum class Where { Before, Top, Unit, After };
    Where where = Where::Before;
    bool sawNunit = false;
    // Carried from line to line, so that a block comment left open keeps the next lines off the
    // quick path.
    bool inBlock = false;
    QString header;
    int headerLine = 0;
    // The lines are views into text, which must stay alive and unchanged for the whole loop.
    const QList<QStringView> lines = QStringView(text).split(u'\n');
    QString stripped;
    for (qsizetype index = 0; index < lines.size(); ++index) {
        const int number = int(index) + 1;
        QStringView raw = lines[index];
        if (raw.endsWith(u'\r'))
            raw.chop(1);
        // Most lines hold no comment and no brace: they are read in place.
        QStringView line;
        if (!inBlock && !raw.contains(u'#') && !raw.contains(u'/')) {
            line = raw.trimmed();
        } else {
            stripped = siiLineWithoutComments(raw, inBlock, &file.comments);
            line = QStringView(stripped).trimmed();
        }
        if (line.isEmpty())
            continue;
        // A directive holds its line whole.
        if (line.startsWith(QLatin1String("@include")) && (where == Where::Top || where == Where::Unit)) {
            const QString value = line.sliced(8).trimmed().toString();
            if (where == Where::Unit)
                file.units.last().lines.append({QStringLiteral("@include"), value, number});
            else
                file.includes.append({value, file.units.size()});
            continue;
        }
        // Returns false only in Before, where the text turns out not to be SII; the callers then
        // drop everything gathered so far, the comment count included.
        auto take = [&](QStringView piece) {
            switch (where) {
            case Where::Before:
                if (piece == u"SiiNunit" && !sawNunit)
                    sawNunit = true;
                else if (piece == u"{" && sawNunit)
                    where = Where::Top;
                else
                    return false;
                break;
            case Where::Top:
                if (piece == u"}") {
                    where = Where::After;
                } else if (piece == u"{") {
                    const qsizetype colon = header.indexOf(u':');
                    ModSiiUnit unit;
                    unit.line = headerLine;
                    // Without a colon both names stay empty and the header is reported below. The
                    // unit is appended all the same, because the attribute lines that follow go to
                    // units.last().
                    if (colon > 0) {
                        unit.className = header.first(colon).trimmed();
                        unit.name = header.sliced(colon + 1).trimmed();
                    }
                    // A class and a unit name are single words: anything else
                    // is a header that cannot be read as one.
                    if (!isUnitWord(unit.className) || !isUnitWord(unit.name))
                        file.unreadable.append({QString(), header, headerLine});
                    file.units.append(unit);
                    header.clear();
                    where = Where::Unit;
                } else {
                    // The pieces of a header spread over lines are joined by one space and keep
                    // the first line's number: "accessory", then ": a.b", become "accessory :
                    // a.b".
                    if (header.isEmpty())
                        headerLine = number;
                    else
                        header += u' ';
                    header += piece;
                }
                break;
            case Where::Unit:
                if (piece == u"}") {
                    where = Where::Top;
                } else if (piece == u"{") {
                    file.unreadable.append({QString(), piece.toString(), number});
                } else if (const qsizetype colon = piece.indexOf(u':'); colon > 0) {
                    file.units.last().lines.append({piece.first(colon).trimmed().toString(),
                                                    piece.sliced(colon + 1).trimmed().toString(), number});
                } else {
                    file.unreadable.append({QString(), piece.toString(), number});
                }
                break;
            case Where::After:
                file.unreadable.append({QString(), piece.toString(), number});
                break;
            }
            return true;
        };
        // A line without braces is one piece already and needs no copy.
        if (!line.contains(u'{') && !line.contains(u'}')) {
            if (!take(line))
                return ModSiiFile{};
            continue;
        }
        for (const QString& piece : bracePieces(line.toString())) {
            if (!take(piece))
                return ModSiiFile{};
        }
    }
    // Still false for a file of nothing but blank lines and comments, which gets here without a
    // piece being taken.
    file.isText = sawNunit;
    // The text ended with a brace still open; one missing brace is noted at the last line, even
    // when both the unit and the file were left open.
    if (where == Where::Unit || where == Where::Top)
        file.unreadable.append({QString(), QStringLiteral("}"), int(lines.size())});
    return file;
}
