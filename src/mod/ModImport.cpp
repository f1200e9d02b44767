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

#include <algorithm>
#include <atomic>
#include <exception>
#include <map>
#include <thread>
#include <vector>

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
    QStringList otherNames;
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
                // A run writes <name>.sii: a file of another ending would
                // stay beside the one it writes.
                if (name.endsWith(QLatin1String(".sii")) && name.size() > 4)
                    files.definitions.append({folder + u'/' + name, truck, slot, name.chopped(4)});
                else if (name.endsWith(QLatin1String(".sui"), Qt::CaseInsensitive))
                    files.hookups.append(folder + u'/' + name);
                else
                    files.otherNames.append(folder + u'/' + name);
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

// The game given, or the one whose lists know more of the trucks; and the
// trucks that game's lists do not know.
Game gameOf(const ImportRequest& request, const QStringList& trucks, ImportReport& report)
{
    report.gameGuessed = !request.game;
    if (!request.knownTrucks)
        return request.game.value_or(Game::Ets2);
    const QStringList ets2 = request.knownTrucks(Game::Ets2);
    const QStringList ats = request.knownTrucks(Game::Ats);
    auto matches = [&](const QStringList& known) {
        return std::count_if(trucks.cbegin(), trucks.cend(),
                             [&](const QString& truck) { return known.contains(truck); });
    };
    const Game game = request.game.value_or(matches(ats) > matches(ets2) ? Game::Ats : Game::Ets2);
    const QStringList& known = game == Game::Ats ? ats : ets2;
    for (const QString& truck : trucks) {
        if (!known.contains(truck))
            report.unlistedTrucks.append(truck);
    }
    return game;
}

// One definition file read for its truck.
struct TruckFile {
    QString truck;
    WrittenFile record;
    AccessoryDefinition def;
};

// One definition file read: its values, its record entry and its notes.
struct ReadFile {
    std::optional<AccessoryDefinition> def;
    WrittenFile record;
    QList<ImportNote> notes;
    int comments = 0;
    std::exception_ptr failure;
};

ReadFile readDefinition(const QString& base, const DefinitionPlace& place)
{
    ReadFile file;
    // Every piece of the path came from the folder's own listings, which
    // leave out links leading out of it, so the file is read directly
    // rather than checked again piece by piece.
    const QByteArray bytes = readWholeFile(QDir(base).filePath(place.path));
    const ModSiiFile sii = readModSii(bytes);
    if (!sii.isText) {
        file.notes.append({ImportNoteKind::NotSiiText, place.path, QString()});
        return file;
    }
    file.comments = sii.comments;
    file.def = importDefinition(sii, place, file.notes);
    if (file.def)
        file.def->rootFolder = QDir::toNativeSeparators(base);
    // The record's entry from the bytes read: the name is the game path below the base folder.
    file.record = {place.path, contentHash(bytes)};
    return file;
}

// Each file is read on its own, so the files are read, parsed and hashed on
// several cores; the results keep the files' order.
QList<ReadFile> readDefinitions(const QString& base, const QList<DefinitionPlace>& places)
{
    QList<ReadFile> read(places.size());
    const qsizetype workers
        = std::clamp<qsizetype>(std::min<qsizetype>(std::thread::hardware_concurrency(), places.size() / 32), 1, 8);
    std::atomic<qsizetype> next = 0;
    auto work = [&] {
        for (qsizetype i = next++; i < places.size(); i = next++) {
            try {
                read[i] = readDefinition(base, places[i]);
            } catch (...) {
                read[i].failure = std::current_exception();
            }
        }
    };
    std::vector<std::thread> threads;
    for (qsizetype i = 1; i < workers; ++i)
        threads.emplace_back(work);
    work();
    for (std::thread& thread : threads)
        thread.join();
    return read;
}

// The accessory of one file name and slot over its trucks: for each value
// the text most trucks share (the first truck's among equals), the others
// as those trucks' own. Trucks of equal definitions are counted together,
// since most trucks of a mod share all their values.
Accessory groupAccessory(const QList<TruckFile>& files)
{
    Accessory accessory;
    accessory.values = files.first().def;
    accessory.trucks.choice = TruckChoice::Only;
    for (const TruckFile& file : files)
        accessory.trucks.chosen.append(file.truck);
    if (files.size() == 1)
        return accessory;
    struct Distinct {
        const AccessoryDefinition* def;
        QStringList trucks;
    };
    QList<Distinct> distinct;
    for (const TruckFile& file : files) {
        const auto same = std::find_if(distinct.begin(), distinct.end(),
                                       [&](const Distinct& known) { return *known.def == file.def; });
        if (same != distinct.end())
            same->trucks.append(file.truck);
        else
            distinct.append({&file.def, {file.truck}});
    }
    if (distinct.size() == 1)
        return accessory;
    for (const QString& field : truckValueFields()) {
        QStringList texts;
        for (const Distinct& known : distinct)
            texts.append(fieldText(*known.def, field));
        auto count = [&](const QString& text) {
            qsizetype trucks = 0;
            for (qsizetype i = 0; i < distinct.size(); ++i)
                trucks += texts[i] == text ? distinct[i].trucks.size() : 0;
            return trucks;
        };
        QString common = texts.first();
        qsizetype most = count(common);
        for (const QString& text : texts) {
            if (const qsizetype trucks = count(text); trucks > most) {
                common = text;
                most = trucks;
            }
        }
        setFieldText(accessory.values, field, common);
        for (qsizetype i = 0; i < distinct.size(); ++i) {
            if (texts[i] == common)
                continue;
            for (const QString& truck : distinct[i].trucks)
                accessory.trucks.values[truck].insert(field, texts[i]);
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
                "ModImport", "MOD のフォルダはそのままベースパスになるため、展開先は指定できません。"));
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
    for (const QString& other : files.otherNames)
        report.notes.append({ImportNoteKind::OtherFileName, other, QString()});

    // slot and file name -> the trucks' files, the accessories in that order
    std::map<std::pair<QString, QString>, QList<TruckFile>> groups;
    QList<ReadFile> read = readDefinitions(base, files.definitions);
    for (qsizetype i = 0; i < read.size(); ++i) {
        const DefinitionPlace& place = files.definitions[i];
        if (read[i].failure)
            std::rethrow_exception(read[i].failure);
        report.notes += read[i].notes;
        report.comments += read[i].comments;
        if (!read[i].def)
            continue;
        groups[{place.slot, place.fileName}].append({place.truck, read[i].record, std::move(*read[i].def)});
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
            record.files.append(file.record);
        }
        result.project.written.accessories.append(record);
        accessories.append(accessory);
    }
    std::sort(trucks.begin(), trucks.end());
    report.trucks = trucks;
    report.accessories = accessories.size();
    report.game = gameOf(request, trucks, report);
    result.project.game = report.game;
    result.project.definition.rootFolder = QDir::toNativeSeparators(base);
    setProjectAccessories(result.project, accessories);
    report.manifest = readModDetails(*mod, base, result.project.mod);
    return result;
}
