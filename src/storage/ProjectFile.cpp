// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/ProjectFile.h"

#include "base/Notify.h"
#include "base/TrinketeerError.h"
#include "storage/KeyValueFile.h"
#include "storage/ProjectAccessories.h"
#include "storage/ProjectIconAndLanguages.h"
#include "storage/WrittenRecordFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

const QString ProjectFormat = QStringLiteral("ProjectFormat");
const QString Data1 = QStringLiteral("Data1");
const QString Data2 = QStringLiteral("Data2");
const QString Data3 = QStringLiteral("Data3");
const QString Mod = QStringLiteral("Mod");
const QString GameKey = QStringLiteral("Game");

// The newest revision this version reads; it writes 2 where that keeps
// the whole project.
constexpr qint32 CurrentRevision = 3;

// "Line%02d": Line00 … Line99, then Line100 (or another prefix than Line).
// Made on the stack, since a large project reads thousands of them.
class LineKey {
public:
    explicit LineKey(qint32 index, QStringView prefix = u"Line")
    {
        char16_t digits[10];
        qsizetype count = 0;
        auto rest = static_cast<quint32>(index);
        do {
            digits[count++] = static_cast<char16_t>(u'0' + rest % 10);
            rest /= 10;
        } while (rest != 0);
        if (count < 2)
            digits[count++] = u'0';
        std::copy_n(prefix.utf16(), prefix.size(), text_);
        size_ = prefix.size();
        while (count > 0)
            text_[size_++] = digits[--count];
    }
    operator QStringView() const { return QStringView(text_, size_); }
    QString toString() const { return QStringView(*this).toString(); }

private:
    char16_t text_[32];
    qsizetype size_ = 0;
};

qint32 lineCount(const KeyValueFile& store, const QString& section, const QString& key)
{
    return std::clamp(store.readNumber(section, key, 0), 0, MaxExtendLines);
}

void readCommonFields(const KeyValueFile& store, AccessoryDefinition& def)
{
    def.rootFolder = store.readText(Data1, QStringLiteral("BasePath"), QString());
    def.accType = store.readText(Data1, QStringLiteral("Category"), QString());
    def.accName = store.readText(Data1, QStringLiteral("AccName"), QString());
}

// The window's spinners cannot hold a value outside their range: such a
// value is brought to the nearest end of it, and the user hears which.
qint32 inRange(const QString& field, const QString& text, qint32 value, qint32 max, const LoadNotice& notice)
{
    const qint32 kept = std::clamp(value, 0, max);
    if (kept != value)
        notify(notice, outOfRangeText(field, text, kept, max));
    return kept;
}

qint32 readInRange(const KeyValueFile& store, const QString& key, qint32 max, const LoadNotice& notice)
{
    return inRange(key, store.readText(Data2, key, QString()), store.readNumber(Data2, key, 0), max, notice);
}

void readRevision2(const KeyValueFile& store, AccessoryDefinition& def, const LoadNotice& notice)
{
    readCommonFields(store, def);
    def.menuName = store.readText(Data2, QStringLiteral("MenuName"), QString());
    def.menuPrice = readInRange(store, QStringLiteral("MenuPrice"), MenuPriceMax, notice);
    def.menuUnlock = readInRange(store, QStringLiteral("MenuUnlock"), MenuUnlockMax, notice);
    def.menuIcon = store.readText(Data2, QStringLiteral("MenuIcon"), QString());
    def.menuAftermarket = store.readFlag(Data2, QStringLiteral("MenuAftermarket"), true);
    def.menuModel = store.readText(Data2, QStringLiteral("MenuModel"), QString());
    def.ukEnabled = store.readFlag(Data2, QStringLiteral("UKEnabled"), false);
    def.menuUkModel = store.readText(Data2, QStringLiteral("MenuUKModel"), QString());
    def.includeFile = store.readText(Data2, QStringLiteral("IncludeFile"), QString());

    const qint32 count = lineCount(store, Data3, QStringLiteral("Count"));
    QStringList lines;
    lines.reserve(count);
    for (qint32 i = 0; i < count; ++i)
        lines.append(store.readText(Data3, LineKey(i), QString()));
    def.extendSetting = lines;
    readIconAndNames(store, def);
}

