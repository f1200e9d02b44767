// SPDX-License-Identifier: GPL-3.0-or-later
#include "mod/ModChecks.h"

#include "base/Characters.h"
#include "base/TrinketeerError.h"
#include "mod/ModIcon.h"
#include "mod/ModManifest.h"
#include "mod/PackedDefinitions.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QSet>

#include <algorithm>

namespace {

// A [Mod] key as the mod-details dialog labels it, then the key.
QString named(const QString& field)
{
    // Author, for instance, becomes "作者 (Author)", so that a message shows both the dialog's label
    // and the key. A field not in the list comes back unchanged, without brackets.
    QString label;
    if (field == QLatin1String("DisplayName"))
        label = QCoreApplication::translate("ModChecks", "表示名");
    else if (field == QLatin1String("Author"))
        label = QCoreApplication::translate("ModChecks", "作者");
    else if (field == QLatin1String("Version"))
        label = QCoreApplication::translate("ModChecks", "バージョン");
    else if (field == QLatin1String("Categories"))
        label = QCoreApplication::translate("ModChecks", "カテゴリ");
    else if (field == QLatin1String("CompatibleVersions"))
        label = QCoreApplication::translate("ModChecks", "対応するゲームのバージョン");
    else if (field == QLatin1String("DlcDependencies"))
        label = QCoreApplication::translate("ModChecks", "必要な DLC");
    else
        return field;
    return QStringLiteral("%1 (%2)").arg(label, field);
}

// At most this many trucks are named in one finding; the rest are counted.
constexpr qsizetype TrucksNamed = 5;

// Seven trucks give the first five names and then "ほか 2 台"; five or fewer are all named.
QString truckList(const QStringList& trucks)
{
    // first() must not be asked for more than the list holds, hence the smaller of the two
    // numbers.
    QStringList named = trucks.first(std::min(TrucksNamed, trucks.size()));
    if (trucks.size() > TrucksNamed)
        named.append(QCoreApplication::translate("ModChecks", "ほか %1 台").arg(trucks.size() - TrucksNamed));
    return named.join(QStringLiteral(", "));
}

// Collects everything to be said about a package in one pass. Each check adds to findings_ and
// goes on, so the user sees all refusals and warnings together instead of one at a time. A refusal
// or warning carries the field it is about and a text. The object is meant for a single run(): a
// second one would add the same findings again.
class Checker {
public:
    // accessories must hold at least one element, since def_ refers to the first one's values. All
    // arguments are kept as references and must live until run() returns.
    Checker(const QList<Accessory>& accessories, const ModDetails& mod, const PackageContents& contents,
            const ModRootFiles& root, const GameFileLookup& inGame)
        : accessories_(accessories)
        , def_(accessories.first().values)
        , mod_(mod)
        , contents_(contents)
        , root_(root)
        , inGame_(inGame)
    {
    }

    // The order of the checks is the order of the findings within each list.
    ModFindings run()
    {
        // The details are checked only when the manifest is made from them; otherwise the manifest
        // already at the root is looked at, further down.
        if (root_.ownManifest)
            checkManifestValues();
        checkIcon();
        // Found once and used twice: for the accessories' own files and for the files these refer
        // to.
        const QList<PackedDefinition> definitions = packedDefinitions(accessories_, contents_);
        checkDefinitionFiles(definitions);
        const ReferenceFindings references = checkReferences(definitions, contents_, inGame_);
        findings_.refusals += references.refusals;
        findings_.warnings += references.warnings;
        if (!root_.ownManifest)
            findings_.warnings += checkKeptManifest(root_, contents_);
        checkNames();
        return findings_;
    }

private:
    void refuse(const QString& field, const QString& text) { findings_.refusals.append(Finding{field, text}); }
    void warn(const QString& field, const QString& text) { findings_.warnings.append(Finding{field, text}); }

