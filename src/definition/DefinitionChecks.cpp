// SPDX-License-Identifier: GPL-3.0-or-later
#include "definition/DefinitionChecks.h"

#include "base/Characters.h"
#include "base/WindowsNames.h"
#include "definition/AccessoryChecks.h"
#include "definition/DefinitionPaths.h"
#include "definition/IconChecks.h"
#include "definition/LocalizedNames.h"
#include "definition/SiiText.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <algorithm>

namespace {

// A piece of a unit name as the game takes it.
constexpr qsizetype TokenMaxLength = 12;

// Ranges are spelled out because QChar's isLower and isDigit also accept letters and digits beyond
// ASCII.
bool isTokenCharacter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'_';
}

// The test for empty is needed, since all_of is true for no characters. "toy_hang_001" has 12
// characters and passes; one more and it fails.
bool isToken(QStringView text)
{
    return !text.isEmpty() && text.size() <= TokenMaxLength && std::all_of(text.begin(), text.end(), isTokenCharacter);
}

// The cut is at the first period, so a second one lands in the second part and is refused there:
// "a.b.c" gives "a" and "b.c". Without a period dot is -1, and the short circuit keeps first and
// sliced from running with it.
bool isTruckIdentifier(const QString& truck)
{
    const qsizetype dot = truck.indexOf(u'.');
    return dot >= 0 && isToken(QStringView(truck).first(dot)) && isToken(QStringView(truck).sliced(dot + 1));
}

// A field as the window shows it: its label, then the name of its control.
struct Field {
    QString name;
    QString label;

    QString named() const { return QStringLiteral("%1 (%2)").arg(label, name); }
};

Field field(const QString& name)
{
    return Field{name, fieldLabel(name)};
}

// Gathers the findings of one definition and its trucks. The check methods append to one list in
// the order they run, which is the order the caller gets. The list is not cleared between calls,
// so an instance is good for one call of run or values.
class Checker {
public:
    Checker(const AccessoryDefinition& def, const QStringList& trucks, const QList<TruckLine>& lines)
        : def_(def)
        , trucks_(trucks)
        , lines_(lines)
    {
    }

    QList<Finding> run()
    {
        checkValues();
        checkTrucks();
        return findings_;
    }

    // Leaves checkTrucks out, which would report the empty truck list that checkDefinitionValues
    // passes.
    QList<Finding> values()
    {
        checkValues();
        return findings_;
    }

private:
    // Where a value names a file, checkString runs first and its result decides whether the file
    // is looked for, so a value with a quote in it is not reported as missing too.
    void checkValues()
    {
        const Field accType = field(QStringLiteral("AccType"));
        const Field accName = field(QStringLiteral("AccName"));
        const Field menuName = field(QStringLiteral("MenuName"));
        const Field menuIcon = field(QStringLiteral("MenuIcon"));
        const Field menuModel = field(QStringLiteral("MenuModel"));
        const Field menuUkModel = field(QStringLiteral("MenuUKModel"));
        const Field includeFile = field(QStringLiteral("IncludeFile"));

        checkToken(accType, def_.accType);
        // Passing checkToken is not enough: "con" is made of token characters, yet Windows refuses
        // it as a folder name.
        checkWindowsCanName(accType, def_.accType, def_.accType);
        // An empty name is refused by the run itself. A token of its own
        // leaves the name to the file alone.
        if (!def_.token.isEmpty())
            checkToken(field(QStringLiteral("Token")), def_.token);
        if (!def_.accName.isEmpty()) {
            if (def_.token.isEmpty())
                checkToken(accName, def_.accName);
            // Tested as it will stand on disk, with its extension: "toy." becomes "toy..sii",
            // which no longer ends in a period. The finding still shows the name as typed.
            checkWindowsCanName(accName, def_.accName, def_.accName + QStringLiteral(".sii"));
        }
        checkString(menuName, def_.menuName);
        // The findings of all languages share the field "Names"; the label's language code and
        // language name tell them apart.
        for (auto name = def_.localizedNames.cbegin(); name != def_.localizedNames.cend(); ++name)
            checkString(Field{QStringLiteral("Names"),
                              QStringLiteral("name [%1 %2]").arg(name.key(), languageOwnName(name.key()))},
                        name.value());
        if (checkString(menuIcon, def_.menuIcon))
            findings_ += checkIconField(def_, menuIcon.name, menuIcon.named(), rules_);
        const QString modelGone = QCoreApplication::translate(
            "DefinitionChecks", "モデルが見つからないと、アクセサリはゲームの中で見えません。");
        if (checkString(menuModel, def_.menuModel))
            checkGameFile(menuModel, def_.menuModel, modelGone);
        // With UKEnabled off, a model left in the field is not checked. With it on, an empty one
        // passes checkString and is then reported as empty by checkGameFile.
        if (def_.ukEnabled && checkString(menuUkModel, def_.menuUkModel))
            checkGameFile(menuUkModel, def_.menuUkModel, modelGone);
        // The models beyond the interior's, when they are given; the kinds'
        // checks say which of them a kind needs.
        const std::pair<QString, QString> models[] = {
            {QStringLiteral("ExteriorModel"), def_.exteriorModel},
            {QStringLiteral("ExteriorUKModel"), def_.ukEnabled ? def_.exteriorUkModel : QString()},
            {QStringLiteral("Coll"), def_.coll},
        };
        // Unlike the interior model, an empty value here gives no finding. ExteriorUKModel counts
        // as empty while UKEnabled is off.
        for (const auto& [name, value] : models) {
            if (!value.isEmpty() && checkString(field(name), value))
                checkGameFile(field(name), value, modelGone);
        }
        // The result is not used, because these entries are not looked up as files.
        for (const QString& unit : def_.suitableFor)
            checkString(field(QStringLiteral("SuitableFor")), unit);
        findings_ += checkKindValues(def_);
        checkExtraLines();
        if (!def_.includeFile.isEmpty() && checkString(includeFile, def_.includeFile))
            checkGameFile(
                includeFile, def_.includeFile,
                QCoreApplication::translate("DefinitionChecks",
                                            "include ファイルが見つからないと、ゲームはこの定義を読み込めません。"));
    }

