// SPDX-License-Identifier: GPL-3.0-or-later
// trinketeer PROJECT.trnprj: the program started as a desktop or Explorer
// starts it with a file, run as a process (the probe is main() with its boxes
// recorded), so that the path takes the way a real one takes: the command
// line, Qt's reading of it, and the start.
#include "storage/ProjectFile.h"
#include "support/CaseNames.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

struct ProbeRun {
    QString projectPath;
    QString menuName;
    QStringList boxes;
};

ProbeRun runProbe(const QString& argument, const QString& programFolder, const QString& workingDirectory)
{
    QProcess process;
    process.setProgram(QStringLiteral(TRINKETEER_START_PROBE));
    process.setArguments({argument});
    process.setWorkingDirectory(workingDirectory);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TRINKETEER_PROBE_FOLDER"), programFolder);
    process.setProcessEnvironment(environment);
    process.start();
    if (!process.waitForFinished(120'000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        throw std::runtime_error("the start probe failed: " + process.readAllStandardError().toStdString());
    // Windows' text mode ends its lines in CR LF.
    const QStringList lines = QString::fromUtf8(process.readAllStandardOutput().replace("\r\n", "\n")).split(u'\n');
    if (lines.size() < 3)
        throw std::runtime_error("the start probe printed too little");
    return {lines[0], lines[1], lines.mid(2, lines.size() - 3)};
}

struct CommandLineCase {
    const char* label;
    // The argument the program gets, made from the project's full path, and
    // the folder it is started in (relative to the temporary folder).
    std::function<QString(const QString& project)> argument;
    const char* workingDirectory;
};

void PrintTo(const CommandLineCase& c, std::ostream* os)
{
    *os << c.label;
}

class OpenFromCommandLine : public ::testing::TestWithParam<CommandLineCase> {};

} // namespace

TEST_P(OpenFromCommandLine, OpensTheProjectItNames)
{
    const CommandLineCase& c = GetParam();
    TempFolder temp;
    TempFolder program;
    const QString project = temp.file(QStringLiteral("プロジェクト 1/アヒル duck.trnprj"));
    QDir().mkpath(QFileInfo(project).absolutePath());
    Project values;
    values.definition.menuName = QStringLiteral("アヒル");
    saveProject(project, values);

    const ProbeRun run
        = runProbe(c.argument(project), program.path(), temp.file(QString::fromUtf8(c.workingDirectory)));
    EXPECT_EQ(run.projectPath, QFileInfo(project).absoluteFilePath());
    EXPECT_EQ(run.menuName, QStringLiteral("アヒル"));
    EXPECT_EQ(run.boxes, QStringList());
}

INSTANTIATE_TEST_SUITE_P(
    Table, OpenFromCommandLine,
    ::testing::Values(
        // As a desktop's %f or Explorer's "%1" gives it: the system's own form
        // (on Windows with a drive and backslashes).
        CommandLineCase{"a full path with spaces and Japanese",
                        [](const QString& project) { return QDir::toNativeSeparators(project); }, ""},
        CommandLineCase{"a path relative to the current folder",
                        [](const QString&) {
                            return QDir::toNativeSeparators(QStringLiteral("プロジェクト 1/アヒル duck.trnprj"));
                        },
                        ""},
        CommandLineCase{"a path through a folder above",
                        [](const QString&) {
                            return QDir::toNativeSeparators(QStringLiteral("../プロジェクト 1/アヒル duck.trnprj"));
                        },
                        "プロジェクト 1"},
        CommandLineCase{"a file URL", [](const QString& project) { return QUrl::fromLocalFile(project).toString(); },
                        ""}),
    ByLabel());

// What cannot be opened is said, naming the file, and the window starts all
// the same, with no path for a Save to write over.
TEST(OpenFromCommandLine, AFileThatCannotBeOpenedIsNamedAndTheWindowStarts)
{
    TempFolder temp;
    TempFolder program;
    const QString notes = temp.file(QStringLiteral("メモ.trnprj"));
    writeBytes(notes, "Notes, not a project.\r\n");
    const QString missing = temp.file(QStringLiteral("gone.trnprj"));

    for (const QString& file : {notes, missing}) {
        SCOPED_TRACE(file.toStdString());
        const ProbeRun run = runProbe(QDir::toNativeSeparators(file), program.path(), temp.path());
        EXPECT_EQ(run.projectPath, QString());
        ASSERT_EQ(run.boxes.size(), 1);
        EXPECT_TRUE(run.boxes[0].contains(QDir::toNativeSeparators(file))) << run.boxes[0].toStdString();
    }
}
