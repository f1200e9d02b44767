// SPDX-License-Identifier: GPL-3.0-or-later
#include "mod/ModManifest.h"

#include <QRegularExpression>
#include <QStringDecoder>

QString manifestFileName()
{
    return QStringLiteral("manifest.sii");
}

QString iconFileName()
{
    return QStringLiteral("mod_icon.jpg");
}

QString descriptionFileName()
{
    return QStringLiteral("mod_description.txt");
}

QString languageDescriptionFileName(const QString& folder)
{
    return QStringLiteral("mod_description.%1.txt").arg(folder);
}

ModManifest modManifest(const ModDetails& mod, const AccessoryDefinition& def)
{
    ModManifest manifest;
    manifest.packageVersion = mod.version.isEmpty() ? QStringLiteral("1.0") : mod.version;
    manifest.displayName = mod.displayName.isEmpty() ? def.menuName : mod.displayName;
    manifest.author = mod.author;
    manifest.categories = mod.categories.isEmpty()
        ? QStringList{QStringLiteral("interior")}
        : mod.categories.first(std::min(mod.categories.size(), MaxModCategories));
    manifest.compatibleVersions = mod.compatibleVersions;
    manifest.dlcDependencies = mod.dlcDependencies;
    return manifest;
}

QByteArray manifestText(const ModManifest& manifest)
{
    QString text;
    auto line = [&text](const QString& content) {
        text += content;
        text += QStringLiteral("\r\n");
    };
    auto attribute = [&line](const QString& name, const QString& value) {
        line(u'\t' + name + QStringLiteral(": \"") + value + u'"');
    };

    line(QStringLiteral("SiiNunit"));
    line(QStringLiteral("{"));
    line(QStringLiteral("mod_package : .package_name"));
    line(QStringLiteral("{"));
    attribute(QStringLiteral("package_version"), manifest.packageVersion);
    attribute(QStringLiteral("display_name"), manifest.displayName);
    if (!manifest.author.isEmpty())
        attribute(QStringLiteral("author"), manifest.author);
    for (const QString& category : manifest.categories)
        attribute(QStringLiteral("category[]"), category);
    if (manifest.icon)
        attribute(QStringLiteral("icon"), iconFileName());
    if (manifest.description)
        attribute(QStringLiteral("description_file"), descriptionFileName());
    for (const QString& version : manifest.compatibleVersions)
        attribute(QStringLiteral("compatible_versions[]"), version);
    for (const QString& dlc : manifest.dlcDependencies)
        attribute(QStringLiteral("dlc_dependencies[]"), dlc);
    line(QStringLiteral("}"));
    line(QStringLiteral("}"));
    return text.toUtf8();
}

QByteArray descriptionText(const QStringList& lines)
{
    QString text;
    for (const QString& line : lines) {
        text += line;
        text += QStringLiteral("\r\n");
    }
    return text.toUtf8();
}

// A manifest is ours when it is exactly what manifestText writes for the
// values it holds: its values are read back line by line, written again, and
// the two must agree to the byte. A manifest that the mod maker wrote or
// edited by hand (another order, a comment, other spacing or line ends, a
// key we do not write, another icon name) fails that test, while one that
// packing wrote for other details than today's still passes, so changing
// the details never makes packing ask. The manifest carries no mark of ours
// because the game's mod manager is the only reader it is for.
bool isWrittenByTrinketeer(const QByteArray& manifest)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(manifest);
    if (decoder.hasError())
        return false;

    static const QRegularExpression attributeLine(QStringLiteral("^\\t([a-z_]+(?:\\[\\])?): \"([^\"]*)\"$"));
    ModManifest values;
    bool hasVersion = false;
    bool hasName = false;
    for (const QString& line : text.split(QStringLiteral("\r\n"))) {
        const QRegularExpressionMatch match = attributeLine.match(line);
        if (!match.hasMatch())
            continue; // the fixed lines are compared with the rest below
        const QString name = match.captured(1);
        const QString value = match.captured(2);
        if (name == QLatin1String("package_version")) {
            values.packageVersion = value;
            hasVersion = true;
        } else if (name == QLatin1String("display_name")) {
            values.displayName = value;
            hasName = true;
        } else if (name == QLatin1String("author")) {
            values.author = value;
        } else if (name == QLatin1String("category[]")) {
            values.categories.append(value);
        } else if (name == QLatin1String("icon")) {
            values.icon = true;
        } else if (name == QLatin1String("description_file")) {
            values.description = true;
        } else if (name == QLatin1String("compatible_versions[]")) {
            values.compatibleVersions.append(value);
        } else if (name == QLatin1String("dlc_dependencies[]")) {
            values.dlcDependencies.append(value);
        } else {
            return false;
        }
    }
    // Packing always writes both and at least one category.
    if (!hasVersion || !hasName || values.categories.isEmpty())
        return false;
    return manifestText(values) == manifest;
}

const QStringList& knownModCategories()
{
    static const QStringList categories{
        QStringLiteral("truck"),        QStringLiteral("trailer"),       QStringLiteral("interior"),
        QStringLiteral("tuning_parts"), QStringLiteral("ai_traffic"),    QStringLiteral("sound"),
        QStringLiteral("paint_job"),    QStringLiteral("cargo_pack"),    QStringLiteral("map"),
        QStringLiteral("ui"),           QStringLiteral("weather_setup"), QStringLiteral("physics"),
        QStringLiteral("graphics"),     QStringLiteral("models"),        QStringLiteral("movers"),
        QStringLiteral("walkers"),      QStringLiteral("prefabs"),       QStringLiteral("other"),
    };
    return categories;
}
