// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The fixtures the trinketeer-cli tests share: the values of the two fixture
// projects, a workspace around one, and the expected output lines.

#include "CliRunner.h"

#include "definition/AccessoryDefinition.h"
#include "definition/DefinitionChecks.h"
#include "definition/DefinitionPaths.h"
#include "support/FullDefinition.h"
#include "support/TestFiles.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <initializer_list>

inline const QByteArray ThreeTrucks = "daf.xf\r\nman.tgx\r\nvolvo.fh16\r\n";
inline const QStringList ThreeTruckIds{QStringLiteral("daf.xf"), QStringLiteral("man.tgx"),
                                       QStringLiteral("volvo.fh16")};
inline const QByteArray OldBytes = "old definition\r\n";

// What the revision-2 fixture holds: every value set, some to what the
// checks find (a double quote in the name, an include file without its
// leading '/').
inline AccessoryDefinition revision2Values(const QString& base)
{
    AccessoryDefinition def = fullDefinition(base);
    def.accType = QStringLiteral("flag_l");
    def.menuName = QStringLiteral("アヒル 100% \"big\"");
    def.menuPrice = 1250;
    def.menuUnlock = 7;
    def.extendSetting = {QStringLiteral("data_ux: 1"), QString()};
    def.includeFile = QStringLiteral("duck_extra.sui");
    return def;
}

// What the revision-1 fixture holds; the fields it has no line for keep the
// window's defaults.
inline AccessoryDefinition revision1Values(const QString& base)
{
    AccessoryDefinition def;
    def.rootFolder = base;
    def.accType = QStringLiteral("toyhang");
    def.accName = QStringLiteral("old_acc");
    def.menuName = QStringLiteral("Old flag");
    def.menuPrice = 800;
    def.menuUnlock = 3;
    def.menuIcon = QStringLiteral("flag_icon");
    def.menuAftermarket = false;
    def.menuModel = QStringLiteral("/model/flag/flag.pmd");
    return def;
}

// A temporary folder with a project from a fixture and a truck list file.
struct Workspace {
    TempFolder temp;
    QString base = temp.file(QStringLiteral("base"));
    QString project = temp.file(QStringLiteral("duck.trnprj"));
    QString trucks = temp.file(QStringLiteral("trucks.txt"));

    explicit Workspace(const QString& fixture = QStringLiteral("revision2.trnprj"),
                       const QByteArray& truckList = ThreeTrucks)
    {
        writeProject(fixture, base, project);
        writeBytes(trucks, truckList);
    }

    AccessoryDefinition values() const { return revision2Values(base); }
    QString fileOf(const QString& truck) const { return definitionFilePath(values(), truck); }
};

inline QByteArray lines(std::initializer_list<QString> texts)
{
    QByteArray bytes;
    for (const QString& text : texts)
        bytes += text.toUtf8() + '\n';
    return bytes;
}

inline QString wrote(const QString& path)
{
    return QStringLiteral("wrote ") + path;
}

// The trucks of one list file (the workspace's trucks.txt), each on its own
// line of it, as the findings name them.
inline QList<TruckLine> linesOf(qsizetype count, const QString& file = QStringLiteral("trucks.txt"))
{
    QList<TruckLine> lines;
    for (qsizetype i = 0; i < count; ++i)
        lines.append(TruckLine{file, i + 1});
    return lines;
}

// What generate prints on standard error, before it writes, for what the
// checks find in these values and this list (the workspace's trucks.txt).
inline QByteArray warningMessages(const AccessoryDefinition& def, const QStringList& trucks)
{
    QByteArray bytes;
    for (const Finding& finding : checkDefinition(def, trucks, linesOf(trucks.size())))
        bytes += messageLine(QStringLiteral("warning: ") + finding.text);
    return bytes;
}
