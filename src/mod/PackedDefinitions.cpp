// SPDX-License-Identifier: GPL-3.0-or-later
#include "mod/PackedDefinitions.h"

#include "base/SafeFile.h"
#include "definition/SiiText.h"

#include <QHash>

namespace {

// What follows "accessory/" in a definition file's name ("<slot>/<file
// name>.sii" for an accessory's), and its truck; both empty for a name
// outside def/vehicle/truck/<truck>/accessory/.
std::pair<QString, QString> slotFileAndTruck(const QString& name)
{
    static const QString prefix = QStringLiteral("def/vehicle/truck/");
    if (!name.startsWith(prefix) || !name.endsWith(QLatin1String(".sii")))
        return {};
    const qsizetype truckEnd = name.indexOf(u'/', prefix.size());
    if (truckEnd <= prefix.size())
        return {};
    static const QString accessory = QStringLiteral("/accessory/");
    if (!QStringView(name).sliced(truckEnd).startsWith(accessory))
        return {};
    return {name.sliced(truckEnd + accessory.size()), name.sliced(prefix.size(), truckEnd - prefix.size())};
}

} // namespace

QList<PackedDefinition> packedDefinitions(const QList<Accessory>& accessories, const PackageContents& contents)
{
    // Looked up by name, so that a package of thousands of files and a
    // project of many accessories is one pass over the files.
    QHash<QString, qsizetype> first;
    // From the last, so that of two that share a name the first keeps it.
    for (qsizetype i = accessories.size() - 1; i >= 0; --i) {
        const AccessoryDefinition& values = accessories[i].values;
        first.insert(values.accType + u'/' + values.accName + QStringLiteral(".sii"), i);
    }
    QList<PackedDefinition> found;
    for (const PackedFile& file : contents.files) {
        const auto [slotFile, truck] = slotFileAndTruck(file.name);
        if (truck.isEmpty())
            continue;
        if (const auto owner = first.constFind(slotFile); owner != first.cend())
            found.append({truck, file, *owner});
    }
    return found;
}

QList<PackedDefinition> packedDefinitions(const AccessoryDefinition& def, const PackageContents& contents)
{
    return packedDefinitions(QList<Accessory>{Accessory{def, {}}}, contents);
}

QStringList outdatedDefinitions(const QList<Accessory>& accessories, const PackageContents& contents)
{
    QStringList outdated;
    for (const PackedDefinition& definition : packedDefinitions(accessories, contents)) {
        const Accessory& accessory = accessories[definition.accessory];
        if (accessoryTrucks(accessory, {definition.truck}).isEmpty())
            continue;
        const std::optional<QByteArray> bytes = readWholeFileIfReadable(definition.file.path);
        if (!bytes || !sameDefinitionText(*bytes, siiText(resolve(accessory, definition.truck), definition.truck)))
            outdated.append(definition.file.path);
    }
    return outdated;
}

QStringList outdatedDefinitions(const AccessoryDefinition& def, const PackageContents& contents)
{
    return outdatedDefinitions(QList<Accessory>{Accessory{def, {}}}, contents);
}