    void add(const QString& field, const QString& text) { findings_.append(Finding{field, text}); }

    // An empty value fails too. The callers skip the token and the internal name when they are
    // empty, but not the type, so an empty type is reported.
    void checkToken(const Field& field, const QString& value)
    {
        if (isToken(value))
            return;
        // Both texts go in through one arg call, so a "%1" within the first is not taken for a
        // placeholder when the second goes in.
        add(field.name,
            QCoreApplication::translate(
                "DefinitionChecks",
                "%1 の「%2」はゲームのユニット名に使えません。ユニット名の各部分は a～z・0～9・_ "
                "だけの12文字以内で、大文字・ハイフン・空白・日本語などがあるとゲームは MOD "
                "全体を読み込めません。小文字の英数字と _ だけの12文字以内にしてください。")
                .arg(field.named(), shownInFinding(value)));
    }

    // A folder or file name that Windows cannot make, whatever the system
    // that runs the check: the mod is played on Windows.
    void checkWindowsCanName(const Field& field, const QString& value, const QString& placed)
    {
        // placed is the name as it would be on disk, value the text the finding shows; they differ
        // for the internal name, which is placed with ".sii".
        if (pieceWindowsCannotName(placed).isEmpty())
            return;
        add(field.name,
            QCoreApplication::translate(
                "DefinitionChecks",
                "%1 の「%2」は Windows ではファイルやフォルダの名前にできません。%3Windows "
                "ではこのファイルを作れず、MOD を Windows で使えません。別の名前にしてください。")
                .arg(field.named(), shownInFinding(value), windowsNamesRule()));
    }

    static QString windowsNamesRule()
    {
        return QCoreApplication::translate("DefinitionChecks",
                                           "CON・PRN・AUX・NUL・COM1～COM9・LPT1～LPT9 "
                                           "は大文字小文字を問わず、拡張子が付いても使えず、末尾のピリオドや空白は "
                                           "Windows が取り除きます。");
    }

    // Returns whether the value can stand in an SII string, so that a value
    // already found broken is not looked up as a file as well.
    bool checkString(const Field& field, const QString& value)
    {
        // Both tests run, so a value with a quote and a tab gives two findings. An empty value is
        // usable; whether it may be empty is for the caller to decide.
        bool usable = true;
        if (value.contains(u'"')) {
            usable = false;
            add(field.name,
                QCoreApplication::translate(
                    "DefinitionChecks",
                    "%1 の「%2」に二重引用符 (\") があります。SII の文字列はそこで終わってしまい、"
                    "ゲームは定義を読めずに MOD の読み込みに失敗します。二重引用符を取り除くか、"
                    "「」などの別の文字に替えてください。")
                    .arg(field.named(), shownInFinding(value)));
        }
        if (std::any_of(value.cbegin(), value.cend(), isControlCharacter)) {
            usable = false;
            add(field.name,
                QCoreApplication::translate(
                    "DefinitionChecks",
                    "%1 の「%2」に改行やタブなどの制御文字があります。SII "
                    "の文字列には入れられず、ゲームは定義を読めません。その文字を取り除いてください。")
                    .arg(field.named(), shownInFinding(value)));
        }
        return usable;
    }

