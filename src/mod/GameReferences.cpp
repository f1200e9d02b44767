// SPDX-License-Identifier: GPL-3.0-or-later
#include "mod/GameReferences.h"

#include "base/SafeFile.h"
#include "definition/DefinitionChecks.h"
#include "definition/IconFiles.h"
#include "gamedata/ArchivePaths.h"
#include "gamedata/SiiUnits.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>

#include <optional>

namespace {

// At most this many trucks are named in one finding; the rest are counted.
constexpr qsizetype TrucksNamed = 5;

// One game path to look for. Path, field and via together tell one reference from another; trucks
// collects the trucks whose definitions lead to it, each once.
struct Reference {
    QString path;  // game path without the leading slash
    QString field; // MenuModel, ExteriorModel, …, IncludeFile, MenuIcon (checkReferences)
    QString via;   // the package's file that names it, when it is not the definition file
    QStringList trucks;
};

// A value as the game reads it from a file in folder: from the root when it
// starts with '/', else from the file's folder. Nothing for an empty value or
// one that leads out of the mod, which the checks before a run name.
std::optional<QString> gamePath(const QString& value, const QString& folder)
{
    if (value.isEmpty())
        return std::nullopt;
    // In folder def/a, "b.sii" gives def/a/b.sii and "/b.sii" gives b.sii. "../../../b.sii" cleans
    // to ../b.sii and "//b.sii" to /b.sii; both are turned away below.
    const QString joined = value.startsWith(u'/') ? value.sliced(1) : folder.isEmpty() ? value : folder + u'/' + value;
    const QString clean = QDir::cleanPath(joined);
    if (clean.isEmpty() || clean == QLatin1String(".") || clean.startsWith(QLatin1String("../"))
        || clean == QLatin1String("..") || clean.startsWith(u'/'))
        return std::nullopt;
    return clean;
}

// A file that cannot be read names nothing.
QByteArray readFile(const QString& path)
{
    return readWholeFileIfReadable(path).value_or(QByteArray());
}

// "@include "x"" lines, which readSiiUnits passes over.
QStringList includes(const QByteArray& bytes)
{
    // Matches only at the start of a line, blanks aside, so an @include behind a # is not taken.
    // An empty "" is captured, but gamePath drops it later.
    static const QRegularExpression include(QStringLiteral("^[ \\t]*@include[ \\t]*:?[ \\t]*\"([^\"]*)\""),
                                            QRegularExpression::MultilineOption);
    QStringList values;
    for (auto it = include.globalMatch(QString::fromUtf8(bytes)); it.hasNext();)
        values.append(it.next().captured(1));
    return values;
}

// The references in the order they were first met, without repeats. checkReferences walks this
// list while adding to it, and merging repeats is what ends the walk when a texture file names
// itself or one before it.
class References {
public:
    void add(const std::optional<QString>& path, const QString& field, const QString& via, const QStringList& trucks)
    {
        if (!path)
            return;
        auto it = std::find_if(all_.begin(), all_.end(),
                               [&](const Reference& r) { return r.path == *path && r.field == field && r.via == via; });
        if (it == all_.end())
            it = all_.insert(all_.end(), Reference{*path, field, via, {}});
        for (const QString& truck : trucks) {
            if (!it->trucks.contains(truck))
                it->trucks.append(truck);
        }
    }
    QList<Reference>& all() { return all_; }

private:
    QList<Reference> all_;
};

// The field of a key whose value is a model's path, in the accessory unit or
// its physics sub-unit; empty for any other key.
QString modelField(const QString& key)
{
    // The key alone decides, whatever the unit's class, so the physics sub-unit's keys are found
    // by the same loop as the accessory's. Keys must match exactly, case included. The second
    // string is the field that findings carry and fieldLabel is given.
    static const std::pair<QLatin1StringView, QLatin1StringView> fields[] = {
        {QLatin1StringView("interior_model"), QLatin1StringView("MenuModel")},
        {QLatin1StringView("interior_model_uk"), QLatin1StringView("MenuUKModel")},
        {QLatin1StringView("exterior_model"), QLatin1StringView("ExteriorModel")},
        {QLatin1StringView("exterior_model_uk"), QLatin1StringView("ExteriorUKModel")},
        {QLatin1StringView("coll"), QLatin1StringView("Coll")},
        {QLatin1StringView("phys_model"), QLatin1StringView("Physics.phys_model")},
        {QLatin1StringView("phys_model_coll"), QLatin1StringView("Physics.phys_model_coll")},
    };
    for (const auto& [name, field] : fields) {
        if (key == name)
            return field;
    }
    return {};
}

QString fieldText(const Reference& reference)
{
    QString text = QStringLiteral("%1 (%2)").arg(fieldLabel(reference.field), reference.field);
    if (!reference.via.isEmpty())
        text = QCoreApplication::translate("GameReferences", "%1 の /%2 が名指すファイル").arg(text, reference.via);
    // With 7 trucks the first 5 are named and a last entry counts the other 2. The length passed
    // to first must lie within the list, hence the min.
    QStringList trucks = reference.trucks.first(std::min(TrucksNamed, reference.trucks.size()));
    if (reference.trucks.size() > TrucksNamed)
        trucks.append(
            QCoreApplication::translate("GameReferences", "ほか %1 台").arg(reference.trucks.size() - TrucksNamed));
    // Both values go in with one arg call, so a "%2" inside a path or truck name is not taken for
    // a place marker.
    return QCoreApplication::translate("GameReferences", "%1, トラック %2")
        .arg(text, trucks.join(QStringLiteral(", ")));
}

} // namespace

