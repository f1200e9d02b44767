// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The key-value text file with named sections in which projects and settings
// are kept: read whole when opened, changed in memory, written whole by
// writeBack. Section names and keys are compared without regard to case.

#include "storage/FoldedIndex.h"

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

class KeyValueFile {
public:
    // What the store holds, in order, for inspection. The views point into
    // the store: they stay valid while it lives and nothing is written to it.
    struct Entry {
        QStringView key;
        std::optional<QStringView> value; // none for a line that had no '='
    };
    struct Section {
        QStringView name;
        std::vector<Entry> entries;
    };

    // Opens the file at path; a missing file (or a folder) gives an empty
    // store. Throws TrinketeerError naming the file and the reason when it
    // cannot be read or is not valid UTF-8.
    explicit KeyValueFile(const QString& path);

    // A store for path holding the given file content, as opening would
    // read it. Throws TrinketeerError for invalid UTF-8.
    static KeyValueFile fromBytes(const QString& path, const QByteArray& bytes);

    QString readText(QStringView section, QStringView key, const QString& defaultValue) const;
    qint32 readNumber(QStringView section, QStringView key, qint32 defaultValue) const;
    bool readFlag(QStringView section, QStringView key, bool defaultValue) const;
    // Whether the section holds the key, with a value or without one.
    bool hasKey(QStringView section, QStringView key) const;

    void writeText(const QString& section, const QString& key, const QString& value);
    void writeNumber(const QString& section, const QString& key, qint32 value);
    void writeFlag(const QString& section, const QString& key, bool value);
    // Takes every line of key out of the section; the section itself stays,
    // even when nothing is left in it. Nothing happens when there is no such key.
    void removeKey(QStringView section, QStringView key);
    // Takes the section out with every line of it; writing to it again
    // brings it back where it was.
    void removeSection(QStringView section);

    // Replaces the file with the store's content. Throws TrinketeerError
    // naming the path when it cannot; the old file is then left as it was.
    void writeBack() const;

    // The exact bytes that writeBack writes.
    QByteArray toBytes() const;

    const QString& path() const { return path_; }
    std::vector<Section> sections() const;

    // The number forms a stored value may take: an optional sign, then
    // decimal digits or hexadecimal digits after $, x, X, 0x or 0X.
    static std::optional<qint32> parseNumber(QStringView text);

    // The reason a file that is not valid UTF-8 is refused, and the whole
    // message, which names the file.
    static QString encodingErrorText();
    static QString encodingErrorText(const QString& path);

private:
    // Names, keys and values are views into text_ (what the file held) or
    // into owned_ (what was written since), so that opening a large file
    // does not allocate per line. Copies of a store share those buffers.
    struct StoredEntry {
        QStringView key;
        QStringView value;
        bool hasValue = false;
        bool removed = false;      // taken out: neither read nor written back
        qsizetype ownedValue = -1; // the value's place in owned_, once written
    };
    struct StoredSection {
        QStringView name;
        std::vector<StoredEntry> entries;
        // The first entry of each key, built when a key of the section is
        // first looked up: opening indexes nothing that is never read.
        mutable FoldedIndex keys;
        mutable qsizetype indexed = 0; // entries the index has seen
        bool removed = false;          // taken out: not written back
        qsizetype find(QStringView key) const;
    };

    KeyValueFile() = default;
    void parse(const QByteArray& bytes);
    const StoredEntry* find(QStringView section, QStringView key) const;
    qsizetype findSection(QStringView name) const;
    void addSectionName(QStringView name); // of the section about to be appended
    StoredSection& sectionForWriting(const QString& name);
    QStringView own(const QString& text);

    QString path_;
    QString text_;
    std::vector<QString> owned_;
    std::vector<StoredSection> sections_;
    FoldedIndex sectionIndex_;
};
