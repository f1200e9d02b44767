// The texts the game reader takes from outside: SII files from the game's
// and from any downloaded mod's archives, and Steam's library list. On
// arbitrary bytes: no crash, no hang, and the readings keep their promises
// (an array is never longer than its largest place allows; a library folder
// uses forward slashes only).

#include "FuzzCheck.h"

#include "gamedata/GameLocation.h"
#include "gamedata/SiiUnits.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    const QByteArray bytes = inputBytes(data, size);

    siiFormat(bytes);
    for (const SiiUnit& unit : readSiiUnits(bytes)) {
        for (const auto& [name, value] : unit.attributes) {
            check(!name.isEmpty(), "an attribute has a name", unit.name);
            const qsizetype open = name.indexOf(u'[');
            if (open > 0)
                check(unit.array(name.first(open).trimmed()).size() <= 100'001, "an array stays bounded", name);
        }
    }

    for (const QString& folder : steamLibraryFolders(QString::fromUtf8(bytes)))
        check(!folder.contains(u'\\') && !folder.isEmpty(), "a library folder is clean", folder);
    return 0;
}
