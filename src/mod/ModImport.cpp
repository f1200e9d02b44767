// SPDX-License-Identifier: GPL-3.0-or-later
#include "mod/ModImport.h"

#include "base/SafeFile.h"
#include "base/TrinketeerError.h"
#include "definition/AccessoryFields.h"
#include "gamedata/Archive.h"
#include "mod/ImportDefinition.h"
#include "mod/ImportNames.h"
#include "mod/ModSiiReader.h"
#include "mod/ModUnpack.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <map>

namespace {

QString shown(const QString& path)
{
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

// The definition files of every truck's accessory folders, in byte order of
// truck, slot and file, and the hookup files beside them.
struct ModFiles {
    QList<DefinitionPlace> definitions;
    QStringList hookups;
};

ModFiles modFiles(Archive& mod)
{
    ModFiles files;
    const QString trucksFolder = QStringLiteral("def/vehicle/truck");
    const FolderListing trucks = mod.list(trucksFolder).value_or(FolderListing{});
    for (const QString& truck : trucks.folders) {
        const QString accessories = trucksFolder + u'/' + truck + QStringLiteral("/accessory");
        const FolderListing slotFolders = mod.list(accessories).value_or(FolderListing{});
        for (const QString& slot : slotFolders.folders) {
            const QString folder = accessories + u'/' + slot;
            for (const QString& name : mod.list(folder).value_or(FolderListing{}).files) {
                if (name.endsWith(QLatin1String(".sii"), Qt::CaseInsensitive))
                    files.definitions.append({folder + u'/' + name, truck, slot, name.chopped(4)});
                else if (name.endsWith(QLatin1String(".sui"), Qt::CaseInsensitive))
                    files.hookups.append(folder + u'/' + name);
            }
        }
    }
    const QString vehicle = QStringLiteral("def/vehicle");
    const FolderListing vehicleFiles = mod.list(vehicle).value_or(FolderListing{});
    for (const QString& name : vehicleFiles.files) {
        if (name.startsWith(QLatin1String("addon_hookup_storage.")))
            files.hookups.append(vehicle + u'/' + name);
    }
    const QString hookupFolder = QStringLiteral("def/vehicle/addon_hookups");
    for (const QString& name : mod.list(hookupFolder).value_or(FolderListing{}).files)
        files.hookups.append(hookupFolder + u'/' + name);
    return files;
}

Game gameOf(const ImportRequest& request, const QStringList& trucks, bool& guessed)
{
    if (request.game)
        return *request.game;
    guessed = true;
    if (!request.knownTrucks)
        return Game::Ets2;
    auto matches = [&](Game game) {
        const QStringList known = request.knownTrucks(game);
        return std::count_if(trucks.cbegin(), trucks.cend(),
                             [&](const QString& truck) { return known.contains(truck); });
    };
    return matches(Game::Ats) > matches(Game::Ets2) ? Game::Ats : Game::Ets2;
}

// One definition file read for its truck.
struct TruckFile {
    QString truck;
    QString path; // the game path
    AccessoryDefinition def;
};

// The accessory of one file name and slot over its trucks: for each value
// the text most trucks share (the first truck's among equals), the others
// as those trucks' own.
Accessory groupAccessory(const QList<TruckFile>& files)
{
    Accessory accessory;
    accessory.values = files.first().def;
    accessory.trucks.choice = TruckChoice::Only;
    for (const TruckFile& file : files)
        accessory.trucks.chosen.append(file.truck);
    if (files.size() == 1)
        return accessory;
    for (const QString& field : truckValueFields()) {
        QStringList texts;
        QHash<QString, int> counts;
        for (const TruckFile& file : files) {
            texts.append(fieldText(file.def, field));
            ++counts[texts.last()];
        }
        QString common = texts.first();
        for (const QString& text : texts) {
            if (counts.value(text) > counts.value(common))
                common = text;
        }
        setFieldText(accessory.values, field, common);
        for (qsizetype i = 0; i < files.size(); ++i) {
            if (texts[i] != common)
                accessory.trucks.values[files[i].truck].insert(field, texts[i]);
        }
    }
    return accessory;
}

} // namespace

ImportResult importMod(const ImportRequest& request)
{
    const QFileInfo source(request.mod);
    if (!source.exists())
        throw TrinketeerError(
            QCoreApplication::translate("ModImport", "MOD \"%1\" がありません。").arg(shown(request.mod)));
    ImportResult result;
    ImportReport& report = result.report;
    report.source = shown(request.mod);
    QString base;
    if (source.isDir()) {
        if (!request.into.isEmpty())
            throw TrinketeerError(QCoreApplication::translate(
                "ModImport", "MOD のフォルダはそのままベースフォルダになるため、展開先は指定できません。"));
        base = source.absoluteFilePath();
    } else {
        if (request.into.isEmpty())
            throw TrinketeerError(QCoreApplication::translate(
                                      "ModImport", "まとめられた MOD \"%1\" を展開するフォルダを指定してください。")
                                      .arg(shown(request.mod)));
        checkUnpackTarget(request.into);
        // Opened first, so that a file that is no archive leaves nothing behind.
        openArchive(request.mod);
        report.unpackedFiles = unpackMod(request.mod, request.into);
        base = QFileInfo(request.into).absoluteFilePath();
    }
    report.baseFolder = QDir::toNativeSeparators(base);

    const std::unique_ptr<Archive> mod = openArchive(base);
    const ModFiles files = modFiles(*mod);
    for (const QString& hookup : files.hookups)
        report.notes.append({ImportNoteKind::HookupFile, hookup, QString()});

    // file name and slot -> the trucks' files, in the order first met
    std::map<std::pair<QString, QString>, QList<TruckFile>> groups;
    for (const DefinitionPlace& place : files.definitions) {
        const ModSiiFile sii = readModSii(mod->read(place.path));
        if (!sii.isText) {
            report.notes.append({ImportNoteKind::NotSiiText, place.path, QString()});
            continue;
        }
        report.comments += sii.comments;
        std::optional<AccessoryDefinition> def = importDefinition(sii, place, report.notes);
        if (!def)
            continue;
        def->rootFolder = QDir::toNativeSeparators(base);
        groups[{place.slot, place.fileName}].append({place.truck, place.path, *def});
        ++report.definitionFiles;
    }
    if (groups.empty())
        throw TrinketeerError(
            QCoreApplication::translate("ModImport",
                                        "MOD \"%1\" には def/vehicle/truck/*/accessory/*/ のアクセサリがありません。")
                .arg(shown(request.mod)));

    const ModLocale locale = readModLocale(*mod);
    QList<Accessory> accessories;
    QStringList trucks;
    for (auto& [key, truckFiles] : groups) {
        QList<AccessoryDefinition*> definitions;
        for (TruckFile& file : truckFiles)
            definitions.append(&file.def);
        resolveNames(definitions, locale, report);
        Accessory accessory = groupAccessory(truckFiles);
        report.truckValues += truckValueCount(accessory);
        AccessoryFiles record{accessory.values.accType, accessory.values.accName, {}};
        for (const TruckFile& file : truckFiles) {
            if (!trucks.contains(file.truck))
                trucks.append(file.truck);
            if (const std::optional<WrittenFile> written = writtenFile(base, QDir(base).filePath(file.path)))
                record.files.append(*written);
        }
        result.project.written.accessories.append(record);
        accessories.append(accessory);
    }
    std::sort(trucks.begin(), trucks.end());
    report.trucks = trucks;
    report.accessories = accessories.size();
    report.game = gameOf(request, trucks, report.gameGuessed);
    result.project.game = report.game;
    result.project.definition.rootFolder = QDir::toNativeSeparators(base);
    setProjectAccessories(result.project, accessories);
    report.manifest = readModDetails(*mod, base, result.project.mod);
    return result;
}
