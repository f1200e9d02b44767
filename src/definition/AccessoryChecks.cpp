// SPDX-License-Identifier: GPL-3.0-or-later
#include "definition/AccessoryChecks.h"

#include "base/SafeFile.h"
#include "definition/Accessory.h"
#include "definition/DefinitionChecks.h"
#include "definition/DefinitionPaths.h"
#include "definition/RunFiles.h"
#include "definition/SiiText.h"
#include "definition/UnitKinds.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <optional>

namespace {

QString named(const QString& field)
{
    return QStringLiteral("%1 (%2)").arg(fieldLabel(field), field);
}

// Gathers the findings on one definition that depend on its unit kind. It keeps a reference, so
// the definition must outlive the checker, and run() appends to findings_, so a second call on the
// same checker would return the findings twice.
class KindChecker {
public:
    explicit KindChecker(const AccessoryDefinition& def)
        : def_(def)
        , kind_(unitKindName(def.kind))
    {
    }

    QList<Finding> run()
    {
        const bool ui = def_.kind == UnitKind::InteriorUi;
        const std::pair<QString, QString> uiValues[] = {
            {QStringLiteral("UiPath"), def_.uiPath},
            {QStringLiteral("UiDrawableTexturePath"), def_.uiDrawableTexturePath},
            {QStringLiteral("UiDrawableSize"), def_.uiDrawableSize},
        };
        // For an InteriorUi unit all three values must be filled and well formed. For another kind
        // an empty value is right, and a filled one is reported because it would not be written.
        for (const auto& [field, value] : uiValues) {
            if (ui)
                required(field, value, field == u"UiDrawableSize" ? ValueForm::Pair : ValueForm::String);
            else if (!value.isEmpty())
                otherKind(field);
        }
        if (def_.kind == UnitKind::Patch) {
            required(QStringLiteral("ExteriorModel"), def_.exteriorModel, ValueForm::String);
            required(QStringLiteral("Coll"), def_.coll, ValueForm::String);
            // Zero counts as not set, so a patch is reported just for another number.
            if (def_.menuUnlock != 0)
                otherKind(QStringLiteral("MenuUnlock"));
        }
        if (def_.hangingToy && (ui || def_.kind == UnitKind::Patch))
            otherKind(QStringLiteral("HangingToy"));
        // form() lets an empty value pass, which leaves Look and Variant optional for each kind.
        form(QStringLiteral("Look"), def_.look, ValueForm::Token);
        form(QStringLiteral("Variant"), def_.variant, ValueForm::Token);
        checkPhysics();
        return findings_;
    }

private:
    void checkPhysics()
    {
        // Null when the definition has no sub-unit. The loop at the end then reports each filled
        // physics value as foreign to the kind.
        const SubUnit* sub = subUnitOf(def_);
        if (sub) {
            // Keys left empty are one finding, not one each: a mod that
            // writes only a few of them would otherwise bury every other.
            QStringList empty;
            for (const SubUnitKey& key : sub->keys) {
                const QString value = def_.physics.value(key.key);
                if (value.isEmpty())
                    empty.append(key.key);
                else
                    form(QStringLiteral("Physics.") + key.key, value, key.form);
            }
            // A single empty key takes the ordinary wording of required(). The value passed is
            // empty, so required() returns before it looks at the form, and the String given here
            // has no effect. With two or more, one finding is filed under the first key and lists
            // them all: empty keys a and b give a count of 2 and the text "a, b".
            if (empty.size() == 1)
                required(QStringLiteral("Physics.") + empty.first(), {}, ValueForm::String);
            else if (!empty.isEmpty())
                add(QStringLiteral("Physics.") + empty.first(),
                    QCoreApplication::translate("AccessoryChecks",
                                                "%1 の %n 個のキーが空です: %2。どれも %1 に欠かせないキーで、"
                                                "ないとゲームはこのアクセサリを正しく読めません。値を入れてください。",
                                                nullptr, int(empty.size()))
                        .arg(sub->className, empty.join(QStringLiteral(", "))));
        }
        // Goes through the stored values instead of the sub-unit's keys, which finds values that
        // belong to some other sub-unit. Empty ones are passed over.
        for (auto value = def_.physics.cbegin(); value != def_.physics.cend(); ++value) {
            const bool ofSub = sub && std::any_of(sub->keys.cbegin(), sub->keys.cend(), [&](const SubUnitKey& key) {
                                   return key.key == value.key();
                               });
            if (!ofSub && !value.value().isEmpty())
                otherKind(QStringLiteral("Physics.") + value.key());
        }
    }

