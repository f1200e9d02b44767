#include "CliRunner.h"

#include "support/TestFiles.h"
#include "support/WriterTestSupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <stdexcept>

CliResult runCli(const QStringList& arguments, const CliLaunch& launch)
{
    QProcess process;
    process.setProgram(launch.program.isEmpty() ? QStringLiteral(TRINKETEER_CLI) : launch.program);
    process.setArguments(arguments);
    if (!launch.stdoutFile.isEmpty())
        process.setStandardOutputFile(launch.stdoutFile);
    if (!launch.workingDirectory.isEmpty())
        process.setWorkingDirectory(launch.workingDirectory);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"})
        environment.remove(QString::fromLatin1(name));
    environment.insert(QStringLiteral("LANG"), launch.lang);
    if (!launch.configHome.isEmpty())
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), launch.configHome);
    process.setProcessEnvironment(environment);
    process.start();
    // No time limit: a hanging program is for CTest's own timeout to end.
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit)
        throw std::runtime_error("trinketeer-cli did not end normally: " + process.errorString().toStdString());
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

QByteArray messageLine(const QString& message)
{
    return "trinketeer-cli: " + message.toUtf8() + '\n';
}

void writeProject(const QString& fixture, const QString& base, const QString& path)
{
    QByteArray bytes = readBytes(QStringLiteral(TRINKETEER_CLI_FIXTURES "/") + fixture);
    writeBytes(path, bytes.replace("@BASE@", base.toUtf8()));
}

QMap<QString, QByteArray> snapshot(const QString& root)
{
    QMap<QString, QByteArray> tree;
    for (const QString& entry : treeBelow(root))
        tree.insert(entry, entry.endsWith(u'/') ? QByteArray() : readBytes(QDir(root).filePath(entry)));
    return tree;
}
