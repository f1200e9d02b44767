// SPDX-License-Identifier: GPL-3.0-or-later
#include "mod/ImportReport.h"

#include <QCoreApplication>

// Turns an import's report into translated lines, in two parts that can be had singly or joined: a
// summary of what was read, then the notes. Each note becomes one line made of its file, a
// sentence chosen by its kind and, where the sentence has a place for it, its detail. The
// functions only read the report, so it must be filled in before they are called. Neither part is
// ever empty: the summary has fixed lines, and the notes say so when there are none.
QString importNoteText(const ImportNote& note)
{
    QString text;
    // Each kind has its own case and there is no default, so a new kind needs one here; without it
    // the line would hold the file name and no sentence.
    switch (note.kind) {
    case ImportNoteKind::HookupFile:
        text = QCoreApplication::translate("ImportReport", "フックアップのファイルは読み込みませんでした");
        break;
    case ImportNoteKind::OtherUnitKind:
        text = QCoreApplication::translate("ImportReport", "アクセサリ以外のユニット「%1」は読み込みませんでした");
        break;
    case ImportNoteKind::TwoAccessoryUnits:
        text = QCoreApplication::translate(
            "ImportReport", "アクセサリのユニットが2つ以上あるため、ファイルを読み込みませんでした (%1)");
        break;
    case ImportNoteKind::NoAccessoryUnit:
        text = QCoreApplication::translate("ImportReport",
                                           "アクセサリのユニットがないため、ファイルを読み込みませんでした");
        break;
    case ImportNoteKind::NotSiiText:
        text = QCoreApplication::translate("ImportReport", "SII テキストではないため、読み飛ばしました");
        break;
    case ImportNoteKind::OtherFileName:
        text = QCoreApplication::translate("ImportReport",
                                           "名前が .sii で終わらないため、定義ファイルとして読み込みませんでした");
        break;
    case ImportNoteKind::UnitNameKept:
        text = QCoreApplication::translate(
            "ImportReport",
            "ユニット名「%1」はトラックのフォルダと合わないため、そのトラックのユニット名として残しました");
        break;
    case ImportNoteKind::RepeatedKey:
        text = QCoreApplication::translate("ImportReport",
                                           "キー「%1」が2回以上あるため、2つめからは追加行として残しました");
        break;
    case ImportNoteKind::UnreadableValue:
        text = QCoreApplication::translate("ImportReport", "値を読めないため、追加行として残しました: %1");
        break;
    case ImportNoteKind::UnreadableLine:
        text = QCoreApplication::translate("ImportReport", "読めない行を読み込みませんでした: %1");
        break;
    case ImportNoteKind::SubUnitKeyLost:
        text = QCoreApplication::translate("ImportReport", "サブユニットのキーを読み込みませんでした: %1");
        break;
    case ImportNoteKind::OrderChanged:
        text = QCoreApplication::translate("ImportReport", "「%1」の位置はこのプログラムの順序で書かれます");
        break;
    case ImportNoteKind::IncludeLost:
        text = QCoreApplication::translate("ImportReport", "2つめの @include を読み込みませんでした: %1");
        break;
    case ImportNoteKind::SubUnitAdded:
        text = QCoreApplication::translate("ImportReport",
                                           "サブユニット「%1」がないため、実行はキーのないサブユニットを書きます");
        break;
    case ImportNoteKind::NameMixed:
        text = QCoreApplication::translate(
            "ImportReport",
            "名前がトラックによって MOD "
            "のキーと文字列に分かれているため、どのトラックの名前も書かれたままの文字列として読み込みました");
        break;
    }
    // Some sentences have no place for the detail, and QString::arg prints a warning when it finds
    // no marker. The file name is put in front afterwards, so a "%1" in it is not replaced.
    return note.file + QStringLiteral(": ") + (text.contains(QLatin1String("%1")) ? text.arg(note.detail) : text);
}

// The summary comes first, then the notes with their heading.
QStringList importReportLines(const ImportReport& report)
{
    return importSummaryLines(report) + importNoteLines(report);
}

// The lines about unpacked files, unlisted trucks and comments appear only when there is something
// to tell; the others are there even when their count is 0.
QStringList importSummaryLines(const ImportReport& report)
{
    QStringList lines;
    lines.append(QCoreApplication::translate("ImportReport", "読み込んだ MOD: %1").arg(report.source));
    lines.append(QCoreApplication::translate("ImportReport", "ベースパス: %1").arg(report.baseFolder));
    if (report.unpackedFiles > 0)
        lines.append(QCoreApplication::translate("ImportReport", "展開したファイル: %1").arg(report.unpackedFiles));
    // Both sentences hold the same %1, so one arg() serves either choice.
    lines.append((report.gameGuessed
                      ? QCoreApplication::translate("ImportReport", "ゲーム: %1 (トラックのフォルダから判断)")
                      : QCoreApplication::translate("ImportReport", "ゲーム: %1"))
                     .arg(gameShortName(report.game)));
    // Each arg() fills the lowest marker still left, so the order of the calls matters: 3
    // accessories in 12 files fill %1 with 3, then %2 with 12.
    lines.append(QCoreApplication::translate("ImportReport", "アクセサリ: %1 (定義ファイル %2)")
                     .arg(report.accessories)
                     .arg(report.definitionFiles));
    // The joined names go in last, when no marker remains to be filled by a later call.
    lines.append(QCoreApplication::translate("ImportReport", "トラック: %1 (%2)")
                     .arg(report.trucks.size())
                     .arg(report.trucks.join(QStringLiteral(", "))));
    if (!report.unlistedTrucks.isEmpty())
        lines.append(QCoreApplication::translate("ImportReport",
                                                 "トラック一覧にないトラック: %1 (一覧に加えるまで、実行は"
                                                 "これらのトラックのファイルを書きません)")
                         .arg(report.unlistedTrucks.join(QStringLiteral(", "))));
    lines.append(QCoreApplication::translate("ImportReport", "トラックごとの値: %1").arg(report.truckValues));
    if (report.comments > 0)
        lines.append(QCoreApplication::translate("ImportReport", "取り除いたコメント: %1").arg(report.comments));
    // One line per key, and none when no name was taken from the locale files.
    for (const QString& key : report.localeKeys)
        lines.append(
            QCoreApplication::translate("ImportReport", "名前「%1」は MOD の言語ファイルのまま残します").arg(key));
    lines.append(report.manifest ? QCoreApplication::translate(
                     "ImportReport", "manifest.sii: MOD情報を読み込み、ファイルは MOD 作者のものとして残します")
                                 : QCoreApplication::translate("ImportReport", "manifest.sii: ありません"));
    return lines;
}

// With notes there is a heading with their number and then one indented line for each; without
// notes a single line says that there are none.
QStringList importNoteLines(const ImportReport& report)
{
    QStringList lines;
    if (report.notes.isEmpty()) {
        lines.append(QCoreApplication::translate("ImportReport", "読み込まなかったもの: ありません"));
    } else {
        lines.append(QCoreApplication::translate("ImportReport", "読み込まなかったもの・変えたもの: %1")
                         .arg(report.notes.size()));
        for (const ImportNote& note : report.notes)
            lines.append(QStringLiteral("  ") + importNoteText(note));
    }
    return lines;
}