    void add(const QString& field, const QString& text) { findings_.append(Finding{field, text}); }

    // Adds at most one finding for this value: an empty value is reported as missing and is not
    // tested for its form as well.
    void required(const QString& field, const QString& value, ValueForm valueForm)
    {
        if (value.isEmpty()) {
            add(field,
                QCoreApplication::translate("AccessoryChecks",
                                            "%1 が空です。ユニットの種類 %2 には欠かせないキーで、"
                                            "ないとゲームはこのアクセサリを正しく読めません。値を入れてください。")
                    .arg(named(field), kind_));
            return;
        }
        form(field, value, valueForm);
    }

    // Accepts an empty value, so a field that must be filled has to go through required() instead.
    void form(const QString& field, const QString& value, ValueForm valueForm)
    {
        if (value.isEmpty() || hasValueForm(value, valueForm))
            return;
        add(field,
            QCoreApplication::translate("AccessoryChecks",
                                        "%1 の「%2」は %3 の形ではありません。ゲームはこの定義を読めません。"
                                        "形を直してください。")
                .arg(named(field), shownInFinding(value), valueFormText(valueForm)));
    }

    void otherKind(const QString& field)
    {
        add(field,
            QCoreApplication::translate("AccessoryChecks",
                                        "%1 はユニットの種類 %2 にはないキーのため、書き出されません。"
                                        "種類を確かめるか、値を消してください。")
                .arg(named(field), kind_));
    }

    const AccessoryDefinition& def_;
    const QString kind_;
    QList<Finding> findings_;
};

// Where a unit name or a file comes from: the accessory and the truck.
QString origin(const PlannedAccessory& accessory, const QString& truck)
{
    return QStringLiteral("%1 (%2)").arg(accessory.label, truck);
}

// One path counts as the same picture without being read, even if the file is unreadable. Two
// different paths are the same picture when both can be read and hold equal bytes; if either
// cannot be read, they count as different.
bool samePicture(const QString& a, const QString& b)
{
    if (QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath())
        return true;
    const std::optional<QByteArray> first = readWholeFileIfReadable(a);
    return first && first == readWholeFileIfReadable(b);
}

// An icon that two accessories make from pictures of their own is one set of
// files: the later run's replaces the earlier's, and both show its picture.
QList<Finding> checkSharedIcons(const QList<PlannedAccessory>& plan)
{
    QHash<QString, qsizetype> makers; // icon name -> the first accessory making it
    QList<Finding> findings;
    for (qsizetype i = 0; i < plan.size(); ++i) {
        const AccessoryDefinition& values = plan[i].values;
        if (!makesIcon(values))
            continue;
        // Each later accessory is compared with the first maker of the icon, not with those in
        // between. If accessories 0, 1 and 2 make one icon from pictures A, B and B, the findings
        // are for 0 with 1 and 0 with 2, and none is for 1 with 2.
        const auto first = makers.constFind(values.menuIcon);
        if (first == makers.cend()) {
            makers.insert(values.menuIcon, i);
            continue;
        }
        const AccessoryDefinition& earlier = plan[*first].values;
        if (samePicture(earlier.iconPicture, values.iconPicture))
            continue;
        findings.append(Finding{
            QStringLiteral("MenuIcon"),
            QCoreApplication::translate("AccessoryChecks",
                                        "%1 と %2 はどちらもアイコン「%3」を別々の画像 (%4、%5) から書き出し、"
                                        "後のものが先のものを上書きします。どちらのアクセサリにも後の画像が"
                                        "表示されます。アイコン名か画像を変えてください。")
                .arg(plan[*first].label, plan[i].label, shownInFinding(values.menuIcon),
                     QDir::toNativeSeparators(earlier.iconPicture), QDir::toNativeSeparators(values.iconPicture))});
    }
    return findings;
}

} // namespace

