// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's modal message boxes. In production they are Qt's message
// boxes; a test switches to queued answers and reads back what was shown.

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace MessageBox {

enum class Icon { None, Warning, Critical };
// YesNoToAllCancel: Yes / Yes to all / No / No to all / Cancel, for a
// question asked once per file of a long series.
enum class Buttons { Ok, YesNo, YesNoCancel, YesNoToAllCancel, SaveDiscardCancel };
enum class Answer { Ok, Yes, No, Cancel, Save, Discard, Other, YesToAll, NoToAll };

// A button beside the answers that does something and leaves the box open:
// "Contents…", "Open folder".
struct Action {
    QString text;
    QString objectName;
    std::function<void()> run; // an error it throws is reported over the box
};

// Shows a modal box captioned with the application's name. Closing a box
// with Cancel without choosing answers Cancel; closing a Yes/No box,
// whose default is No, answers No. A box with a detail shows it open below
// the text, in a field that scrolls when it is long (a Save/Discard/Cancel
// box keeps it behind Qt's details button); actions are buttons of their own
// before the answers. A Yes/No question may offer a third answer between the
// two (otherButton: its text; Answer::Other).
Answer show(QWidget* parent, const QString& text, Icon icon, Buttons buttons, const QString& detail = QString(),
            const QList<Action>& actions = {}, const QString& otherButton = QString());

// The general error report: critical icon, OK.
void showError(QWidget* parent, const QString& text);

// Runs command; an error it throws goes to the general error report instead
// of further up. Returns whether the command completed.
bool reportErrors(QWidget* parent, const std::function<void()>& command);

struct Shown {
    QString caption;
    QString text;
    Icon icon;
    Buttons buttons;
    // The real box's, in the order Yes, Yes to all, No, No to all, Save,
    // Discard, Cancel, OK; a third answer last.
    QStringList buttonTexts;
    QString detail;
    QList<Action> actions; // a test may run them, as a click would
};

// Test hooks. In test mode no box is shown: each box is recorded, and a
// question takes the next queued answer. A question that finds none gets
// the answer of closing it (Cancel, or No) and is noted as unanswered; a box
// with only OK takes a queued OK and leaves any other answer for the next
// question.
void enableTestMode();
// Back to the real boxes, for a test that looks at one while it is up.
void disableTestMode();
void setNextAnswer(Answer answer);
// The boxes shown since the last call.
QList<Shown> takeShown();

// What a test left behind, so that it can fail on a box it did not expect.
struct Leftovers {
    QList<Shown> unread;         // shown, and never taken with takeShown()
    QList<Answer> unusedAnswers; // queued, and never taken by a box
    QStringList unanswered;      // the texts of questions that found no answer

    bool isEmpty() const { return unread.isEmpty() && unusedAnswers.isEmpty() && unanswered.isEmpty(); }
};
// Returns and clears all of it.
Leftovers takeLeftovers();

} // namespace MessageBox
