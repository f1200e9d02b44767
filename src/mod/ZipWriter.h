// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The zip format of a package, written member by member onto a seekable
// device (best unbuffered: this writer gathers small writes itself): a local header, the member's data as it comes, the
// header's CRC and size put right once the data is complete, and at the end the central directory that the game reads.
// Zip64 records are added only where a number does not fit the classic ones (65,535 members, 4 GiB).

#include <QByteArray>
#include <QDateTime>
#include <QIODevice>
#include <QString>

#include <vector>

enum class ZipMethod : quint16 { Stored = 0, Deflated = 8 };

class ZipWriter {
public:
    // Writes onto device from its current position (an empty file). target
    // names the archive in the error texts.
    ZipWriter(QIODevice& device, QString target);

    // A whole member at once: name relative with '/' between the pieces,
    // size its bytes and crc their CRC-32 before compression, data as
    // stored. Throws TrinketeerError when the device fails.
    void addMember(const QString& name, ZipMethod method, qint64 size, const QDateTime& modified, quint32 crc,
                   const QByteArray& data);
    // A member whose data comes in parts: begun, its data written, ended.
    void beginMember(const QString& name, ZipMethod method, qint64 size, const QDateTime& modified);
    // The member's data (compressed when the method says so), in order.
    void writeData(const QByteArray& data);
    // The member's data begins again, with another method: what was written
    // of it is written over.
    void restartMember(ZipMethod method);
    // Ends the member: crc is the CRC-32 of its bytes before compression.
    void endMember(quint32 crc);
    // The central directory and the end records. Nothing may follow.
    void finish();

private:
    struct Member {
        QByteArray name; // UTF-8
        ZipMethod method = ZipMethod::Stored;
        quint16 time = 0;
        quint16 date = 0;
        quint32 crc = 0;
        qint64 size = 0;
        qint64 compressedSize = 0;
        qint64 offset = 0;       // of the local header
        qint64 dataOffset = 0;   // where its data begins
        bool localZip64 = false; // the local header carries the sizes in a zip64 field
    };

    void writeLocalHeader(const Member& member);
    void write(const QByteArray& bytes);
    // The bytes held back go to the device; before a seek and at the end.
    void flush();
    // Writes bytes at an earlier place and comes back.
    void writeAt(qint64 offset, const QByteArray& bytes);
    [[noreturn]] void fail() const;

    QIODevice& device_;
    QString target_;
    std::vector<Member> members_;
    qint64 position_ = 0;
    // Small writes are gathered here, so that the device can be unbuffered
    // (which keeps the system's reason for a failed write) without a system
    // call for every header.
    QByteArray held_;
};
