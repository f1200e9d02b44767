// SPDX-License-Identifier: GPL-3.0-or-later
#include "mod/PackedDefinitions.h"

#include "base/SafeFile.h"
#include "definition/DefinitionPaths.h"
#include "definition/SiiText.h"

// Finds the packaged files that define one accessory and tells which of them differ from what the
// accessory would produce now. packedDefinitions() recognises them by their archive name, and
// outdatedDefinitions() compares each file on the disk with text generated for its truck.
QList<PackedDefinition> packedDefinitions(const AccessoryDefinition& def, const PackageContents& contents)
{
    QList<PackedDefinition> found;
    for (const PackedFile& file : contents.files) {
        if (const QString truck = definitionFileTruck(def.accType, def.accName, file.name); !truck.isEmpty())
            found.append({truck, file});
    }
    return found;
}

QStringList outdatedDefinitions(const AccessoryDefinition& def, const PackageContents& contents)
{
    QStringList outdated;
    for (const PackedDefinition& definition : packedDefinitions(def, contents)) {
        const std::optional<QByteArray> bytes = readWholeFileIfReadable(definition.file.path);
        // A file that cannot be read counts as outdated; testing that first also keeps an empty
        // optional from being dereferenced.
        if (!bytes || !sameDefinitionText(*bytes, siiText(def, definition.truck)))
            outdated.append(definition.file.path);
    }
    return outdated;
}
