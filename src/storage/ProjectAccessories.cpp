// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/ProjectAccessories.h"

#include "base/Notify.h"
#include "definition/AccessoryFields.h"
#include "definition/LocalizedNames.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <algorithm>

namespace {

// Stores a project's accessories in a KeyValueFile as a count and one numbered section each, and
// reads them back. writeAccessories first clears the sections an earlier save counted, then writes
// new ones only when needsRevision3 finds something to keep there. The first accessory is split:
// the fields of keptByRevision2 are passed over here in both directions, while the later ones go
// whole through writeWhole and readWhole. Writing and reading build their keys with the same
// helpers, so a change to a key's form changes what existing projects read as.
const QString Accessories = QStringLiteral("Accessories");
const QString Count = QStringLiteral("Count");

// Numbers start at 1: Accessory1 belongs to project.definition, and Accessory2 to
// moreAccessories[0].
QString sectionOf(qint32 number)
{
    return QStringLiteral("Accessory%1").arg(number);
}

// The first accessory's values that revision 2 keeps in its own sections.
bool keptByRevision2(const QString& field)
{
    // A field listed here is skipped by writeValues and readValues for the first accessory and
    // doesn't count in needsRevision3, so it is lost unless it is saved elsewhere.
    static const QStringList fields{
        QStringLiteral("MenuName"),    QStringLiteral("MenuPrice"),       QStringLiteral("MenuUnlock"),
        QStringLiteral("MenuIcon"),    QStringLiteral("MenuAftermarket"), QStringLiteral("MenuModel"),
        QStringLiteral("UKEnabled"),   QStringLiteral("MenuUKModel"),     QStringLiteral("ExtendSetting"),
        QStringLiteral("IncludeFile"),
    };
    return fields.contains(field);
}

// Two digits are the least, not the most: index 3 of key K gives K03, index 100 gives K100.
QString lineKey(const QString& key, qint32 index)
{
    return QStringLiteral("%1%2").arg(key).arg(index, 2, 10, QChar(u'0'));
}

// A list goes in as its count and one key a line, since a value holds no line break.
void writeField(KeyValueFile& store, const QString& section, const QString& key, const QString& field,
                const QString& text)
{
    if (!isListField(field)) {
        store.writeText(section, key, text);
        return;
    }
    // Splitting an empty text would give one empty line, so it is made a count of 0. A text of
    // "a", an empty line and "b" gives a count of 3, with the middle line stored empty.
    const QStringList lines = text.isEmpty() ? QStringList() : text.split(u'\n');
    store.writeNumber(section, key + QStringLiteral("Count"), qint32(lines.size()));
    for (qint32 i = 0; i < qint32(lines.size()); ++i)
        store.writeText(section, lineKey(key, i), lines[i]);
}

// No result means the key is absent and the caller leaves its value alone; an empty text is a
// value like any other and replaces it.
std::optional<QString> readField(const KeyValueFile& store, const QString& section, const QString& key,
                                 const QString& field)
{
    if (!isListField(field)) {
        if (!store.hasKey(section, key))
            return std::nullopt;
        return store.readText(section, key, QString());
    }
    const QString countKey = key + QStringLiteral("Count");
    if (!store.hasKey(section, countKey))
        return std::nullopt;
    // The count comes from the file, so it is bounded before it sizes the list and drives the
    // loop; a negative one reads as no lines. A line missing below the count reads as empty, so
    // the lines after it keep their places.
    const qint32 count = std::clamp(store.readNumber(section, countKey, 0), 0, MaxExtendLines);
    QStringList lines;
    lines.reserve(count);
    for (qint32 i = 0; i < count; ++i)
        lines.append(store.readText(section, lineKey(key, i), QString()));
    return lines.join(u'\n');
}

// A price or unlock is read as revision 2 reads the first accessory's: in
// any number form the file allows, and outside its range as the nearest end
// of it, the user told which. Any other value is taken as it stands.
QString readableText(const QString& field, const QString& text, const LoadNotice& notice)
{
    // -1 marks a field without a range, which is returned untouched.
    const qint32 max = field == u"MenuPrice" ? MenuPriceMax : field == u"MenuUnlock" ? MenuUnlockMax : -1;
    if (max < 0)
        return text;
    const std::optional<qint32> value = KeyValueFile::parseNumber(text);
    if (!value)
        return text;
    // "$10" comes back as "16" when the range reaches that far, without a notice, since only its
    // form changes; "-5" comes back as "0" with one.
    const qint32 kept = std::clamp(*value, 0, max);
    if (kept != *value)
        notify(notice, outOfRangeText(field, text, kept, max));
    return QString::number(kept);
}

// The notice with whose value it is (an accessory, or its value for a truck)
// before each text: a project of many accessories has many prices.
LoadNotice noticeOf(const LoadNotice& notice, const QString& whose)
{
    // A wrapper around an empty notice would test as set and then call the empty one, so an empty
    // notice is passed on as it is.
    if (!notice)
        return notice;
    return [notice, whose](const QString& text) { notice(whose + QStringLiteral(": ") + text); };
}

// The values that differ from the defaults: a value missing reads as its default.
void writeValues(KeyValueFile& store, const QString& section, const AccessoryDefinition& def, bool first)
{
    // Leaving out defaults ties the file to them: if a default in AccessoryDefinition changes,
    // projects saved before read with the new one. A list emptied where the default has lines is
    // still written, as a count of 0.
    const AccessoryDefinition defaults;
    for (const QString& field : truckValueFields()) {
        if (first && keptByRevision2(field))
            continue;
        const QString text = fieldText(def, field);
        if (text != fieldText(defaults, field))
            writeField(store, section, field, field, text);
    }
}

// Fields missing from the section keep what def already holds, so def must come in with its
// defaults for them, as the fresh one in readWhole does.
void readValues(const KeyValueFile& store, const QString& section, AccessoryDefinition& def, bool first,
                const LoadNotice& notice)
{
    for (const QString& field : truckValueFields()) {
        if (first && keptByRevision2(field))
            continue;
        if (const std::optional<QString> text = readField(store, section, field, field))
            setFieldText(def, field, readableText(field, *text, noticeOf(notice, accessoryLabel(def))));
    }
}

// These words are part of the file format. readTrucks compares them exactly, case included, and
// takes any word but "only" and "allbut" as Every.
QString choiceName(TruckChoice choice)
{
    switch (choice) {
    case TruckChoice::Every:
        return QStringLiteral("every");
    case TruckChoice::Only:
        return QStringLiteral("only");
    case TruckChoice::AllBut:
        return QStringLiteral("allbut");
    }
    return {};
}

// The truck may itself hold a slash, as readTrucks splits at the last one; the field may not.
QString truckKey(const QString& truck, const QString& field)
{
    return QStringLiteral("Truck/%1/%2").arg(truck, field);
}

// Every is what a missing key reads as, so it isn't written. The chosen trucks are written
// whatever the choice is, so the list outlasts a switch to Every.
void writeTrucks(KeyValueFile& store, const QString& section, const AccessoryTrucks& trucks)
{
    if (trucks.choice != TruckChoice::Every)
        store.writeText(section, QStringLiteral("Trucks"), choiceName(trucks.choice));
    if (!trucks.chosen.isEmpty())
        store.writeText(section, QStringLiteral("ChosenTrucks"), trucks.chosen.join(u','));
    // Unlike in writeValues, a value equal to the default is written too: the key's presence is
    // what makes it the truck's own, in place of the accessory's.
    for (auto truck = trucks.values.cbegin(); truck != trucks.values.cend(); ++truck) {
        for (auto value = truck->cbegin(); value != truck->cend(); ++value)
            writeField(store, section, truckKey(truck.key(), value.key()), value.key(), value.value());
    }
}

// The sections of a file by their name folded, each with its entries: an
// accessory's trucks are read from its own section's entries, looked up once,
// as a project of thousands of accessories must not go through the whole
// file for each of them.
using SectionsByName = QHash<QString, QList<const KeyValueFile::Section*>>;

// The result points into the given vector, so that vector must outlive it and stay unchanged.
// Sections whose names differ only in case share one list.
SectionsByName sectionsByName(const std::vector<KeyValueFile::Section>& sections)
{
    SectionsByName byName;
    for (const KeyValueFile::Section& section : sections)
        byName[section.name.toString().toCaseFolded()].append(&section);
    return byName;
}

// The choice and the chosen trucks are looked up by key, but the trucks with values of their own
// are known only from the key names, so the section's entries are gone through for them.
void readTrucks(const KeyValueFile& store, const SectionsByName& sections, const QString& section,
                AccessoryTrucks& trucks, const QString& label, const LoadNotice& notice)
{
    const QString choice = store.readText(section, QStringLiteral("Trucks"), QString());
    trucks.choice = choice == u"only" ? TruckChoice::Only
        : choice == u"allbut"         ? TruckChoice::AllBut
                                      : TruckChoice::Every;
    trucks.chosen = splitModList(store.readText(section, QStringLiteral("ChosenTrucks"), QString()));
    trucks.values.clear();
    // The keys name the trucks: every "Truck/<truck>/<field>" of the section.
    for (const KeyValueFile::Section* stored : sections.value(section.toCaseFolded())) {
        for (const KeyValueFile::Entry& entry : stored->entries) {
            if (!entry.key.startsWith(u"Truck/", Qt::CaseInsensitive))
                continue;
            const QStringView rest = entry.key.sliced(6);
            // "a/b/MenuPrice" gives truck "a/b" and field "MenuPrice". No slash gives -1 and an
            // empty truck name gives 0; both are skipped.
            const qsizetype slash = rest.lastIndexOf(u'/');
            if (slash <= 0)
                continue;
            const QString truck = rest.first(slash).toString();
            QString field = rest.sliced(slash + 1).toString();
            if (!isTruckValueField(field)) {
                // A list's count key names it; its lines are read with it.
                if (!field.endsWith(QStringLiteral("Count")))
                    continue;
                field.chop(5);
                if (!isListField(field))
                    continue;
            } else if (isListField(field)) {
                // A list is stored under its count key, so a plain key with a list's name is not
                // one writeField makes.
                continue;
            }
            if (const std::optional<QString> read = readField(store, section, truckKey(truck, field), field)) {
                const QString text
                    = readableText(field, *read, noticeOf(notice, QStringLiteral("%1 (%2)").arg(label, truck)));
                // The value is kept as text, so it is tried on a throwaway definition first. One
                // that setFieldText refuses is dropped, and the truck gets no entry on its
                // account.
                AccessoryDefinition probe;
                if (setFieldText(probe, field, text))
                    trucks.values[truck].insert(field, text);
            }
        }
    }
}

// The picture relative to the project's folder when below it, as [Icon] keeps the first's.
QString storedPicture(const KeyValueFile& store, const QString& picture)
{
    if (picture.isEmpty())
        return picture;
    const QString relative = QDir(QFileInfo(store.path()).absolutePath()).relativeFilePath(picture);
    // For a project in /p/a, /p/a/i/x.png is stored as i/x.png, while /p/x.png would need "../"
    // and stays as given. An absolute result means there is no relative path, as between two
    // Windows drives. Testing for "../" with its slash lets a file named "..x.png" in the folder
    // count as inside.
    if (QDir::isAbsolutePath(relative) || relative == u".." || relative.startsWith(QStringLiteral("../")))
        return picture;
    return relative;
}

// Undoes storedPicture: a relative path is taken from the project file's folder, not the working
// folder, so a project moved together with its pictures still finds them.
QString readPicture(const KeyValueFile& store, const QString& section)
{
    const QString picture = store.readText(section, QStringLiteral("Picture"), QString());
    if (picture.isEmpty() || QDir::isAbsolutePath(picture))
        return picture;
    return QDir::toNativeSeparators(QDir::cleanPath(QDir(QFileInfo(store.path()).absolutePath()).filePath(picture)));
}

// No other section holds anything of these accessories, so writeValues is told not to skip the
// fields revision 2 keeps for the first.
void writeWhole(KeyValueFile& store, const QString& section, const Accessory& accessory)
{
    const AccessoryDefinition& def = accessory.values;
    store.writeText(section, QStringLiteral("AccName"), def.accName);
    store.writeText(section, QStringLiteral("Category"), def.accType);
    writeValues(store, section, def, false);
    if (!def.iconPicture.isEmpty())
        store.writeText(section, QStringLiteral("Picture"), storedPicture(store, def.iconPicture));
    for (auto name = def.localizedNames.cbegin(); name != def.localizedNames.cend(); ++name)
        store.writeText(section, QStringLiteral("Name/") + name.key(), name.value());
    writeTrucks(store, section, accessory.trucks);
}

// Name and category are read first because accessoryLabel(def) puts them to use in the notices of
// the values and trucks that follow.
Accessory readWhole(const KeyValueFile& store, const SectionsByName& sections, const QString& section,
                    const LoadNotice& notice)
{
    Accessory accessory;
    AccessoryDefinition& def = accessory.values;
    def.accName = store.readText(section, QStringLiteral("AccName"), QString());
    def.accType = store.readText(section, QStringLiteral("Category"), QString());
    readValues(store, section, def, false, notice);
    def.iconPicture = readPicture(store, section);
    // Only the languages of gameLanguages() are asked for, and an empty name counts as none, so
    // neither an unlisted language nor an empty name survives a load.
    for (const GameLanguage& language : gameLanguages()) {
        const QString name = store.readText(section, QStringLiteral("Name/") + language.folder, QString());
        if (!name.isEmpty())
            def.localizedNames.insert(language.folder, name);
    }
    readTrucks(store, sections, section, accessory.trucks, accessoryLabel(def), notice);
    return accessory;
}

} // namespace