    // A game path: below the mod's root with a leading slash, or one of the
    // game's own files, which are not in the mod's folder.
    void checkGameFile(const Field& field, const QString& value, const QString& consequence)
    {
        // The steps go from form to disk and each returns, so a path gets one finding at most.
        // This one is reached by the interior models alone, since the callers skip the other paths
        // when they are empty.
        if (value.isEmpty()) {
            add(field.name,
                QCoreApplication::translate("DefinitionChecks",
                                            "%1 が空です。%2「...」ボタンでファイルを選んでください。")
                    .arg(field.named(), consequence));
            return;
        }
        if (!value.startsWith(u'/')) {
            add(field.name,
                QCoreApplication::translate(
                    "DefinitionChecks",
                    "%1 の「%2」は「/」で始まっていません。ゲームのパスは MOD "
                    "のルートから「/model/…」のように書きます。%3「...」ボタンでファイルを選び直してください。")
                    .arg(field.named(), shownInFinding(value), consequence));
            return;
        }
        // Without a base folder there is nothing to look in, so a path that starts with a slash
        // passes here.
        if (def_.rootFolder.isEmpty())
            return;
        // The slash tested above joins the two parts: "/mods/toy" and "/model/a.pmd" give
        // "/mods/toy/model/a.pmd". A folder of that name does not count as found.
        const QString local = def_.rootFolder + value;
        if (QFileInfo(local).isFile())
            return;
        add(field.name,
            QCoreApplication::translate(
                "DefinitionChecks",
                "%1 の「%2」がベースパスの下にありません (%3)。%4ゲーム本体のファイルならこのままで"
                "構いません。そうでなければパスを直すか、ファイルをそこに置いてください。")
                .arg(field.named(), shownInFinding(value), QDir::toNativeSeparators(local), consequence));
    }

    // An SII attribute is "name: value". Empty lines, line comments (# and
    // //), comment blocks (/* to the line that holds */) and @include lines
    // are what else the unit takes.
    void checkExtraLines()
    {
        // Carried from line to line, so that text inside a comment block is not expected to hold a
        // colon. A block still open after the last line gives no finding.
        bool inComment = false;
        for (qsizetype i = 0; i < def_.extendSetting.size(); ++i) {
            const QString line = def_.extendSetting[i].trimmed();
            if (inComment) {
                // The line that closes the block is skipped whole, with whatever follows the
                // closing mark.
                inComment = !line.contains(QStringLiteral("*/"));
                continue;
            }
            if (line.startsWith(QStringLiteral("/*"))) {
                inComment = !line.sliced(2).contains(QStringLiteral("*/"));
                continue;
            }
            if (line.isEmpty() || line.startsWith(u'#') || line.startsWith(QStringLiteral("//"))
                || line.startsWith(QStringLiteral("@include")) || line.contains(u':'))
                continue;
            // The line number counts from 1 and goes in before the text, so a "%1" typed in the
            // line is not replaced. The text shown is the untrimmed one.
            add(QStringLiteral("ExtendSetting"),
                QCoreApplication::translate(
                    "DefinitionChecks",
                    "追加設定 (ExtendSetting) の %1 行目「%2」に「:」がありません。SII "
                    "の属性は「名前: 値」の形で、ゲームはこの行を読めずに定義の読み込みに失敗します。「:」"
                    "を補うか、コメントなら行頭に # か // を付けてください。")
                    .arg(i + 1)
                    .arg(shownInFinding(def_.extendSetting[i])));
        }
    }

