// SPDX-License-Identifier: GPL-3.0-or-later
#include "mod/FilesInUse.h"

#include "base/SafeFile.h"
#include "definition/IconFiles.h"
#include "definition/SiiText.h"
#include "gamedata/SiiUnits.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

namespace {

// Splits candidate files into used and unused by following names from text to text. Usage lists
// the mod's definition and icon link files once; each call to used then gathers icons, keys and
// raw texts into a Named and matches the candidates against them. unusedFiles repeats that call,
// since a definition found in use adds names of its own. Files are compared by their path below
// the base folder, so the lists built here must keep that form.
const QString IconFolder = QStringLiteral("material/ui/accessory/");

QString fileNameOf(const QString& name)
{
    return name.sliced(name.lastIndexOf(u'/') + 1);
}

// Only the last path part is searched for, so "/material/ui/accessory/Foo.TOBJ" in the text
// mentions a candidate foo.tobj in whatever folder it lies.
bool mentions(const QByteArray& text, const QString& name)
{
    return QString::fromUtf8(text).contains(fileNameOf(name), Qt::CaseInsensitive);
}

// The icon's files the mod holds, material/ui/accessory/**.{mat,tobj}: the
// ones that lead on to others.
QStringList iconLinkFiles(const QString& base)
{
    QStringList names;
    const QString root = base + u'/' + IconFolder;
    QDirIterator it(root, {QStringLiteral("*.mat"), QStringLiteral("*.tobj")}, QDir::Files | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        names.append(IconFolder + QDir(root).relativeFilePath(it.next()));
    return names;
}

// What one definition's text names: its icons and its name keys.
struct Named {
    QSet<QString> icons; // icon values
    QSet<QString> keys;  // localisation keys
    QList<QByteArray> texts;

    void add(const QByteArray& text)
    {
        // @@seat_name@@ gives seat_name. A quote or blank cannot be part of a key, so a stray @@
        // does not reach into the next string.
        static const QRegularExpression key(QStringLiteral("@@([^@\"\\s]+)@@"));
        texts.append(text);
        for (const SiiUnit& unit : readSiiUnits(text)) {
            for (const auto& [name, value] : unit.attributes) {
                if (name == QLatin1String("icon") && !value.isEmpty())
                    icons.insert(value);
            }
        }
        for (auto it = key.globalMatch(QString::fromUtf8(text)); it.hasNext();)
            keys.insert(it.next().captured(1));
    }
};

class Usage {
public:
    Usage(QString base, const QList<AccessoryDefinition>& defs, const QSet<QString>& candidates)
        : base_(std::move(base))
        , defs_(defs)
        , candidates_(candidates)
        , definitions_(definitionFilesBelow(base_))
        , iconLinks_(iconLinkFiles(base_))
    {
    }

    // The candidates something uses, given those taken as unused so far:
    // their definitions name nothing.
    QSet<QString> used(const QSet<QString>& unused) const
    {
        Named named;
        // The accessory as it is now names what any of its files would.
        for (const AccessoryDefinition& def : defs_)
            named.add(siiText(def, QStringLiteral("truck")));
        for (const QString& name : definitions_) {
            // A definition still taken as unused is not read, so one that names only itself, or
            // two that name each other, stay unused.
            if (!unused.contains(name))
                named.add(readWholeFileIfReadable(base_ + u'/' + name).value_or(QByteArray()));
        }
        QSet<QString> used;
        QList<QByteArray> links; // the texts of the .mat and .tobj files in use
        auto use = [&](const QString& name) {
            if (used.contains(name))
                return;
            // Marked before its text is queued, so each link file is queued once and files that
            // mention each other cannot loop.
            used.insert(name);
            if (name.endsWith(QLatin1String(".mat")) || name.endsWith(QLatin1String(".tobj"))) {
                if (const std::optional<QByteArray> bytes = readWholeFileIfReadable(base_ + u'/' + name))
                    links.append(*bytes);
            }
        };
        // All three are taken by the icon's stem alone, so the .dds counts as used even when the
        // .mat cannot be read.
        for (const QString& icon : named.icons) {
            const QString stem = IconFolder + iconGamePath(icon);
            for (const char* suffix : {".mat", ".tobj", ".dds"})
                use(stem + QLatin1String(suffix));
        }
        // A .mat leads to the .tobj it mentions, that to the .dds.
        for (qsizetype i = 0; i < links.size(); ++i) {
            // A copy, because use may append to links and move its elements while this text is
            // still being searched.
            const QByteArray text = links[i];
            // Files that are not candidates are followed too: a .mat already in the mod may be the
            // one link to a candidate .tobj.
            for (const QString& name : iconLinks_) {
                if (mentions(text, name))
                    use(name);
            }
            for (const QString& name : candidates_) {
                if (name.startsWith(IconFolder) && mentions(text, name))
                    use(name);
            }
        }
        for (const QString& name : candidates_) {
            if (used.contains(name))
                continue;
            if (name.startsWith(QLatin1String("locale/")) && holdsAKey(name, named.keys))
                used.insert(name);
            // An @include, or a path in an extra line.
            else if (std::any_of(named.texts.cbegin(), named.texts.cend(),
                                 [&](const QByteArray& text) { return mentions(text, name); }))
                used.insert(name);
        }
        // used also holds link files and icon paths that are no candidates, some perhaps not on
        // disk; they drop out here.
        return used & candidates_;
    }

private:
    bool holdsAKey(const QString& name, const QSet<QString>& keys) const
    {
        const QByteArray bytes = readWholeFileIfReadable(base_ + u'/' + name).value_or(QByteArray());
        // The quotes make it a whole-key match: seat is not found in "seat_big".
        return std::any_of(keys.cbegin(), keys.cend(),
                           [&](const QString& key) { return bytes.contains('"' + key.toUtf8() + '"'); });
    }

    // Must stay declared before definitions_ and iconLinks_, which are filled from it in
    // declaration order. defs_ is only a reference, so the caller's list has to outlive the Usage.
    QString base_;
    const QList<AccessoryDefinition>& defs_;
    QSet<QString> candidates_;
    QStringList definitions_;
    QStringList iconLinks_;
};

} // namespace

QStringList definitionFilesBelow(const QString& base)
{
    // Lists only .sii files directly in a type's folder. A missing folder reads as empty, so a mod
    // without definitions gives an empty list.
    QStringList names;
    const QString trucks = QStringLiteral("def/vehicle/truck");
    for (const QString& truck : QDir(base + u'/' + trucks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString accessory = trucks + u'/' + truck + QStringLiteral("/accessory");
        for (const QString& type : QDir(base + u'/' + accessory).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            const QString folder = accessory + u'/' + type;
            for (const QString& file :
                 QDir(base + u'/' + folder).entryList({QStringLiteral("*.sii")}, QDir::Files | QDir::Hidden))
                names.append(folder + u'/' + file);
        }
    }
    return names;
}

QStringList unusedFiles(const QString& baseFolder, const QStringList& candidates, const AccessoryDefinition& def)
{
    return unusedFiles(baseFolder, candidates, QList<AccessoryDefinition>{def});
}

QStringList unusedFiles(const QString& baseFolder, const QStringList& candidates,
                        const QList<AccessoryDefinition>& defs)
{
    const QString base = QDir::cleanPath(QFileInfo(baseFolder).absoluteFilePath());
    QHash<QString, QString> pathOf; // name below the base folder → candidate path
    for (const QString& path : candidates)
        pathOf.insert(QDir(base).relativeFilePath(QDir::cleanPath(QFileInfo(path).absoluteFilePath())), path);
    const QSet<QString> names(pathOf.keyBegin(), pathOf.keyEnd());
    const Usage usage(base, defs, names);
    // A candidate definition found in use names its files too: until nothing
    // more is found.
    QSet<QString> unused = names;
    // Say def mentions b.sii, whose icon leads to c.mat, and both are candidates: the first pass
    // finds b.sii, the second reads it and finds c.mat, the third changes nothing and ends the
    // loop. Reading more definitions can only add uses, so unused shrinks until it settles.
    for (;;) {
        const QSet<QString> used = usage.used(unused);
        const QSet<QString> left = names - used;
        if (left == unused)
            break;
        unused = left;
    }
    QStringList result;
    // Goes over the list, not the set, to keep the caller's order and spelling; a path given twice
    // can come back twice.
    for (const QString& path : candidates) {
        if (unused.contains(QDir(base).relativeFilePath(QDir::cleanPath(QFileInfo(path).absoluteFilePath()))))
            result.append(path);
    }
    return result;
}
