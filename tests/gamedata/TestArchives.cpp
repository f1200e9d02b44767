/*
 * Builds the test inputs: writeZip turns a map of paths and bytes into an archive on disk through
 * libzip, and truckData and localeFile produce SII text that can be used as such bytes. The last
 * two functions locate the shared data through a path fixed at build time.
 */
#include "TestArchives.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <stdexcept>

#include <zip.h>

void writeZip(const QString& path, const ArchiveFiles& files)
{
    // zip_open does not create missing parent folders.
    QDir().mkpath(QFileInfo(path).path());
    int error = 0;
    zip_t* zip = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!zip)
        throw std::runtime_error("cannot create " + path.toStdString());
    // libzip reads the buffers at zip_close, so they must live until then.
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        zip_source_t* source = zip_source_buffer(zip, it.value().constData(), it.value().size(), 0);
        const zip_int64_t index
            = source ? zip_file_add(zip, it.key().toUtf8().constData(), source, ZIP_FL_ENC_UTF_8) : -1;
        // libzip takes over the source only when adding succeeds, so on failure it is freed here;
        // zip_discard then drops the archive unwritten.
        if (index < 0) {
            zip_source_free(source);
            zip_discard(zip);
            throw std::runtime_error("cannot add " + it.key().toStdString());
        }
        zip_set_file_compression(zip, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
    }
    // A failed zip_close leaves the archive open, so it still has to be discarded.
    if (zip_close(zip) != 0) {
        zip_discard(zip);
        throw std::runtime_error("cannot write " + path.toStdString());
    }
}

QByteArray truckData(const QString& id, const QString& brand, const QString& series)
{
    // The three-argument arg() replaces in one pass, so a "%1" inside a brand stays as it is.
    // Quotes are not escaped.
    return QStringLiteral("SiiNunit\n{\naccessory_truck_data : %1.data\n{\n\tinfo[]: \"%2\"\n\tinfo[]: \"%3\"\n}\n}\n")
        .arg(id, brand, series)
        .toUtf8();
}

QByteArray localeFile(const QMap<QString, QString>& values)
{
    QString text = QStringLiteral("SiiNunit\n{\nlocalization_db : .localization\n{\n");
    // Each key[] is followed by its val[], since the two arrays are matched by position.
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        text += QStringLiteral("\tkey[]: \"%1\"\n\tval[]: \"%2\"\n").arg(it.key(), it.value());
    return (text + QStringLiteral("}\n}\n")).toUtf8();
}

QString sharedGameData()
{
    return QStringLiteral(TRINKETEER_SHARED_GAMEDATA);
}

bool haveSharedGameData()
{
    return QDir(sharedGameData()).exists(QStringLiteral("ets2/expected.json"));
}
