// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One file or folder dialog of the main window. It keeps its settings and
// the name it last returned from one use to the next, like a dialog
// component would. In production it shows Qt's own dialog (the platform's
// native one cannot carry our labels); a test queues the results instead.

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class QFileDialog;
class QWidget;

class FileDialog {
public:
    enum class Mode { OpenFile, Folders, SaveFile };
    // Display name and masks, e.g. {"sii / sui ファイル", "*.sii;*.sui"}. The
    // name is a source text of the "FileDialog" context (QT_TRANSLATE_NOOP),
    // translated each time the dialog is shown, so it follows the language.
    using FileType = QPair<const char*, QString>;

    FileDialog(QWidget* parent, QList<FileType> fileTypes);

    void setMode(Mode mode) { mode_ = mode; }
    void setTitle(const QString& title) { title_ = title; }
    void setFileNameLabel(const QString& label) { fileNameLabel_ = label; }
    void setOkLabel(const QString& label) { okLabel_ = label; }
    void setDirectory(const QString& folder) { directory_ = folder; }
    void setDefaultSuffix(const QString& suffix) { defaultSuffix_ = suffix; }
    void clearFileName() { fileName_.clear(); }
    // The name offered, which is the last one returned unless set since.
    const QString& fileName() const { return fileName_; }
    // The name offered in the file-name box.
    void setFileName(const QString& name) { fileName_ = name; }

    // Shows the dialog modally; the chosen full paths, or none when cancelled.
    QStringList exec();

    struct Shown {
        Mode mode;
        QString title;
        QString fileNameLabel;
        QString okLabel;
        QStringList nameFilters;
        QString directory;
        QString fileName;
        QString defaultSuffix;
    };
    static void enableTestMode();
    // Back to Qt's dialogs, for a test that reads them while they are open.
    static void disableTestMode();
    // The result of the next dialog; an empty list cancels it. A dialog that
    // finds none is cancelled and noted.
    static void setNextResult(const QStringList& paths);
    static QList<Shown> takeShown();
    // What a test left behind: results queued and never taken, and the
    // titles of dialogs that found no result. Returns and clears both.
    struct Leftovers {
        QList<QStringList> unusedResults;
        QStringList unanswered;

        bool isEmpty() const { return unusedResults.isEmpty() && unanswered.isEmpty(); }
    };
    static Leftovers takeLeftovers();

private:
    QStringList nameFilters() const;
    void offerLastName(QFileDialog& dialog) const;

    QWidget* parent_;
    QList<FileType> fileTypes_;
    Mode mode_ = Mode::OpenFile;
    QString title_;
    QString fileNameLabel_;
    QString okLabel_;
    QString directory_;
    QString defaultSuffix_;
    QString fileName_; // offered in the file-name box; the last name returned
};
