// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Builds the real main window on the offscreen platform around a temporary
// program folder, with message boxes and file dialogs answering from queues.
// A test fails when it leaves a box it did not read, an answer or a file name
// it queued and nothing took, or a question it gave no answer.

#include "app/FileDialog.h"
#include "app/FolderOpener.h"
#include "app/MainWindow.h"
#include "app/MessageBox.h"
#include "app/StartupEnvironment.h"
#include "support/TestFiles.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// Runs edit on the modal dialog of type T once it is open, then closes it
// with the given button of its buttonBox. A progress box up before it (a
// search the dialog waits for) is looked past: the look is made again once
// the loop has run on.
template <typename T>
void whileOpen(const std::function<void(T&)>& edit, QDialogButtonBox::StandardButton button)
{
    QTimer::singleShot(0, [edit, button] {
        QWidget* modal = QApplication::activeModalWidget();
        if (qobject_cast<QProgressDialog*>(modal)) {
            whileOpen(edit, button);
            return;
        }
        auto* dialog = qobject_cast<T*>(modal);
        if (!dialog) {
            ADD_FAILURE() << "the dialog is not open";
            return;
        }
        edit(*dialog);
        dialog->template findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))->button(button)->click();
    });
}

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        MessageBox::enableTestMode();
        FileDialog::enableTestMode();
        FolderOpener::enableTestMode();
        FolderOpener::takeOpened();
        MessageBox::takeLeftovers();
        FileDialog::takeShown();
        FileDialog::takeLeftovers();
    }

    void TearDown() override
    {
        form.reset();
        const MessageBox::Leftovers boxes = MessageBox::takeLeftovers();
        for (const MessageBox::Shown& box : boxes.unread)
            ADD_FAILURE() << "a message box the test did not read: " << box.text.toStdString();
        for (const QString& text : boxes.unanswered)
            ADD_FAILURE() << "a question the test gave no answer: " << text.toStdString();
        if (!boxes.unusedAnswers.isEmpty())
            ADD_FAILURE() << boxes.unusedAnswers.size() << " queued answer(s) that no box took";
        const FileDialog::Leftovers dialogs = FileDialog::takeLeftovers();
        for (const QString& title : dialogs.unanswered)
            ADD_FAILURE() << "a file dialog the test gave no result: " << title.toStdString();
        if (!dialogs.unusedResults.isEmpty())
            ADD_FAILURE() << dialogs.unusedResults.size() << " queued file dialog result(s) that no dialog took";
        FileDialog::takeShown();
    }

    StartupEnvironment environment() const
    {
        StartupEnvironment env;
        env.programFolder = program.path();
        // Where the game and its mods are looked for: an empty home of the
        // test's own, which a test fills when it needs a game or a mod folder.
        env.userFolders.home = home.path();
        env.userFolders.documents = home.file(QStringLiteral("Documents"));
        return env;
    }

    MainWindow& open()
    {
        form = std::make_unique<MainWindow>(environment());
        return *form;
    }

    template <typename T>
    T* child(const char* name) const
    {
        T* widget = form->findChild<T*>(QString::fromUtf8(name));
        if (!widget)
            throw std::runtime_error(std::string("no widget ") + name);
        return widget;
    }

    TempFolder program;
    TempFolder mod;
    TempFolder home;
    std::unique_ptr<MainWindow> form;
};
