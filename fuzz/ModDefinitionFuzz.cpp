// SPDX-License-Identifier: GPL-3.0-or-later
// A mod's definition file on arbitrary bytes, as an import reads it. No
// crash, no hang, and the import's promise: a file read without a note of
// anything lost or moved is written again with the same units, keys and
// values in the same order.

#include "FuzzCheck.h"

#include "definition/SiiText.h"
#include "mod/ImportDefinition.h"
#include "mod/ModSiiReader.h"

#include <QStringList>

#include <algorithm>

namespace {

QStringList shown(const ModSiiFile& file)
{
    QStringList lines;
    for (const ModSiiUnit& unit : file.units) {
        lines.append(unit.className + QStringLiteral(" : ") + unit.name);
        for (const ModSiiLine& line : unit.lines)
            lines.append(line.key + QStringLiteral(": ") + line.value);
    }
    for (const ModSiiInclude& include : file.includes)
        lines.append(QStringLiteral("@include ") + include.value);
    return lines;
}

// The notes of what an import keeps as it stood.
bool keepsAll(const QList<ImportNote>& notes)
{
    return std::all_of(notes.cbegin(), notes.cend(), [](const ImportNote& note) {
        return note.kind == ImportNoteKind::UnitNameKept || note.kind == ImportNoteKind::RepeatedKey
            || note.kind == ImportNoteKind::UnreadableValue;
    });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    const QByteArray bytes = inputBytes(data, size);
    const ModSiiFile file = readModSii(bytes);
    if (!file.isText)
        return 0;
    const DefinitionPlace place{QStringLiteral("def/vehicle/truck/daf.xf/accessory/toyhang/duck.sii"),
                                QStringLiteral("daf.xf"), QStringLiteral("toyhang"), QStringLiteral("duck")};
    QList<ImportNote> notes;
    const std::optional<AccessoryDefinition> def = importDefinition(file, place, notes);
    if (!def || !keepsAll(notes))
        return 0;
    const QByteArray written = siiText(*def, place.truck);
    const ModSiiFile again = readModSii(written);
    check(again.isText, "the written file is SII text", QString::fromUtf8(written));
    check(shown(again) == shown(file), "the units, keys and values are written again in their order",
          shown(file).join(u'\n') + QStringLiteral("\n---\n") + shown(again).join(u'\n'));
    return 0;
}