    // Every accessory's files: none at all leaves nothing to pack; with
    // several, one without any is left out of the mod, and a file of a truck
    // an accessory is not to go on puts it there all the same.
    void checkDefinitionFiles(const QList<PackedDefinition>& definitions)
    {
        const QString base = QDir::toNativeSeparators(def_.rootFolder);
        // With one accessory the message can name its slot and file; with several it shows the
        // general pattern.
        if (definitions.isEmpty()) {
            const QString text = accessories_.size() == 1
                ? QCoreApplication::translate(
                      "ModChecks",
                      "ベースパス %1 の下に、このアクセサリの定義ファイル "
                      "(def/vehicle/truck/<トラック>/accessory/%2/%3.sii) がまだありません。先に「実行」で書き出し"
                      "てください。")
                      .arg(base, shownInFinding(def_.accType), shownInFinding(def_.accName))
                : QCoreApplication::translate(
                      "ModChecks",
                      "ベースパス %1 の下に、プロジェクトのアクセサリの定義ファイル "
                      "(def/vehicle/truck/<トラック>/accessory/<スロット>/<ファイル名>.sii) がまだひとつもありません。"
                      "先に「実行」で書き出してください。")
                      .arg(base);
            refuse(QStringLiteral("RootFolder"), text);
            // Ends here, as otherwise each accessory would also get the warning that it has no
            // files.
            return;
        }
        // Both lists run parallel to accessories_: files counts the definitions found for each
        // accessory, and notOn holds the trucks it is not meant for.
        QList<qsizetype> files(accessories_.size(), 0);
        QList<QStringList> notOn(accessories_.size());
        for (const PackedDefinition& definition : definitions) {
            // definition.accessory is a position in the list given to packedDefinitions, which is
            // why that list must be accessories_ itself.
            ++files[definition.accessory];
            const Accessory& accessory = accessories_[definition.accessory];
            // Asks about this one truck alone: an empty answer means the accessory's settings
            // leave it out.
            if (accessoryTrucks(accessory, {definition.truck}).isEmpty())
                notOn[definition.accessory].append(definition.truck);
        }
        for (qsizetype i = 0; i < accessories_.size(); ++i) {
            const AccessoryDefinition& values = accessories_[i].values;
            // Only a warning, since at least one other accessory has files here and the package is
            // not empty.
            if (files[i] == 0)
                warn(QStringLiteral("RootFolder"),
                     QCoreApplication::translate(
                         "ModChecks",
                         "%1: ベースパス %2 の下にこのアクセサリの定義ファイル "
                         "(def/vehicle/truck/<トラック>/accessory/%1.sii) がないため、このアクセサリは MOD に入り"
                         "ません。「実行」で書き出してください。")
                         .arg(shownInFinding(accessoryLabel(values)), base));
            // One warning per accessory, with its trucks gathered in it, rather than one per file.
            if (!notOn[i].isEmpty())
                warn(QStringLiteral("Trucks"),
                     QCoreApplication::translate(
                         "ModChecks",
                         "%1 はトラック %2 には付けない設定ですが、そのトラックの定義ファイルがベースパスにあり、"
                         "パッケージに入ります。ゲームではそのトラックにも出ます。そのファイルを消すか、付けるトラ"
                         "ックを見直してください。")
                         .arg(shownInFinding(accessoryLabel(values)), truckList(notOn[i])));
        }
    }

    void checkManifestValues()
    {
        // The name is tested as it would be written, after modManifest has worked it out from the
        // details and the first accessory, not as it was typed.
        const ModManifest manifest = modManifest(mod_, def_);
        if (manifest.displayName.isEmpty())
            refuse(QStringLiteral("DisplayName"),
                   QCoreApplication::translate(
                       "ModChecks",
                       "MOD の表示名 (DisplayName) が空です。ゲームの MOD マネージャーに名前が出ません。MOD "
                       "情報で表示名を入れるか、メニュー名 (MenuName) を入れてください。"));
        else
            checkString(QStringLiteral("DisplayName"), manifest.displayName);
        checkString(QStringLiteral("Author"), manifest.author);
        checkString(QStringLiteral("Version"), manifest.packageVersion);
        // Goes through the whole list, so a category beyond the number written is checked as well.
        for (const QString& category : mod_.categories)
            checkString(QStringLiteral("Categories"), category);
        for (const QString& version : mod_.compatibleVersions)
            checkString(QStringLiteral("CompatibleVersions"), version);
        for (const QString& dlc : mod_.dlcDependencies)
            checkString(QStringLiteral("DlcDependencies"), dlc);
        checkCategories();
    }

