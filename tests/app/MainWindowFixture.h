#pragma once
// Builds the real main window on the offscreen platform around a temporary
// program folder, with message boxes and file dialogs answering from queues.

#include "app/FileDialog.h"
#include "app/MainWindow.h"
#include "app/MessageBox.h"
#include "app/StartupEnvironment.h"
#include "support/TestFiles.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        MessageBox::enableTestMode();
        FileDialog::enableTestMode();
        MessageBox::takeShown();
        FileDialog::takeShown();
    }

    StartupEnvironment environment() const
    {
        StartupEnvironment env;
        env.programFolder = program.path();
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
    std::unique_ptr<MainWindow> form;
};