GameFileLookup gameFileLookup(GameMount& mount)
{
    // The mount is captured by reference and its archives are gone through at each call. Testing
    // the origin first keeps isFile from being asked of a mod's archive.
    return [&mount](const QString& path) {
        return std::any_of(mount.archives.begin(), mount.archives.end(), [&](MountedArchive& mounted) {
            return isGameOrigin(mounted.origin) && mounted.archive->isFile(path);
        });
    };
}

// Works in three steps: collect the paths the definitions name, index the package's files by name,
// then settle each path as packed, left out, held by the game or missing. A packed path gives no
// finding itself but may add further paths.
ReferenceFindings checkReferences(const QList<PackedDefinition>& definitions, const PackageContents& contents,
                                  const GameFileLookup& inGame)
{
    References references;
    for (const PackedDefinition& definition : definitions) {
        const QByteArray bytes = readFile(definition.file.path);
        // Relative values are resolved against the definition's place in the package, not its
        // place on disk.
        const QString folder = gamePathParent(definition.file.name);
        const QStringList truck{definition.truck};
        for (const SiiUnit& unit : readSiiUnits(bytes)) {
            for (const auto& [name, value] : unit.attributes) {
                if (const QString field = modelField(name); !field.isEmpty())
                    references.add(gamePath(value, folder), field, {}, truck);
                else if (name == QLatin1String("icon") && !value.isEmpty())
                    references.add(
                        gamePath(QStringLiteral("/material/ui/accessory/%1.mat").arg(iconGamePath(value)), {}),
                        QStringLiteral("MenuIcon"), {}, truck);
            }
        }
        for (const QString& include : includes(bytes))
            references.add(gamePath(include, folder), QStringLiteral("IncludeFile"), {}, truck);
    }

    // Points into contents, which must stay unchanged meanwhile. For a name in both lists the
    // later insert, from files, wins.
    QHash<QString, const PackedFile*> packed;
    for (const QList<PackedFile>* files : {&contents.rootFiles, &contents.files}) {
        for (const PackedFile& file : *files)
            packed.insert(file.name, &file);
    }
    ReferenceFindings findings;
    // The icon's material names a texture object, which names a texture:
    // those the package holds are followed as they are met.
    for (qsizetype i = 0; i < references.all().size(); ++i) {
        // A copy: the add calls below may move the list's elements while this one's field and
        // trucks are still being read.
        const Reference reference = references.all()[i];
        const QString shown = u'/' + reference.path;
        if (const PackedFile* file = packed.value(reference.path)) {
            // If the packed material/ui/accessory/foo.mat names "foo.tobj",
            // material/ui/accessory/foo.tobj is added with that .mat as via and the field still
            // MenuIcon, and a later turn follows it to its texture. A file that names nothing adds
            // nothing.
            const QString folder = gamePathParent(reference.path);
            if (reference.path.endsWith(QLatin1String(".mat")))
                references.add(gamePath(materialTextureObject(readFile(file->path)), folder), reference.field,
                               reference.path, reference.trucks);
            else if (reference.path.endsWith(QLatin1String(".tobj")))
                references.add(gamePath(textureObjectTexture(readFile(file->path)), folder), reference.field,
                               reference.path, reference.trucks);
            continue;
        }
        // Comes before the game is asked, so a file the package leaves out is refused even when
        // the game has one at the same path.
        if (const SkippedItem* out = contents.leavingOut(reference.path)) {
            findings.refusals.append(Finding{
                reference.field,
                QCoreApplication::translate("GameReferences",
                                            "「%1」(%2) はベースパスにありますが、パッケージに入りません: %3。ゲーム"
                                            "はこのファイルを見つけられません。ルート以外のフォルダ (/model/… など) "
                                            "に置いて、パスを直してください。")
                    .arg(shownInFinding(shown), fieldText(reference), skipReasonText(out->reason))});
            continue;
        }
        // Calling an empty std::function throws, so it is tested first. With no game to ask, the
        // path goes on to the second wording below, which allows that the file may be the game's.
        if (inGame && inGame(reference.path))
            continue;
        const QString text = inGame
            ? QCoreApplication::translate(
                "GameReferences",
                "「%1」(%2) はパッケージにもゲームにもありません。ゲームはこのファイルを見つけ"
                "られません。ファイルを MOD のフォルダに置くか、パスを直してください。")
            : QCoreApplication::translate(
                "GameReferences",
                "「%1」(%2) はパッケージにありません。ゲーム本体のファイルならこのままで構いません (インストール"
                "されたゲームをトラックの取得元にすると、コマンドラインでは --game-folder で、確かめられます)。そう"
                "でなければファイルを MOD のフォルダに置くか、パスを直してください。");
        findings.warnings.append(Finding{reference.field, text.arg(shownInFinding(shown), fieldText(reference))});
    }
    return findings;
}
