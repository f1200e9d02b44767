#pragma once
// The key-value text file with named sections in which projects and settings
// are kept: read whole when opened, changed in memory, written whole by
// WriteBack. Section names and keys are compared without regard to case.

#include <QByteArray>
#include <QHash>
#include <QString>

#include <optional>
#include <vector>

class KeyValueFile {
public:
    struct Entry {
        QString key;
        std::optional<QString> value; // none for a line that had no '='
    };
    struct Section {
        QString name;
        std::vector<Entry> entries;
    };

    // Opens the file at path; a missing file (or a folder) gives an empty
    // store. Throws TrinketeerError when the file cannot be read or is not
    // valid UTF-8.
    explicit KeyValueFile(const QString& path);

    // A store for path holding the given file content, as opening would
    // read it. Throws TrinketeerError for invalid UTF-8.
    static KeyValueFile fromBytes(const QString& path, const QByteArray& bytes);

    QString ReadText(const QString& section, const QString& key, const QString& defaultValue) const;
    qint32 ReadNumber(const QString& section, const QString& key, qint32 defaultValue) const;
    bool ReadFlag(const QString& section, const QString& key, bool defaultValue) const;

    void WriteText(const QString& section, const QString& key, const QString& value);
    void WriteNumber(const QString& section, const QString& key, qint32 value);
    void WriteFlag(const QString& section, const QString& key, bool value);

    // Replaces the file with the store's content. Throws TrinketeerError
    // naming the path when it cannot; the old file is then left as it was.
    void WriteBack() const;

    // The exact bytes that WriteBack writes.
    QByteArray toBytes() const;

    const QString& path() const { return path_; }
    const std::vector<Section>& sections() const { return sections_; }

    // The number forms a stored value may take: an optional sign, then
    // decimal digits or hexadecimal digits after $, x, X, 0x or 0X.
    static std::optional<qint32> parseNumber(QStringView text);

    static QString encodingErrorText();

private:
    KeyValueFile() = default;
    void parse(const QByteArray& bytes);
    const Entry* find(const QString& section, const QString& key) const;
    qsizetype sectionForWriting(const QString& name);

    QString path_;
    std::vector<Section> sections_;
    std::vector<QHash<QString, qsizetype>> entryIndex_; // per section: case-folded key -> first entry
    QHash<QString, qsizetype> sectionIndex_;             // case-folded name -> index
};
