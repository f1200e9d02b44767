// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/FileDialog.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>

#include <utility>

namespace {

struct TestState {
    bool enabled = false;
    QList<QStringList> results;
    QList<FileDialog::Shown> shown;
    QStringList unanswered;
};

TestState& testState()
{
    static TestState state;
    return state;
}

} // namespace

FileDialog::FileDialog(QWidget* parent, QList<FileType> fileTypes)
    : parent_(parent)
    , fileTypes_(std::move(fileTypes))
{
}

QStringList FileDialog::nameFilters() const
{
    QStringList filters;
    for (const FileType& type : fileTypes_) {
        QString masks = type.second;
        masks.replace(u';', u' ');
        filters.append(QStringLiteral("%1 (%2)").arg(QCoreApplication::translate("FileDialog", type.first), masks));
    }
    return filters;
}

void FileDialog::offerLastName(QFileDialog& dialog) const
{
    if (fileName_.isEmpty())
        return;
    if (directory_.isEmpty()) {
        // Qt opens the folder of a full path, which is as good a start as any.
        dialog.selectFile(fileName_);
        return;
    }
    // A full path would move the dialog away from the folder it was told to
    // open in; only the bare name goes into that folder. A folder name from
    // elsewhere would make OK pick a folder that is not there, so folder mode
    // offers none and OK takes the starting folder itself.
    if (mode_ != Mode::Folders)
        dialog.selectFile(QFileInfo(fileName_).fileName());
}

QStringList FileDialog::exec()
{
    QStringList chosen;
    TestState& test = testState();
    if (test.enabled) {
        test.shown.append(
            Shown{mode_, title_, fileNameLabel_, okLabel_, nameFilters(), directory_, fileName_, defaultSuffix_});
        if (!test.results.isEmpty())
            chosen = test.results.takeFirst();
        else
            test.unanswered.append(title_);
    } else {
        QFileDialog dialog(parent_, title_, directory_);
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setNameFilters(nameFilters());
        switch (mode_) {
        case Mode::OpenFile:
            dialog.setFileMode(QFileDialog::AnyFile);
            dialog.setAcceptMode(QFileDialog::AcceptOpen);
            break;
        case Mode::Folders:
            dialog.setFileMode(QFileDialog::Directory);
            dialog.setOption(QFileDialog::ShowDirsOnly);
            break;
        case Mode::SaveFile:
            dialog.setFileMode(QFileDialog::AnyFile);
            dialog.setAcceptMode(QFileDialog::AcceptSave);
            dialog.setDefaultSuffix(defaultSuffix_);
            break;
        }
        if (!fileNameLabel_.isEmpty())
            dialog.setLabelText(QFileDialog::FileName, fileNameLabel_);
        if (!okLabel_.isEmpty())
            dialog.setLabelText(QFileDialog::Accept, okLabel_);
        offerLastName(dialog);
        if (dialog.exec() == QDialog::Accepted)
            chosen = dialog.selectedFiles();
    }
    if (!chosen.isEmpty())
        fileName_ = chosen.first();
    return chosen;
}

void FileDialog::enableTestMode()
{
    testState().enabled = true;
}

void FileDialog::disableTestMode()
{
    testState().enabled = false;
}

void FileDialog::setNextResult(const QStringList& paths)
{
    testState().results.append(paths);
}

QList<FileDialog::Shown> FileDialog::takeShown()
{
    return std::exchange(testState().shown, {});
}

FileDialog::Leftovers FileDialog::takeLeftovers()
{
    TestState& test = testState();
    return {std::exchange(test.results, {}), std::exchange(test.unanswered, {})};
}
