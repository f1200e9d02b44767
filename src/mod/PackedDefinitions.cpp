// SPDX-License-Identifier: GPL-3.0-or-later
#include "mod/PackedDefinitions.h"

#include "definition/SiiText.h"

#include <QFile>

QList<PackedDefinition> packedDefinitions(const AccessoryDefinition& def, const PackageContents& contents)
{
    const QString prefix = QStringLiteral("def/vehicle/truck/");
    const QString suffix = QStringLiteral("/accessory/%1/%2.sii").arg(def.accType, def.accName);
    QList<PackedDefinition> found;
    for (const PackedFile& file : contents.files) {
        if (!file.name.startsWith(prefix) || !file.name.endsWith(suffix))
            continue;
        const QString truck
            = file.name.sliced(prefix.size(), std::max<qsizetype>(0, file.name.size() - prefix.size() - suffix.size()));
        if (!truck.isEmpty() && !truck.contains(u'/'))
            found.append({truck, file});
    }
    return found;
}

QStringList outdatedDefinitions(const AccessoryDefinition& def, const PackageContents& contents)
{
    QStringList outdated;
    for (const PackedDefinition& definition : packedDefinitions(def, contents)) {
        QFile file(definition.file.path);
        const bool same = file.open(QIODevice::ReadOnly) && file.readAll() == siiText(def, definition.truck)
            && file.error() == QFileDevice::NoError;
        if (!same)
            outdated.append(definition.file.path);
    }
    return outdated;
}