QStringList readList(const KeyValueFile& store, const QString& key)
{
    return splitModList(store.readText(Mod, key, QString()));
}

ModDetails readModDetails(const KeyValueFile& store)
{
    ModDetails mod;
    mod.displayName = store.readText(Mod, QStringLiteral("DisplayName"), QString());
    mod.author = store.readText(Mod, QStringLiteral("Author"), QString());
    mod.version = store.readText(Mod, QStringLiteral("Version"), QString());
    mod.categories = readList(store, QStringLiteral("Categories"));
    mod.icon = store.readText(Mod, QStringLiteral("Icon"), QString());
    const qint32 count = lineCount(store, Mod, QStringLiteral("DescriptionCount"));
    mod.description.reserve(count);
    for (qint32 i = 0; i < count; ++i)
        mod.description.append(store.readText(Mod, LineKey(i, u"Description"), QString()));
    mod.compatibleVersions = readList(store, QStringLiteral("CompatibleVersions"));
    mod.dlcDependencies = readList(store, QStringLiteral("DlcDependencies"));
    readLanguageDescriptions(store, mod);
    return mod;
}

// A [Mod] key is written when it holds something, or to empty one that the
// file already has: a project without mod details keeps its bytes, and an
// emptied value reads back as its default, as a missing key does.
void writeModText(KeyValueFile& store, const QString& key, const QString& value)
{
    if (!value.isEmpty() || store.hasKey(Mod, key))
        store.writeText(Mod, key, value);
}

void writeModDetails(KeyValueFile& store, const ModDetails& mod)
{
    const QString comma = QStringLiteral(",");
    writeModText(store, QStringLiteral("DisplayName"), mod.displayName);
    writeModText(store, QStringLiteral("Author"), mod.author);
    writeModText(store, QStringLiteral("Version"), mod.version);
    writeModText(store, QStringLiteral("Categories"), mod.categories.join(comma));
    writeModText(store, QStringLiteral("Icon"), mod.icon);
    const auto count = static_cast<qint32>(mod.description.size());
    if (count > 0 || store.hasKey(Mod, QStringLiteral("DescriptionCount")))
        store.writeNumber(Mod, QStringLiteral("DescriptionCount"), count);
    for (qint32 i = 0; i < count; ++i)
        store.writeText(Mod, LineKey(i, u"Description").toString(), mod.description[i]);
    writeModText(store, QStringLiteral("CompatibleVersions"), mod.compatibleVersions.join(comma));
    writeModText(store, QStringLiteral("DlcDependencies"), mod.dlcDependencies.join(comma));
    writeLanguageDescriptions(store, mod);
}

// Removes the first occurrence of prefix from line; false when it is absent.
bool removePrefix(QString& line, QStringView prefix)
{
    const qsizetype at = line.indexOf(prefix);
    if (at < 0)
        return false;
    line.remove(at, prefix.size());
    return true;
}

QString withoutQuotes(QString text)
{
    return text.remove(u'"');
}

qint32 toInteger(const QString& field, const QString& text, qint32 max, const LoadNotice& notice)
{
    const auto value = KeyValueFile::parseNumber(text);
    if (!value)
        throw TrinketeerError(conversionErrorText(text));
    return inRange(field, text, *value, max, notice);
}

void readRevision1(const KeyValueFile& store, AccessoryDefinition& def, const LoadNotice& notice)
{
    readCommonFields(store, def);
    const qint32 count = lineCount(store, Data2, QStringLiteral("LineCount"));
    for (qint32 i = 0; i < count; ++i)
        applyRevision1Line(store.readText(Data2, LineKey(i), QString()), def, notice);
}

// What makes a file a project: one of the sections a project has. Anything
// else (a settings file, a text picked by mistake) is refused rather than
// read as a blank project that a Save would write over.
bool holdsAProject(const KeyValueFile& store)
{
    const QStringList projectSections{ProjectFormat, Data1, Data2, Data3, Mod};
    const std::vector<KeyValueFile::Section> sections = store.sections();
    return std::any_of(sections.cbegin(), sections.cend(), [&](const KeyValueFile::Section& section) {
        return projectSections.contains(section.name.toString(), Qt::CaseInsensitive);
    });
}

} // namespace

