// SPDX-License-Identifier: GPL-3.0-or-later
#include "definition/IconChecks.h"

#include "base/TrinketeerError.h"
#include "definition/DefinitionChecks.h"
#include "definition/IconPicture.h"
#include "definition/RunFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

// The run makes the icon's files from the picture, so the .mat need not be
// there yet: the picture must be readable and the files makeable.
QList<Finding> checkPicture(const AccessoryDefinition& def, const QString& field, const QString& named,
                            const PathRules& rules)
{
    QList<Finding> findings;
    // A picture that cannot be read becomes a finding instead of ending the checks, so the path
    // check below still runs and both problems can be listed together.
    try {
        readPicture(def.iconPicture);
    } catch (const TrinketeerError& error) {
        // Filed under the picture's own field, not under the icon name passed in as field.
        findings.append({IconPictureField.toString(),
                         QCoreApplication::translate("DefinitionChecks",
                                                     "icon の画像: %1 実行してもアイコンのファイル (.mat・.tobj・.dds) "
                                                     "は書き出されません。画像を選び直すか、外してください。")
                             .arg(error.message())});
    }
    // Without a base folder there are no target paths to judge, so only the picture's finding, if
    // there is one, goes back.
    if (def.rootFolder.isEmpty())
        return findings;
    if (const QString refusal = iconPathRefusal(def, rules); !refusal.isEmpty())
        findings.append(
            {field,
             QCoreApplication::translate("DefinitionChecks",
                                         "%1 の「%2」ではアイコンのファイルを書き出せません (%3)。実行は何も"
                                         "書き出さずに止まります。アイコン名を直してください。")
                 .arg(named, shownInFinding(def.menuIcon), refusal)});
    return findings;
}

} // namespace

// The cases go from most to least decisive: an empty name ends the check at once, a picture
// replaces the search for a .mat, and only an icon without a picture is looked up on disk.
QList<Finding> checkIconField(const AccessoryDefinition& def, const QString& field, const QString& named,
                              const PathRules& rules)
{
    if (def.menuIcon.isEmpty()) {
        return {{field,
                 QCoreApplication::translate("DefinitionChecks",
                                             "%1 が空です。メニューにアイコンが表示されません。「...」"
                                             "ボタンでアイコンの mat ファイルを選んでください。")
                     .arg(named)}};
    }
    if (!def.iconPicture.isEmpty())
        return checkPicture(def, field, named, rules);
    if (def.rootFolder.isEmpty())
        return {};
    // The name is appended as it stands, so "hooks/red" is looked for as hooks/red.mat below the
    // material folder.
    const QString local = iconMaterialFolder(def.rootFolder) + u'/' + def.menuIcon + QStringLiteral(".mat");
    // isFile is false for a folder of that name too, so such a folder still counts as a missing
    // icon.
    if (QFileInfo(local).isFile())
        return {};
    // One arg call fills all three places in a single pass, so a "%1" inside the icon name is not
    // taken for a placeholder.
    return {{field,
             QCoreApplication::translate(
                 "DefinitionChecks",
                 "%1 の「%2」のアイコン %3 がありません。メニューにアイコンが表示されません。「...」"
                 "ボタンでアイコンを選び直すか、mat ファイルをそこに置いてください。")
                 .arg(named, shownInFinding(def.menuIcon), QDir::toNativeSeparators(local))}};
}