QList<Finding> checkKindValues(const AccessoryDefinition& def)
{
    return KindChecker(def).run();
}

// Puts each resolved truck definition of the plan into two tables, one of unit names and one of
// files, and reports a name that is already there. Shared icons belong to the accessories and not
// to their trucks, so they are checked once, ahead of the loop.
QList<Finding> checkSharedNames(const QList<PlannedAccessory>& plan)
{
    struct Seen {
        qsizetype accessory;
        QString truck;
    };
    QHash<QString, Seen> units;
    QHash<QString, Seen> files;
    // One finding per pair of accessories and what they share, not one per truck.
    QSet<QString> told;
    QList<Finding> findings;
    // The first holder of a name stays in the table, so a third accessory with the same name is
    // reported against the first one too.
    auto share = [&](QHash<QString, Seen>& seen, const QString& what, qsizetype index, const QString& truck,
                     const QString& kind) {
        // Windows makes one file of two names that differ in case alone, and
        // a mod is built to be played there too.
        const QString key = kind == u"file" ? what.toLower() : what;
        const auto first = seen.constFind(key);
        if (first == seen.cend()) {
            seen.insert(key, Seen{index, truck});
            return;
        }
        // The key leaves out the truck and the name. Accessories 0 and 2 that clash in unit names
        // on five trucks give "unit|0|2" each time, so one finding is made, with the name and
        // trucks of the first clash.
        const QString pair = QStringLiteral("%1|%2|%3").arg(kind).arg(first->accessory).arg(index);
        if (told.contains(pair))
            return;
        told.insert(pair);
        const QString a = origin(plan[first->accessory], first->truck);
        const QString b = origin(plan[index], truck);
        const QString text = kind == u"unit"
            ? QCoreApplication::translate("AccessoryChecks",
                                          "ユニット名「%1」が %2 と %3 の両方にあります。ユニット名が重なると、"
                                          "ゲームは MOD 全体を読み込めません。トークンか種類を変えてください。")
            : QCoreApplication::translate("AccessoryChecks",
                                          "%2 と %3 は同じファイル「%1」に書き出され、後のものが先のものを"
                                          "上書きします。ファイル名か種類を変えてください。");
        // The finding is filed under the field that the user can change to end the clash. The
        // three texts are filled in by one arg() call, so a "%1" inside a name or label is not
        // taken for a placeholder.
        findings.append(Finding{kind == u"unit" ? QStringLiteral("Token") : QStringLiteral("AccName"),
                                text.arg(shownInFinding(what), a, b)});
    };
    findings += checkSharedIcons(plan);
    for (qsizetype i = 0; i < plan.size(); ++i) {
        for (const TruckDefinition& truck : plan[i].trucks) {
            share(units, unitName(truck.definition, truck.truck), i, truck.truck, QStringLiteral("unit"));
            // The same slot and file name on a truck is the same file.
            const AccessoryDefinition& def = truck.definition;
            // The truck is part of the path, so accessories with equal slots and file names do not
            // clash when they go on different trucks.
            share(files,
                  QStringLiteral("def/vehicle/truck/%1/accessory/%2/%3.sii").arg(truck.truck, def.accType, def.accName),
                  i, truck.truck, QStringLiteral("file"));
        }
    }
    return findings;
}

namespace {

// Just the text gets the prefix; the field is kept, so the finding still belongs to the same
// value.
Finding namedFor(const Finding& finding, const QString& whose)
{
    return Finding{finding.field, whose + QStringLiteral(": ") + finding.text};
}

// With translations every truck's definition names the name's key, and the
// locale files hold the accessory's own names: a name set for a truck would
// be written nowhere.
std::optional<Finding> unseenTruckNames(const PlannedAccessory& accessory)
{
    // Without translations there is nothing to report here.
    if (accessory.values.localizedNames.isEmpty())
        return std::nullopt;
    QStringList trucks;
    QString name;
    for (const TruckDefinition& truck : accessory.trucks) {
        if (truck.definition.menuName == accessory.values.menuName)
            continue;
        trucks.append(truck.truck);
        // The finding lists all trucks whose name differs but quotes one name, that of the first
        // such truck.
        if (name.isEmpty())
            name = truck.definition.menuName;
    }
    if (trucks.isEmpty())
        return std::nullopt;
    return Finding{QStringLiteral("MenuName"),
                   QCoreApplication::translate("AccessoryChecks",
                                               "%1 (%2): トラックごとの %3 の「%4」は使われません。名前に翻訳が"
                                               "あるため、どのトラックの定義も翻訳のキーを名指し、アクセサリの名前"
                                               "が表示されます。トラックごとの値を戻すか、翻訳を外してください。")
                       .arg(accessory.label, trucks.join(QStringLiteral(", ")), named(QStringLiteral("MenuName")),
                            shownInFinding(name))};
}

} // namespace

