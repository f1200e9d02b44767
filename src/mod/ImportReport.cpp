// SPDX-License-Identifier: GPL-3.0-or-later
#include "mod/ImportReport.h"

#include <QCoreApplication>

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("ImportReport", text);
}

} // namespace

QString importNoteText(const ImportNote& note)
{
    QString text;
    switch (note.kind) {
    case ImportNoteKind::HookupFile:
        text = tr("フックアップのファイルは読み込みませんでした");
        break;
    case ImportNoteKind::OtherUnitKind:
        text = tr("アクセサリ以外のユニット「%1」は読み込みませんでした");
        break;
    case ImportNoteKind::TwoAccessoryUnits:
        text = tr("アクセサリのユニットが2つ以上あるため、ファイルを読み込みませんでした (%1)");
        break;
    case ImportNoteKind::NoAccessoryUnit:
        text = tr("アクセサリのユニットがないため、ファイルを読み込みませんでした");
        break;
    case ImportNoteKind::NotSiiText:
        text = tr("SII テキストではないため、読み飛ばしました");
        break;
    case ImportNoteKind::UnitNameKept:
        text = tr("ユニット名「%1」はトラックのフォルダと合わないため、そのトラックのユニット名として残しました");
        break;
    case ImportNoteKind::RepeatedKey:
        text = tr("キー「%1」が2回以上あるため、2つめからは追加行として残しました");
        break;
    case ImportNoteKind::UnreadableValue:
        text = tr("値を読めないため、追加行として残しました: %1");
        break;
    case ImportNoteKind::UnreadableLine:
        text = tr("読めない行を読み込みませんでした: %1");
        break;
    case ImportNoteKind::SubUnitKeyLost:
        text = tr("サブユニットのキーを読み込みませんでした: %1");
        break;
    case ImportNoteKind::OrderChanged:
        text = tr("「%1」の位置はこのプログラムの順序で書かれます");
        break;
    case ImportNoteKind::IncludeLost:
        text = tr("2つめの @include を読み込みませんでした: %1");
        break;
    case ImportNoteKind::NameMixed:
        text = tr("名前がトラックによってキーと文字列に分かれているため、キーのないトラックの名前は「%1」になります");
        break;
    }
    return note.file + QStringLiteral(": ") + (text.contains(QLatin1String("%1")) ? text.arg(note.detail) : text);
}

QStringList importReportLines(const ImportReport& report)
{
    QStringList lines;
    lines.append(tr("読み込んだ MOD: %1").arg(report.source));
    lines.append(tr("ベースフォルダ: %1").arg(report.baseFolder));
    if (report.unpackedFiles > 0)
        lines.append(tr("展開したファイル: %1").arg(report.unpackedFiles));
    lines.append((report.gameGuessed ? tr("ゲーム: %1 (トラックのフォルダから判断)") : tr("ゲーム: %1"))
                     .arg(gameShortName(report.game)));
    lines.append(tr("アクセサリ: %1 (定義ファイル %2)").arg(report.accessories).arg(report.definitionFiles));
    lines.append(tr("トラック: %1 (%2)").arg(report.trucks.size()).arg(report.trucks.join(QStringLiteral(", "))));
    lines.append(tr("トラックごとの値: %1").arg(report.truckValues));
    if (report.comments > 0)
        lines.append(tr("取り除いたコメント: %1").arg(report.comments));
    for (const QString& key : report.localeKeys)
        lines.append(tr("名前「%1」は MOD の言語ファイルのまま残します").arg(key));
    lines.append(report.manifest ? tr("manifest.sii: MOD の詳細を読み込み、ファイルは MOD 作者のものとして残します")
                                 : tr("manifest.sii: ありません"));
    if (report.notes.isEmpty()) {
        lines.append(tr("読み込まなかったもの: ありません"));
    } else {
        lines.append(tr("読み込まなかったもの・変えたもの: %1").arg(report.notes.size()));
        for (const ImportNote& note : report.notes)
            lines.append(QStringLiteral("  ") + importNoteText(note));
    }
    return lines;
}