    void checkTrucks()
    {
        const QString list = QStringLiteral("TruckList");
        // all_of is also true for an empty list, so no lines at all and nothing but blank lines
        // both give this finding. Blank lines then get findings of their own in the loop.
        if (std::all_of(trucks_.cbegin(), trucks_.cend(),
                        [](const QString& truck) { return truck.trimmed().isEmpty(); })) {
            add(list,
                QCoreApplication::translate("DefinitionChecks",
                                            "トラック一覧にトラックが1台もありません。実行しても何も書き出されません。"
                                            "トラックIDを1行に1つずつトラック一覧に書いてください。"));
        }
        QHash<QString, qsizetype> firstIndex;
        // Each line gets one finding at most: the first test that fails reports it and moves on,
        // so the order of the tests decides which cause is named.
        for (qsizetype i = 0; i < trucks_.size(); ++i) {
            const QString& truck = trucks_[i];
            const QString line = lineText(i, true);
            // Before the test for repeats, and without entering the hash, so two empty lines are
            // both reported as empty and not as the same truck.
            if (truck.isEmpty()) {
                add(list,
                    QCoreApplication::translate("DefinitionChecks",
                                                "%1が空です。フォルダ truck と accessory "
                                                "が隣り合い、ユニット名「%2」ではピリオドが続くため、ゲームは MOD "
                                                "を読み込めません。その空行を消してください。")
                        .arg(line, shownInFinding(unitName(def_, truck))));
                continue;
            }
            // The texts are compared exactly: "brand.model" and "brand.model " are not repeats,
            // and the second is reported for its space.
            if (const auto first = firstIndex.constFind(truck); first != firstIndex.cend()) {
                add(list,
                    QCoreApplication::translate(
                        "DefinitionChecks",
                        "%1「%2」は %3と同じです。同じファイルに2回書き出し、後の書き出しが先のファイルを"
                        "上書きします。どちらかの行を消してください。")
                        .arg(line, shownInFinding(truck), lineText(first.value(), false)));
                continue;
            }
            // Entered before the remaining tests, so a malformed truck that stands twice has its
            // form reported once and its second line reported as a repeat.
            firstIndex.insert(truck, i);
            // A line of nothing but spaces is not empty and ends up here, since trimming changes
            // it.
            if (truck != truck.trimmed()) {
                add(list,
                    QCoreApplication::translate("DefinitionChecks",
                                                "%1「%2」の前後に空白があります。空白もフォルダ名"
                                                "とユニット名に入り、ゲームはそのユニット名を読めません。空白を取り除い"
                                                "てください。")
                        .arg(line, shownInFinding(truck)));
                continue;
            }
            if (!pieceWindowsCannotName(truck).isEmpty()) {
                add(list,
                    QCoreApplication::translate("DefinitionChecks",
                                                "%1「%2」は Windows ではフォルダの名前にできません。%3"
                                                "Windows ではこのトラックのファイルを作れません。その行を直すか消して"
                                                "ください。")
                        .arg(line, shownInFinding(truck), windowsNamesRule()));
                continue;
            }
            // Asks the path rules about this truck before the test of its form, so a truck they
            // refuse is reported with their reason.
            if (const QString refusal = pathRefusal(truck); !refusal.isEmpty()) {
                add(list,
                    QCoreApplication::translate("DefinitionChecks",
                                                "%1「%2」で書き出しが止まります (%3)"
                                                "。それより前の行のファイルだけが書き出されます。その行を直すか消し"
                                                "てください。")
                        .arg(line, shownInFinding(truck), refusal));
                continue;
            }
            // The last test catches what can be written but not read as a unit name: "brand" has
            // no period, and in "Brand.model" the capital B is no token character.
            if (!isTruckIdentifier(truck)) {
                add(list,
                    QCoreApplication::translate(
                        "DefinitionChecks",
                        "%1「%2」はトラック識別子の形 (a～z・0～9・_ "
                        "の12文字以内の2語をピリオドでつないだ brand.model) ではありません。ゲームは"
                        "ユニット名「%3」を読めず、MOD 全体を読み込めません。その行を直すか消し"
                        "てください。")
                        .arg(line, shownInFinding(truck), shownInFinding(unitName(def_, truck))));
            }
        }
    }