// Uses the same fields and the same text comparison as writeValues does for the first accessory;
// when this is false, there is nothing for writeValues to write. The two must change together.
bool needsRevision3(const Project& project)
{
    if (!project.moreAccessories.isEmpty() || !project.definitionTrucks.isDefault())
        return true;
    const AccessoryDefinition defaults;
    const QStringList& fields = truckValueFields();
    return std::any_of(fields.cbegin(), fields.cend(), [&](const QString& field) {
        return !keptByRevision2(field) && fieldText(project.definition, field) != fieldText(defaults, field);
    });
}

// Lays the first accessory's remaining fields over project.definition, which is not reset here,
// unlike its trucks and the further accessories. Those are cleared before the count is looked at,
// so a store without one leaves none from before.
void readAccessories(const KeyValueFile& store, Project& project, const LoadNotice& notice)
{
    project.definitionTrucks = {};
    project.moreAccessories.clear();
    const qint32 stored = store.readNumber(Accessories, Count, 0);
    const qint32 count = std::clamp(stored, 0, MaxAccessories);
    if (stored > MaxAccessories)
        notify(notice,
               QCoreApplication::translate("ProjectAccessories",
                                           "プロジェクトのアクセサリは %1 個ありますが、1 つのプロジェクトに"
                                           "入るのは %2 個までのため、最初の %2 個だけを読み込みました。")
                   .arg(stored)
                   .arg(MaxAccessories));
    if (count == 0)
        return;
    // Kept in a variable of its own because the index points into it until the last accessory is
    // read.
    const std::vector<KeyValueFile::Section> storedSections = store.sections();
    const SectionsByName sections = sectionsByName(storedSections);
    readValues(store, sectionOf(1), project.definition, true, notice);
    readTrucks(store, sections, sectionOf(1), project.definitionTrucks, accessoryLabel(project.definition), notice);
    project.moreAccessories.reserve(count - 1);
    // A count of 3 reads Accessory2 and Accessory3 here. A missing section still gives an
    // accessory, with an empty name and category, so the later ones keep their positions.
    for (qint32 number = 2; number <= count; ++number)
        project.moreAccessories.append(readWhole(store, sections, sectionOf(number), notice));
}

void writeAccessories(KeyValueFile& store, const Project& project)
{
    // What an earlier save kept goes first, so nothing of an accessory
    // removed since is read back.
    const qint32 before = std::clamp(store.readNumber(Accessories, Count, 0), 0, MaxAccessories);
    // The old count had to be read before this, as it lives in the section removed here.
    store.removeSection(Accessories);
    for (qint32 number = 1; number <= before; ++number)
        store.removeSection(sectionOf(number));
    // Comes after the removal, so a project cut back to one plain accessory also loses its old
    // sections.
    if (!needsRevision3(project))
        return;
    const auto count = static_cast<qint32>(1 + project.moreAccessories.size());
    store.writeNumber(Accessories, Count, count);
    const QString first = sectionOf(1);
    writeValues(store, first, project.definition, true);
    writeTrucks(store, first, project.definitionTrucks);
    for (qint32 number = 2; number <= count; ++number)
        writeWhole(store, sectionOf(number), project.moreAccessories[number - 2]);
}
