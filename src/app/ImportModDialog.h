// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// ファイル → MODを読み込む…: which mod to bring in (a folder or a packed
// .scs), the folder a packed one is unpacked into, and the game (the one
// the mod's trucks match, or one chosen).

#include "app/FileDialog.h"
#include "base/Game.h"

#include <QDialog>
#include <QString>

#include <memory>
#include <optional>

namespace Ui {
class ImportModDialog;
}

class ImportModDialog : public QDialog {
    Q_OBJECT

public:
    // documents: where the pickers open first.
    ImportModDialog(QWidget* parent, const QString& documents);
    ~ImportModDialog() override;

    QString mod() const;
    // The folder to unpack into; empty for a mod folder.
    QString into() const;
    std::optional<Game> game() const;
    // Whether the mod is a packed one: a file, not a folder.
    bool isPacked() const;

protected:
    void changeEvent(QEvent* event) override;

private:
    void chooseModFolder();
    void chooseModArchive();
    void chooseInto();
    void updateInto();
    void retranslate();

    std::unique_ptr<Ui::ImportModDialog> ui;
    FileDialog folderDialog_;
    FileDialog archiveDialog_;
    FileDialog intoDialog_;
};
