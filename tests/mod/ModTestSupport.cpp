// SPDX-License-Identifier: GPL-3.0-or-later
#include "ModTestSupport.h"

#include "mod/ModRootFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRandomGenerator>

#include <gtest/gtest.h>

#ifdef Q_OS_WIN
#include <zip.h>
#endif

// Sets up a folder such as a mod maker has, packs it and reads the archive back, so that tests can
// compare what went in with what came out. A new workspace already holds its definition file, and
// definition() describes the same accessory, so the two have to change together. pack() gives
// packMod the callbacks of a PackRecorder, which stores what it is told and answers from its own
// fields; a test sets the answers before the call and looks at the lists after it. readZip() has
// two versions with the same result, one for Windows and one for other systems.
ModWorkspace::ModWorkspace()
{
    add(DuckDefinition, "SiiNunit\r\n{\r\n}\r\n");
}

AccessoryDefinition ModWorkspace::definition() const
{
    AccessoryDefinition def;
    def.rootFolder = base;
    // Type and name are the last two parts of DuckDefinition, toyhang/duck.sii; a change here
    // needs the same change there.
    def.accType = QStringLiteral("toyhang");
    def.accName = QStringLiteral("duck");
    def.menuName = QStringLiteral("Duck charm");
    return def;
}

PackageContents ownContents(const QString& base)
{
    const ModRootFiles root = ownRootFiles();
    // The predicate decides which names directly in the base folder are taken; it refers to the
    // local root, so it must not be used after this function returns.
    return packageContents(base, [&root](const QString& name) { return root.takes(name); });
}

void ModWorkspace::add(const QString& relative, const QByteArray& bytes) const
{
    writeBytes(path(relative), bytes);
}

#ifdef Q_OS_WIN
QList<ZipMember> readZip(const QString& path)
{
    int code = 0;
    // ZIP_CHECKCONS makes libzip compare the archive's headers with each other and refuse it when
    // they disagree.
    zip_t* archive = zip_open(path.toUtf8().constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!archive) {
        ADD_FAILURE() << "libzip refuses " << path.toStdString() << ": error " << code;
        return {};
    }
    QList<ZipMember> members;
    for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
        zip_stat_t stat;
        zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &stat);
        QByteArray bytes(static_cast<qsizetype>(stat.size), Qt::Uninitialized);
        zip_file_t* file = zip_fopen_index(archive, static_cast<zip_uint64_t>(i), 0);
        // Reading to the end checks the CRC.
        const zip_int64_t read = file ? zip_fread(file, bytes.data(), stat.size) : -1;
        char rest = 0;
        // The first read may stop exactly at the last byte without meeting the end, so one more
        // byte is asked for: 0 means a proper end, 1 a member longer than stated, -1 an error such
        // as a wrong CRC. A member that did not open has read = -1, which ends the condition
        // before zip_fread could get a null file.
        if (read != static_cast<zip_int64_t>(stat.size) || zip_fread(file, &rest, 1) != 0)
            ADD_FAILURE() << "cannot read " << stat.name << " from " << path.toStdString();
        if (file)
            zip_fclose(file);
        members.append({QString::fromUtf8(stat.name), stat.comp_method, bytes, static_cast<qint64>(stat.comp_size)});
    }
    zip_discard(archive);
    return members;
}
#else
QList<ZipMember> readZip(const QString& path)
{
    // testzip() reads every member and checks its CRC; infolist() is the
    // central directory.
    static const char* script = R"(
import base64, json, sys, zipfile
with zipfile.ZipFile(sys.argv[1]) as z:
    bad = z.testzip()
    if bad is not None:
        sys.exit("bad CRC: " + bad)
    print(json.dumps([{"name": i.filename, "method": i.compress_type,
                       "bytes": base64.b64encode(z.read(i)).decode(),
                       "compressed": i.compress_size} for i in z.infolist()]))
)";
    QProcess python;
    python.start(QStringLiteral("python3"), {QStringLiteral("-c"), QString::fromLatin1(script), path});
    // False after 60 seconds or when python3 does not start; a refused archive or a bad CRC ends
    // the script with a nonzero code and its message on standard error.
    if (!python.waitForFinished(60000) || python.exitCode() != 0) {
        ADD_FAILURE() << "Python's zipfile refuses " << path.toStdString() << ": "
                      << python.readAllStandardError().toStdString();
        return {};
    }
    QList<ZipMember> members;
    for (const QJsonValue& value : QJsonDocument::fromJson(python.readAllStandardOutput()).array()) {
        const QJsonObject member = value.toObject();
        // The bytes travel as base64 because JSON text cannot carry arbitrary binary data.
        members.append({member[QStringLiteral("name")].toString(), member[QStringLiteral("method")].toInt(),
                        QByteArray::fromBase64(member[QStringLiteral("bytes")].toString().toLatin1()),
                        member[QStringLiteral("compressed")].toInteger()});
    }
    return members;
}
#endif

QStringList names(const QList<ZipMember>& members)
{
    QStringList list;
    for (const ZipMember& member : members)
        list.append(member.name);
    return list;
}

QByteArray noise(qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    // The fixed seed gives the same bytes in every run, so sizes in the archive can be repeated.
    QRandomGenerator generator(7);
    for (char& byte : bytes)
        byte = static_cast<char>(generator.generate());
    return bytes;
}

PackCallbacks PackRecorder::callbacks()
{
    // The callbacks hold a pointer to this recorder, so it has to stay alive and in place until
    // the pack is over. Findings and recorded root files are replaced by each call, while the
    // other lists grow when a recorder is used for a second pack.
    PackCallbacks c;
    c.refuse = [this](const QList<Finding>& found) { refusals = found; };
    c.packDespite = [this](const QList<Finding>& found) {
        warnings = found;
        return packDespite;
    };
    c.replaceManifest = [this](const QString& path) {
        manifestQuestions.append(path);
        return replaceManifest;
    };
    c.fileDone = [this](const QString& path, FileAction action) { files.append({path, action}); };
    c.skipped = [this](const SkippedItem& item) { skipped.append(item.name); };
    c.progress = [this](const PackProgress& p) {
        progress.append(p);
        // The step is recorded first; with no onProgress set the answer is true.
        return onProgress ? onProgress(p) : true;
    };
    c.rootFilesRecorded = [this](const QList<WrittenFile>& files) { rootFilesRecorded = files; };
    return c;
}

PackResult pack(const ModWorkspace& ws, const ModDetails& mod, PackRecorder& recorder, const QString& output,
                const QList<WrittenFile>& earlierRootFiles)
{
    // listOnly keeps its default here, so a test that wants a listing calls packMod itself.
    PackOptions options;
    options.output = output;
    options.earlierRootFiles = earlierRootFiles;
    return packMod(ws.definition(), mod, options, recorder.callbacks());
}

QStringList fields(const QList<Finding>& findings)
{
    // One entry for each finding, repeats included, so positions match those in the findings.
    QStringList names;
    for (const Finding& finding : findings)
        names.append(finding.field);
    return names;
}
