// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A copy of trinketeer-cli in a folder of its own, with both games' lists:
// its settings file (Trinketeer.ini) is the test's, beside the copy.

#include "CliRunner.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

struct ProgramCopy {
    explicit ProgramCopy(const TempFolder& temp)
        : bin(temp.file(QStringLiteral("bin")))
    {
        QDir().mkpath(bin);
        launch.program = bin + QStringLiteral("/") + QFileInfo(QStringLiteral(TRINKETEER_CLI)).fileName();
        QFile::copy(QStringLiteral(TRINKETEER_CLI), launch.program);
        writeBytes(bin + QStringLiteral("/Trucks.txt"), "daf.xf\r\n");
        writeBytes(bin + QStringLiteral("/UserTrucks.txt"), "my.ets2\r\n");
        writeBytes(bin + QStringLiteral("/TrucksATS.txt"), "kenworth.w900\r\npeterbilt.389\r\n");
        writeBytes(bin + QStringLiteral("/UserTrucksATS.txt"), "my.ats\r\npeterbilt.579\r\n");
    }
    // Trinketeer.ini beside the copy.
    void saveSettings(const QByteArray& bytes) const { writeBytes(bin + QStringLiteral("/Trinketeer.ini"), bytes); }

    QString bin;
    CliLaunch launch;
};