    // Where the truck at index stands, as a finding names it: its own file
    // and line, or its line in the one list when the files are not known.
    // The first words of a finding, or (startsFinding false) a place named
    // later in one.
    QString lineText(qsizetype index, bool startsFinding) const
    {
        // The places are trusted only when there is one for every truck. checkRun's default is an
        // empty list, and then the index itself serves, counted from 1.
        if (lines_.size() != trucks_.size()) {
            return startsFinding
                ? QCoreApplication::translate("DefinitionChecks", "トラック一覧の %1 行目").arg(index + 1)
                : QCoreApplication::translate("DefinitionChecks", "%1 行目").arg(index + 1);
        }
        const TruckLine& at = lines_[index];
        // An entry without a file has no line to name, so it is described as one of the game's
        // trucks.
        if (at.file.isEmpty()) {
            // The last argument tells two uses of the same source text apart, so a translation can
            // word the start of a finding and the middle of one differently.
            return startsFinding ? QCoreApplication::translate("DefinitionChecks", "ゲームのトラック", "begins")
                                 : QCoreApplication::translate("DefinitionChecks", "ゲームのトラック", "within");
        }
        return startsFinding
            ? QCoreApplication::translate("DefinitionChecks", "%1 の %2 行目", "begins").arg(at.file).arg(at.line)
            : QCoreApplication::translate("DefinitionChecks", "%1 の %2 行目", "within").arg(at.file).arg(at.line);
    }

    // The writer's refusal of this truck's path, when the truck itself is
    // the cause: a base folder, type or name the path rules refuse stops the
    // run at its first truck, before anything is written.
    QString pathRefusal(const QString& truck) const
    {
        // The path is tried twice, with this truck and with the well-formed "brand.model". When
        // both are refused, the cause lies in the folder, the type or the name, and the truck is
        // not blamed; when only the first is, its refusal is returned.
        const QString refusal = definitionPathRefusal(def_, truck, rules_);
        if (refusal.isEmpty() || !definitionPathRefusal(def_, QStringLiteral("brand.model"), rules_).isEmpty())
            return {};
        return refusal;
    }

    // References, not copies: the definition and both lists must outlive the Checker. The
    // functions below use it within a single expression.
    const AccessoryDefinition& def_;
    const QStringList& trucks_;
    const QList<TruckLine>& lines_;
    // Taken once per Checker, so the icon check and both tries in pathRefusal go by the same
    // rules.
    const PathRules rules_ = PathRules::forThisSystem();
    QList<Finding> findings_;
};

} // namespace

QList<Finding> checkDefinition(const AccessoryDefinition& def, const QStringList& trucks, const QList<TruckLine>& lines)
{
    return Checker(def, trucks, lines).run();
}

QList<Finding> checkDefinitionValues(const AccessoryDefinition& def)
{
    const QStringList noTrucks;
    const QList<TruckLine> noLines;
    return Checker(def, noTrucks, noLines).values();
}

// The result keeps the order of trucks and names each one once, however often it stands in the
// list. The comparison is exact, so a truck with a space at its end counts as unknown to the game.
QStringList trucksWithoutType(const AccessoryDefinition& def, const QStringList& trucks,
                              const GameAccessoryTypes& gameTypes)
{
    QStringList without;
    // No truck has an empty type, so without this each truck the game knows would be listed.
    if (def.accType.isEmpty())
        return without;
    for (const QString& truck : trucks) {
        const auto types = gameTypes.constFind(truck);
        // A truck the game does not know may well be a mod's: nothing to say.
        if (types != gameTypes.cend() && !types->contains(def.accType) && !without.contains(truck))
            without.append(truck);
    }
    return without;
}

// One finding covers all the trucks concerned, with their number and names, instead of one per
// truck. No value is returned when there are none.
std::optional<Finding> checkTypeInGame(const AccessoryDefinition& def, const QStringList& trucks,
                                       const GameAccessoryTypes& gameTypes)
{
    const QStringList without = trucksWithoutType(def, trucks, gameTypes);
    if (without.isEmpty())
        return std::nullopt;
    const QString text = QCoreApplication::translate(
        "DefinitionChecks",
        "アクセ種類 (AccType) の「%1」のフォルダが、ゲームの次のトラックにありません (%2 台): %3。そのトラックにはこの"
        "種類の取り付け位置がなく、アクセサリはおそらく表示されません。種類を確かめるか、「種類のあるトラックだけ」"
        "(コマンドラインでは --only-with-type) で書き出してください。前の実行がそのトラックに書き出したファイルは、"
        "削除するかどうか尋ねます。");
    // The arg overload for several texts takes strings alone, hence the number is turned into one.
    // All three go in at once, so a "%2" in the type is not replaced by the count.
    return Finding{
        QStringLiteral("AccType"),
        text.arg(shownInFinding(def.accType), QString::number(without.size()), without.join(QStringLiteral(", ")))};
}