// A revision-1 project kept the body lines of a definition; each line is
// tested against the prefixes in this order, and a matched prefix is cut
// from the line before the next test sees it.
void applyRevision1Line(QString line, AccessoryDefinition& def, const LoadNotice& notice)
{
    if (removePrefix(line, u"name: "))
        def.menuName = withoutQuotes(line);
    if (removePrefix(line, u"price: "))
        def.menuPrice = toInteger(QStringLiteral("MenuPrice"), line, MenuPriceMax, notice);
    if (removePrefix(line, u"unlock: "))
        def.menuUnlock = toInteger(QStringLiteral("MenuUnlock"), line, MenuUnlockMax, notice);
    if (removePrefix(line, u"icon: "))
        def.menuIcon = withoutQuotes(line);
    if (line.contains(u"part_type: "))
        def.menuAftermarket = line.contains(u"aftermarket");
    if (removePrefix(line, u"interior_model: "))
        def.menuModel = withoutQuotes(line);
    if (removePrefix(line, u"interior_model_uk: ") && !line.isEmpty()) {
        def.ukEnabled = true;
        def.menuUkModel = withoutQuotes(line);
    }
}

QString oldProjectWarningText()
{
    return QCoreApplication::translate(
        "ProjectFile", "古いプロジェクトデータなので、一部設定が欠損している場合があります。\n新たに保存して下さい。");
}

QString invalidProjectText()
{
    return QCoreApplication::translate("ProjectFile", "プロジェクトファイルが無効です。");
}

QString conversionErrorText(const QString& text)
{
    return QCoreApplication::translate("ProjectFile", "'%1' は整数ではありません").arg(text);
}

QString notAProjectText(const QString& path)
{
    return QCoreApplication::translate("ProjectFile",
                                       "ファイル \"%1\" はプロジェクトファイルではありません。プロジェクトの項目 "
                                       "([ProjectFormat]、[Data1] など) がひとつもありません。")
        .arg(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()));
}

QString newerRevisionText(qint32 revision)
{
    return QCoreApplication::translate("ProjectFile",
                                       "このプロジェクトは新しい版の Trinketeer で保存されています (リビジョン %1)。"
                                       "この版が知っている設定だけを読み込みました。保存するとリビジョン %2 "
                                       "として書き込まれ、この版が知らない設定は失われることがあります。")
        .arg(revision)
        .arg(CurrentRevision);
}

QString outOfRangeText(const QString& key, const QString& text, qint32 kept, qint32 max)
{
    const QString label = key == QStringLiteral("MenuUnlock") ? QStringLiteral("unlock") : QStringLiteral("price");
    return QCoreApplication::translate("ProjectFile", "%1 (%2) の値「%3」は 0～%4 の範囲外のため、%5 にしました。")
        .arg(label, key, text)
        .arg(max)
        .arg(kept);
}

namespace {

// No key, or a value no game of ours answers to, is the game every project
// had before there were two.
Game readGame(const KeyValueFile& store)
{
    return gameFromCode(store.readText(Data1, GameKey, QString())).value_or(Game::Ets2);
}

void writeGame(KeyValueFile& store, Game game)
{
    // An ETS2 project stays byte for byte what it was before ATS projects.
    // A repeated key goes too, so that no stale line is left to mislead.
    store.removeKey(Data1, GameKey);
    if (game != Game::Ets2)
        store.writeText(Data1, GameKey, gameCode(game));
}

} // namespace

int loadProject(const QString& path, Project& project, const std::function<void()>& oldProjectWarning,
                const LoadNotice& notice)
{
    if (path.isEmpty())
        return 0;
    const KeyValueFile store(path);
    // A path where nothing is yet loads the defaults, for a Save to create.
    if (QFileInfo::exists(path) && !holdsAProject(store))
        throw TrinketeerError(notAProjectText(path));
    const qint32 revision = store.readNumber(ProjectFormat, QStringLiteral("Revision"), 0);
    if (revision > CurrentRevision)
        notify(notice, newerRevisionText(revision));
    project.game = readGame(store);
    project.written = readWrittenRecord(store);
    if (revision == 1) {
        notify(oldProjectWarning);
        readRevision1(store, project.definition, notice);
    } else {
        readRevision2(store, project.definition, notice);
        project.mod = readModDetails(store);
        readAccessories(store, project, notice);
    }
    return revision;
}

