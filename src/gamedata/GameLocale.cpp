/*
 * Gathers key and value pairs from the locale files of all mounted archives and puts them in place
 * of the "@@key@@" marks in a text. GameLocale::read walks the archives in mount order; for each
 * one localeFiles picks the paths and readInto parses them and inserts the pairs, so the order of
 * the walk decides which value stays. A TrinketeerError on the way becomes a warning and the walk
 * goes on. resolveLocalized then needs two finished locales, which it only reads.
 */
#include "gamedata/GameLocale.h"

#include "base/TrinketeerError.h"
#include "gamedata/SiiUnits.h"

namespace {

bool isLocaleFile(const QString& name)
{
    // Case matters: "local.sii" and "local_extra.sii" match, "Local.sii" does not.
    return name.startsWith(QLatin1String("local")) && name.endsWith(QLatin1String(".sii"));
}

// The locale files of one folder in one archive. Archives often leave
// listings out; without one, only the game's own local.sii can be found.
QStringList localeFiles(Archive& archive, const QString& folder)
{
    QStringList files;
    // An empty listing is not a missing one: it yields no files and local.sii is not tried. Files
    // keep the listing's order, so within an archive a later file's value wins.
    if (const std::optional<FolderListing> listing = archive.list(folder)) {
        for (const QString& name : listing->files) {
            if (isLocaleFile(name))
                files.append(folder + u'/' + name);
        }
    } else if (const QString local = folder + QStringLiteral("/local.sii"); archive.isFile(local)) {
        files.append(local);
    }
    return files;
}

void readInto(GameLocale& locale, const QByteArray& bytes)
{
    // Content in another form is passed over without a warning.
    if (siiFormat(bytes) != SiiFormat::Text)
        return;
    for (const SiiUnit& unit : readSiiUnits(bytes)) {
        if (unit.className != QLatin1String("localization_db"))
            continue;
        const QStringList keys = unit.array(QStringLiteral("key"));
        const QStringList values = unit.array(QStringLiteral("val"));
        // Keys and values pair up by index; with 3 keys and 2 values the third key is dropped.
        for (qsizetype i = 0; i < keys.size() && i < values.size(); ++i) {
            if (!keys[i].isEmpty())
                locale.insert(keys[i], values[i]);
        }
    }
}

} // namespace

QString localeFolderName(Language language)
{
    // Every language but Japanese gets the English folder.
    return language == Language::Japanese ? QStringLiteral("ja_jp") : QStringLiteral("en_us");
}

GameLocale GameLocale::read(GameMount& mount, const QString& language, QStringList& warnings)
{
    GameLocale locale;
    const QString folder = QStringLiteral("locale/") + language;
    for (MountedArchive& mounted : mount.archives) {
        // Declared outside the try, so after a failed listing the loop below runs over an empty
        // list.
        QStringList files;
        try {
            files = localeFiles(*mounted.archive, folder);
        } catch (const TrinketeerError& error) {
            warnings.append(error.message());
        }
        // One bad file costs only its own values.
        for (const QString& file : files) {
            try {
                readInto(locale, mounted.archive->read(file));
            } catch (const TrinketeerError& error) {
                warnings.append(error.message());
            }
        }
    }
    return locale;
}

const QString* GameLocale::find(const QString& key) const
{
    const auto found = values_.constFind(key);
    // The pointer leads into the hash, so it must not be kept past a later insert or the locale's
    // lifetime.
    return found == values_.cend() ? nullptr : &found.value();
}

QString resolveLocalized(const QString& text, const GameLocale& primary, const GameLocale& fallback)
{
    QString out;
    qsizetype from = 0;
    for (;;) {
        const qsizetype open = text.indexOf(QLatin1String("@@"), from);
        const qsizetype close = open < 0 ? -1 : text.indexOf(QLatin1String("@@"), open + 2);
        // No complete pair is left, so the rest is copied as it stands, a lone "@@" included.
        if (close < 0) {
            out += QStringView(text).sliced(from);
            return out;
        }
        out += QStringView(text).sliced(from, open - from);
        const QString key = text.mid(open + 2, close - open - 2);
        if (const QString* value = primary.find(key))
            out += *value;
        else if (const QString* value = fallback.find(key))
            out += *value;
        else
            out += key;
        // For "a @@k@@ b", open is 2, close is 5 and the search goes on at 7. An inserted value is
        // not searched again, so marks inside it stay.
        from = close + 2;
    }
}
