// SPDX-License-Identifier: GPL-3.0-or-later
#include "mod/ImportNames.h"

#include "definition/Accessory.h"
#include "definition/LocalizedNames.h"
#include "gamedata/SiiUnits.h"
#include "mod/ModManifest.h"

#include <QDir>
#include <QStringDecoder>

#include <algorithm>

// Gathers what the mod says about names outside its definitions: the locale files become a table
// from key to language to value, which resolveNames then uses to replace "@@key@@" names. The
// table must be read first, and every key in it has at least one language, on which resolveNames
// relies. The manifest is read separately into the mod's details, with its description split into
// lines and its translations found by file name. Folders and files that are absent simply add
// nothing.
ModLocale readModLocale(Archive& mod)
{
    ModLocale locale;
    const FolderListing languages = mod.list(QStringLiteral("locale")).value_or(FolderListing{});
    for (const QString& language : languages.folders) {
        const QString folder = QStringLiteral("locale/") + language;
        for (const QString& name : mod.list(folder).value_or(FolderListing{}).files) {
            // Other files in a language folder are passed over.
            if (!name.startsWith(QLatin1String("local")) || !name.endsWith(QLatin1String(".sii")))
                continue;
            for (const SiiUnit& unit : readSiiUnits(mod.read(folder + u'/' + name))) {
                if (unit.className != QLatin1String("localization_db"))
                    continue;
                const QStringList keys = unit.array(QStringLiteral("key"));
                const QStringList values = unit.array(QStringLiteral("val"));
                // The two arrays belong together by position; with three keys and two values only
                // two pairs are taken. If a key comes again for the same language, the later value
                // replaces the earlier.
                for (qsizetype i = 0; i < std::min(keys.size(), values.size()); ++i)
                    locale[keys[i]].insert(language, values[i]);
            }
        }
    }
    return locale;
}

// definitions must not be empty, since its first element is used without a test. It is all or
// nothing: one name that is plain text, or whose key the locale files lack, turns all of them into
// text.
void resolveNames(const QList<AccessoryDefinition*>& definitions, const ModLocale& locale, ImportReport& report)
{
    const bool keyed = std::all_of(definitions.cbegin(), definitions.cend(), [&](const AccessoryDefinition* def) {
        return !def->localeKey.isEmpty() && locale.contains(def->localeKey);
    });
    if (!keyed) {
        const bool some = std::any_of(definitions.cbegin(), definitions.cend(), [&](const AccessoryDefinition* def) {
            return !def->localeKey.isEmpty() && locale.contains(def->localeKey);
        });
        // No note when none has a usable key: plain names are nothing unusual.
        if (some)
            report.notes.append(
                {ImportNoteKind::NameMixed, accessoryLabel(*definitions.first()), definitions.first()->menuName});
        // Without its key the definition keeps menuName as written, "@@" included.
        for (AccessoryDefinition* def : definitions)
            def->localeKey.clear();
        return;
    }
    // The translations of the key most of the trucks name.
    QHash<QString, int> counts;
    // Starts with the first truck's key and changes only when another key's count is greater. The
    // keys a, b, b give b; a and b give a, as a tie changes nothing.
    QString common = definitions.first()->localeKey;
    for (const AccessoryDefinition* def : definitions) {
        if (++counts[def->localeKey] > counts.value(common))
            common = def->localeKey;
    }
    QMap<QString, QString> names;
    const QMap<QString, QString>& values = locale[common];
    for (auto value = values.cbegin(); value != values.cend(); ++value) {
        // Languages for which languageOwnName has no name are left out of the translations, though
        // one may still supply menuName below.
        if (!languageOwnName(value.key()).isEmpty())
            names.insert(value.key(), value.value());
    }
    for (AccessoryDefinition* def : definitions) {
        const QMap<QString, QString>& own = locale[def->localeKey];
        // Each truck takes the name of its own key, even where the shared translations come from
        // another. first() is evaluated each time and needs a map that is not empty, which the
        // test at the start ensures.
        def->menuName = own.value(QStringLiteral("en_us"), own.first());
        def->localizedNames = names;
        if (!report.localeKeys.contains(def->localeKey))
            report.localeKeys.append(def->localeKey);
    }
}

namespace {

// The bytes "a\r\nb\n" give the two lines a and b. An empty file gives no lines, not one empty
// line.
QStringList textLines(const QByteArray& bytes)
{
    QByteArrayView body(bytes);
    // A UTF-8 byte order mark would otherwise become part of the first line.
    if (body.startsWith("\xEF\xBB\xBF"))
        body = body.sliced(3);
    QString text = QStringDecoder(QStringDecoder::Utf8)(body);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lines = text.split(u'\n');
    // Removes just the empty piece after the final line break; blank lines before it stay.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// The first attribute of that name. An absent one and an empty one look the same to the caller.
QString single(const SiiUnit& unit, const QString& key)
{
    for (const auto& [name, value] : unit.attributes) {
        if (name == key)
            return value;
    }
    return {};
}

} // namespace

bool readModDetails(Archive& mod, const QString& baseFolder, ModDetails& details)
{
    if (!mod.isFile(manifestFileName()))
        return false;
    // Only the first mod_package unit counts. Without one the details stay untouched, yet the
    // result is true, since the manifest is there.
    for (const SiiUnit& unit : readSiiUnits(mod.read(manifestFileName()))) {
        if (unit.className != QLatin1String("mod_package"))
            continue;
        details.displayName = single(unit, QStringLiteral("display_name"));
        details.author = single(unit, QStringLiteral("author"));
        details.version = single(unit, QStringLiteral("package_version"));
        details.categories = unit.array(QStringLiteral("category"));
        details.compatibleVersions = unit.array(QStringLiteral("compatible_versions"));
        details.dlcDependencies = unit.array(QStringLiteral("dlc_dependencies"));
        const QString icon = single(unit, QStringLiteral("icon"));
        // The path points below baseFolder, but only the mod is asked whether the icon exists;
        // nothing is copied here.
        if (!icon.isEmpty() && mod.isFile(icon))
            details.icon = QDir::toNativeSeparators(QDir(baseFolder).filePath(icon));
        const QString description = single(unit, QStringLiteral("description_file"));
        if (!description.isEmpty() && mod.isFile(description)) {
            details.description = textLines(mod.read(description));
            // The translations beside it: <stem>.<language>.txt.
            const QString stem = description.endsWith(QLatin1String(".txt")) ? description.chopped(4) : description;
            // For info.txt and the folder de_de the file is info.de_de.txt. A description without
            // .txt at its end keeps its whole name as the stem.
            for (const GameLanguage& language : gameLanguages()) {
                const QString translation = stem + u'.' + language.folder + QStringLiteral(".txt");
                if (mod.isFile(translation))
                    details.languageDescriptions.insert(language.folder, textLines(mod.read(translation)));
            }
        }
        return true;
    }
    return true;
}