    // The manifest's values stand in SII strings as they are.
    void checkString(const QString& field, const QString& value)
    {
        // Would end the SII string early. This test and the next are independent, so a value with
        // both a quote and a tab gets two refusals.
        if (value.contains(u'"'))
            refuse(field,
                   QCoreApplication::translate(
                       "ModChecks",
                       "%1 の「%2」に二重引用符 (\") があります。manifest.sii の文字列がそこで終わってしまい、"
                       "ゲームは MOD を一覧に出せません。二重引用符を取り除くか、「」などの別の文字に替えてく"
                       "ださい。")
                       .arg(named(field), shownInFinding(value)));
        // A line break or tab cannot stand in such a string either.
        if (std::any_of(value.cbegin(), value.cend(), isControlCharacter))
            refuse(field,
                   QCoreApplication::translate("ModChecks",
                                               "%1 の「%2」に改行やタブなどの制御文字があります。manifest.sii "
                                               "の文字列には入れられません。その文字を取り除いてください。")
                       .arg(named(field), shownInFinding(value)));
    }

    void checkCategories()
    {
        const QString field = QStringLiteral("Categories");
        for (const QString& category : mod_.categories) {
            // An unknown category is still written, so this only warns; each unknown one gets its
            // own line.
            if (!knownModCategories().contains(category))
                warn(field,
                     QCoreApplication::translate(
                         "ModChecks",
                         "MOD のカテゴリ「%1」はゲームの知っているカテゴリではありません。知られているのは "
                         "%2 です。ゲームはこのカテゴリで MOD を絞り込めないかもしれません。")
                         .arg(shownInFinding(category), knownModCategories().join(QStringLiteral(", "))));
        }
        // Here first() is in range because the list is longer than the limit. The message names
        // those that will be kept.
        if (mod_.categories.size() > MaxModCategories)
            warn(
                field,
                QCoreApplication::translate("ModChecks",
                                            "MOD のカテゴリが %1 個あります。ゲームが読むのは最初の %2 個 (%3) だけで、"
                                            "manifest.sii にもそれだけを書きます。")
                    .arg(mod_.categories.size())
                    .arg(MaxModCategories)
                    .arg(shownInFinding(mod_.categories.first(MaxModCategories).join(QStringLiteral(", ")))));
    }

    void checkIcon()
    {
        // A picture chosen in the project comes before one at the root. It is read only to learn
        // whether that works; the result is dropped, and the error's own message becomes the
        // refusal.
        if (!mod_.icon.isEmpty()) {
            try {
                readPicture(mod_.icon);
            } catch (const TrinketeerError& error) {
                refuse(QStringLiteral("Icon"), error.message());
            }
            // The file at the root no longer matters once the project has its own picture, whether
            // or not that could be read.
            return;
        }
        // Without a picture of the project's, one already at the root is
        // packed, when the manifest names it.
        const QString existing = def_.rootFolder + u'/' + iconFileName();
        // Nothing to say when the root's picture would not be packed or does not exist.
        if (!root_.takes(iconFileName()) || !QFileInfo(existing).isFile())
            return;
        // Asks for size and format only, without decoding the picture. If the file is no readable
        // image the size is invalid and the format empty, so the message shows -1 × -1 and 形式不明.
        QImageReader reader(existing);
        const QSize size = reader.size();
        // Both must hold: a PNG of the right size is warned about, and so is a JPEG of another
        // size.
        if (reader.format() == "jpeg" && size == QSize(ModIconWidth, ModIconHeight))
            return;
        warn(QStringLiteral("Icon"),
             QCoreApplication::translate(
                 "ModChecks",
                 "ベースパスにある %1 は %2 × %3 の JPEG ではありません (%4 × %5, %6)。ゲームの MOD "
                 "マネージャーに正しく出ないことがあります。MOD 情報で画像を選べば、その大きさの JPEG にして書き出し"
                 "ます。")
                 .arg(QDir::toNativeSeparators(existing))
                 .arg(ModIconWidth)
                 .arg(ModIconHeight)
                 .arg(size.width())
                 .arg(size.height())
                 .arg(reader.format().isEmpty() ? QCoreApplication::translate("ModChecks", "形式不明")
                                                : QString::fromLatin1(reader.format())));
    }

