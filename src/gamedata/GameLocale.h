#pragma once
// The game's localisation: the values of locale/<lang>/local*.sii over all
// mounted archives, and the resolution of "@@key@@" in a text through them.

#include "base/Language.h"
#include "gamedata/GameMount.h"

#include <QHash>
#include <QString>
#include <QStringList>

// "ja_jp" for Japanese, "en_us" for English: the game's folder for the
// interface language.
QString localeFolderName(Language language);

class GameLocale {
public:
    // The values of one language folder (e.g. "en_us") over every archive of
    // the mount, a later archive's value replacing an earlier one's. A file
    // that cannot be read becomes a warning.
    static GameLocale read(GameMount& mount, const QString& language, QStringList& warnings);

    // The value of key, or nullptr.
    const QString* find(const QString& key) const;
    void insert(const QString& key, const QString& value) { values_.insert(key, value); }

private:
    QHash<QString, QString> values_;
};

// text with every "@@key@@" replaced by its value in primary, else in
// fallback, else by the bare key. An unpaired "@@" stays as it is.
QString resolveLocalized(const QString& text, const GameLocale& primary, const GameLocale& fallback);