// The findings come in a fixed order: those on the truck list, then for each accessory its own
// values, what its trucks' values add and its unused truck names, and last the clashes between
// accessories.
QList<Finding> checkRun(const QList<PlannedAccessory>& plan, const QStringList& runTrucks,
                        const QList<TruckLine>& lines)
{
    // Must come before the calls to plan.first() below, which need an entry.
    if (plan.isEmpty())
        return {};
    const bool several = plan.size() > 1;
    // True when some truck's resolved definition is not equal to its accessory's values. A truck
    // value that equals the accessory's own does not count.
    const bool differs = std::any_of(plan.cbegin(), plan.cend(), [](const PlannedAccessory& accessory) {
        return std::any_of(accessory.trucks.cbegin(), accessory.trucks.cend(),
                           [&](const TruckDefinition& truck) { return truck.definition != accessory.values; });
    });
    // Covers the truck list and the first accessory's values together. For a single accessory
    // whose trucks all share its values, this is the whole answer.
    QList<Finding> all = checkDefinition(plan.first().values, runTrucks, lines);
    if (!several && !differs)
        return all;
    // The truck list's findings once; each accessory's values after them.
    const QList<Finding> firstValues = checkDefinitionValues(plan.first().values);
    QList<Finding> findings;
    // Takes the first accessory's value findings out again, because the loop below adds them with
    // the label where one is needed. This relies on checkDefinition() and checkDefinitionValues()
    // giving equal findings for the same problem.
    for (const Finding& finding : all) {
        if (!firstValues.contains(finding))
            findings.append(finding);
    }
    for (const PlannedAccessory& accessory : plan) {
        const QList<Finding> own = checkDefinitionValues(accessory.values);
        for (const Finding& finding : own)
            findings.append(several ? namedFor(finding, accessory.label) : finding);
        // A truck's own values: what they add, once with every truck it is found on.
        QList<Finding> added;
        // Runs parallel to added: addedOn[i] holds the trucks on which added[i] was found, so both
        // lists must grow together. If trucks A and B give finding F and truck C gives G, added is
        // F, G and addedOn is (A, B), (C), which ends as "label (A, B): F" and "label (C): G".
        QList<QStringList> addedOn;
        for (const TruckDefinition& truck : accessory.trucks) {
            // An equal definition could add nothing to the accessory's own findings.
            if (truck.definition == accessory.values)
                continue;
            for (const Finding& finding : checkDefinitionValues(truck.definition)) {
                // A problem that the accessory's own values have as well was reported above and is
                // not repeated for the truck.
                if (own.contains(finding))
                    continue;
                const qsizetype at = added.indexOf(finding);
                if (at >= 0) {
                    // Keeps a truck from being listed twice when its definition yields the same
                    // finding more than once.
                    if (!addedOn[at].contains(truck.truck))
                        addedOn[at].append(truck.truck);
                } else {
                    added.append(finding);
                    addedOn.append(QStringList{truck.truck});
                }
            }
        }
        // The label and trucks are named even when the plan has one accessory, since the finding
        // does not hold for the accessory's own values.
        for (qsizetype i = 0; i < added.size(); ++i)
            findings.append(namedFor(
                added[i], QStringLiteral("%1 (%2)").arg(accessory.label, addedOn[i].join(QStringLiteral(", ")))));
        if (const std::optional<Finding> unseen = unseenTruckNames(accessory))
            findings.append(*unseen);
    }
    return findings + checkSharedNames(plan);
}