    // Game paths are lower case, and the archive holds '/' between the
    // pieces of a name and nothing else: each name is looked at piece by
    // piece, and a folder is named once for everything below it.
    void checkNames()
    {
        // The paths already reported, each up to and including the piece at fault.
        QSet<QString> named;
        // Counts only the warnings about capitals and spaces; names that cannot be used are
        // refused without a limit.
        qsizetype warned = 0;
        qsizetype unnamed = 0;
        const QString field = QStringLiteral("RootFolder");
        for (const PackedFile& file : contents_.files) {
            const QStringList pieces = file.name.split(u'/');
            QString prefix;
            for (const QString& piece : pieces) {
                // Grows with each piece: for def/vehicle/x.sii it is def, then def/vehicle, then
                // the whole name.
                prefix += prefix.isEmpty() ? piece : u'/' + piece;
                const bool unusable
                    = piece.contains(u'\\') || std::any_of(piece.cbegin(), piece.cend(), isControlCharacter);
                // Tests for upper case rather than for lower case, so digits, "_" and "." pass, as
                // do letters of scripts without case.
                const bool notLower
                    = std::any_of(piece.cbegin(), piece.cend(), [](QChar c) { return c.isUpper() || c.isSpace(); });
                if (!unusable && !notLower)
                    continue;
                // Another file below the same folder has already reported it. With Def/a.sii and
                // Def/b.sii only "Def" is named, once.
                if (named.contains(prefix))
                    break;
                // Entered before the choice below, so a path that is merely counted is not counted
                // again for the next file.
                named.insert(prefix);
                if (unusable) {
                    refuse(field,
                           QCoreApplication::translate(
                               "ModChecks",
                               "「%1」の名前に \\ か制御文字があります。パッケージの中では別のパスになってしまう"
                               "ため、入れられません。名前を直してください。")
                               .arg(shownInFinding(prefix)));
                } else if (warned < MaxNameFindings) {
                    // Beyond MaxNameFindings such names are only counted, so that a mod full of
                    // them does not bury the other findings.
                    ++warned;
                    warn(field,
                         QCoreApplication::translate(
                             "ModChecks",
                             "「%1」の名前に大文字か空白があります。ゲームのパスは小文字で、このままではゲーム"
                             "から見つからないことがあります。小文字にして、空白は _ などに替えてください。")
                             .arg(shownInFinding(prefix)));
                } else {
                    ++unnamed;
                }
                // The first piece at fault settles this file; the search goes on with the next
                // one.
                break;
            }
        }
        // A single closing line gives the number of paths not named above.
        if (unnamed > 0)
            warn(field,
                 QCoreApplication::translate("ModChecks",
                                             "ほかに %1 個のファイルやフォルダの名前に大文字か空白があります。")
                     .arg(unnamed));
    }

    // Also the list that the positions in PackedDefinition refer to.
    const QList<Accessory>& accessories_;
    const AccessoryDefinition& def_; // the first accessory's
    const ModDetails& mod_;
    const PackageContents& contents_;
    const ModRootFiles& root_;
    // Handed on to checkReferences and not called here.
    const GameFileLookup& inGame_;
    // Filled by all the checks through refuse() and warn(), and with the findings of the functions
    // outside this class.
    ModFindings findings_;
};

} // namespace

ModFindings checkMod(const QList<Accessory>& accessories, const ModDetails& mod, const PackageContents& contents,
                     const ModRootFiles& root, const GameFileLookup& inGame)
{
    // Checker reads the first accessory, so an empty list is replaced by one with default values.
    // The second call gets a list of one and so goes no deeper.
    if (accessories.isEmpty())
        return checkMod(QList<Accessory>{Accessory{}}, mod, contents, root, inGame);
    // The checker lives only for this statement, which is long enough for the references it keeps.
    return Checker(accessories, mod, contents, root, inGame).run();
}

ModFindings checkMod(const AccessoryDefinition& def, const ModDetails& mod, const PackageContents& contents,
                     const ModRootFiles& root, const GameFileLookup& inGame)
{
    // The temporary list lives until the call returns, and the findings come back by value, so
    // nothing refers to it afterwards.
    return checkMod(QList<Accessory>{Accessory{def, {}}}, mod, contents, root, inGame);
}