int loadProject(const QString& path, AccessoryDefinition& def, const std::function<void()>& oldProjectWarning,
                const LoadNotice& notice)
{
    Project project;
    project.definition = def;
    // What was read before an error counts, as it does for a whole project.
    try {
        const int revision = loadProject(path, project, oldProjectWarning, notice);
        def = project.definition;
        return revision;
    } catch (...) {
        def = project.definition;
        throw;
    }
}

namespace {

// withMod false leaves the file's [Mod] section and the record of written
// files as they are.
void writeProject(const QString& path, const Project& project, bool withMod)
{
    const AccessoryDefinition& def = project.definition;
    if (path.isEmpty())
        throw TrinketeerError(invalidProjectText());
    // The existing content is the base, so keys of other revisions and of
    // other programs survive the save.
    KeyValueFile store(path);
    store.writeNumber(ProjectFormat, QStringLiteral("Revision"), needsRevision3(project) ? 3 : 2);
    store.writeText(Data1, QStringLiteral("BasePath"), def.rootFolder);
    store.writeText(Data1, QStringLiteral("Category"), def.accType);
    store.writeText(Data1, QStringLiteral("AccName"), def.accName);
    writeGame(store, project.game);
    store.writeText(Data2, QStringLiteral("MenuName"), def.menuName);
    store.writeNumber(Data2, QStringLiteral("MenuPrice"), def.menuPrice);
    store.writeNumber(Data2, QStringLiteral("MenuUnlock"), def.menuUnlock);
    store.writeText(Data2, QStringLiteral("MenuIcon"), def.menuIcon);
    store.writeFlag(Data2, QStringLiteral("MenuAftermarket"), def.menuAftermarket);
    store.writeText(Data2, QStringLiteral("MenuModel"), def.menuModel);
    store.writeFlag(Data2, QStringLiteral("UKEnabled"), def.ukEnabled);
    store.writeText(Data2, QStringLiteral("MenuUKModel"), def.menuUkModel);
    store.writeText(Data2, QStringLiteral("IncludeFile"), def.includeFile);
    const auto count = static_cast<qint32>(def.extendSetting.size());
    store.writeNumber(Data3, QStringLiteral("Count"), count);
    for (qint32 i = 0; i < count; ++i)
        store.writeText(Data3, LineKey(i).toString(), def.extendSetting[i]);
    writeIconAndNames(store, def);
    writeAccessories(store, project);
    if (withMod) {
        writeModDetails(store, project.mod);
        writeWrittenRecord(store, project.written);
    }
    store.writeBack();
}

} // namespace

QList<Accessory> projectAccessories(const Project& project)
{
    QList<Accessory> accessories{Accessory{project.definition, project.definitionTrucks}};
    accessories.reserve(1 + project.moreAccessories.size());
    for (Accessory accessory : project.moreAccessories) {
        accessory.values.rootFolder = project.definition.rootFolder;
        accessories.append(std::move(accessory));
    }
    return accessories;
}

void setProjectAccessories(Project& project, const QList<Accessory>& accessories)
{
    const QString baseFolder = project.definition.rootFolder;
    project.definition = accessories.isEmpty() ? AccessoryDefinition{} : accessories.first().values;
    project.definition.rootFolder = baseFolder;
    project.definitionTrucks = accessories.isEmpty() ? AccessoryTrucks{} : accessories.first().trucks;
    project.moreAccessories = accessories.mid(1);
    for (Accessory& accessory : project.moreAccessories)
        accessory.values.rootFolder.clear();
}

void saveProject(const QString& path, const AccessoryDefinition& def)
{
    Project project;
    project.definition = def;
    writeProject(path, project, false);
}

void saveProject(const QString& path, const Project& project)
{
    writeProject(path, project, true);
}

QStringList splitModList(const QString& text)
{
    QStringList items;
    for (const QStringView item : QStringView(text).split(u',')) {
        if (const QStringView trimmed = item.trimmed(); !trimmed.isEmpty())
            items.append(trimmed.toString());
    }
    return items;
}
