// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/MessageBox.h"

#include "app/ScreenRoom.h"
#include "base/TrinketeerError.h"
#include "ui_DetailedQuestion.h"

#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>

#include <utility>

namespace MessageBox {

namespace {

// Shows the program's modal boxes and turns the button pressed into an Answer. show() uses a plain
// QMessageBox where that is enough; a list below the text, action buttons or a third answer lead
// to showInDialog(), which builds a dialog of its own and has fitDialog() size it. Both paths
// build the real box before they look at the test mode; when it is on, answerFromQueue() records
// the box and answers for it instead of running it. The mode, the queued answers and the records
// sit in one static TestState that the test functions at the end fill and empty.
constexpr int DetailColumns = 100;
// An upper limit only: fitDialog() takes fewer lines when these would fill more than a third of
// the room's height.
constexpr int DetailLines = 14;
// The widest a paragraph of the text runs before it wraps, in characters.
constexpr int TextColumns = 90;

// A box that, once shown at its last size over its owner, is moved wholly
// onto the screen (see keepOnScreen).
template <typename Box>
class KeptOnScreen : public Box {
public:
    using Box::Box;

protected:
    void showEvent(QShowEvent* event) override
    {
        Box::showEvent(event);
        keepOnScreen(this, this->parentWidget());
    }
};

// Every box's caption: the program's name as users read it.
QString caption()
{
    return QStringLiteral("Trinketeer");
}

// Answers are added at the back and taken from the front. Switching the mode off leaves the lists
// as they are; they are emptied only by being taken.
struct TestState {
    bool enabled = false;
    QList<Answer> answers;
    QList<Shown> shown;
    QStringList unanswered;
};

// The state is made on the first call and lives until the program ends. Callers get a reference,
// so what they change is seen by the next box.
TestState& testState()
{
    static TestState state;
    return state;
}

// A new set of buttons with a Cancel must be added here too, or closedAnswer() would answer Ok for
// it.
bool hasCancel(Buttons buttons)
{
    return buttons == Buttons::YesNoCancel || buttons == Buttons::YesNoToAllCancel
        || buttons == Buttons::SaveDiscardCancel;
}

// What a box closed without a choice answers: the answer that does nothing.
Answer closedAnswer(Buttons buttons)
{
    return hasCancel(buttons) ? Answer::Cancel : buttons == Buttons::YesNo ? Answer::No : Answer::Ok;
}

// The two "to all" buttons speak the window's words (its glossary), not
// Qt's translation of them.
QString yesToAllText()
{
    // These are free functions without a tr() of their own, so the translation context is named by
    // hand.
    return QCoreApplication::translate("MessageBox", "すべてはい(&A)");
}

QString noToAllText()
{
    return QCoreApplication::translate("MessageBox", "すべていいえ(&O)");
}

// In test mode: keeps what a box showed and gives the next queued answer.
Answer answerFromQueue(Shown shown)
{
    TestState& test = testState();
    // Copied out first, because shown is moved into the record before the buttons are needed for
    // the last time.
    const Buttons buttons = shown.buttons;
    // With Ok and Yes queued, an OK box uses up the Ok and the next question gets Yes. With only
    // Yes queued, the OK box leaves it there and still answers Ok.
    if (buttons == Buttons::Ok) {
        test.shown.append(std::move(shown));
        if (!test.answers.isEmpty() && test.answers.first() == Answer::Ok)
            test.answers.removeFirst();
        return Answer::Ok;
    }
    if (test.answers.isEmpty()) {
        // The text is copied before the next line moves shown away; the other way round it could
        // be empty.
        test.unanswered.append(shown.text);
        test.shown.append(std::move(shown));
        return closedAnswer(buttons);
    }
    test.shown.append(std::move(shown));
    return test.answers.takeFirst();
}

void setUp(QMessageBox& box, const QString& text, Icon icon, Buttons buttons)
{
    box.setWindowTitle(caption());
    // Qt's box wraps at blanks; a long path or list gets break chances too.
    box.setText(breakableText(text));
    box.setIcon(icon == Icon::Critical      ? QMessageBox::Critical
                    : icon == Icon::Warning ? QMessageBox::Warning
                                            : QMessageBox::NoIcon);
    if (buttons == Buttons::YesNoCancel) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Yes);
        box.setEscapeButton(QMessageBox::Cancel);
    } else if (buttons == Buttons::YesNoToAllCancel) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::YesToAll | QMessageBox::No | QMessageBox::NoToAll
                               | QMessageBox::Cancel);
        // button() finds a button only once setStandardButtons() has made it, so the wording is
        // set after that.
        box.button(QMessageBox::YesToAll)->setText(yesToAllText());
        box.button(QMessageBox::NoToAll)->setText(noToAllText());
        box.setDefaultButton(QMessageBox::Yes);
        box.setEscapeButton(QMessageBox::Cancel);
    } else if (buttons == Buttons::SaveDiscardCancel) {
        box.setStandardButtons(QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Save);
        box.setEscapeButton(QMessageBox::Cancel);
    } else if (buttons == Buttons::YesNo) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        // Enter gives No here, the same as closing the box, so a Yes has to be chosen on purpose.
        // The sets with a Cancel have Yes or Save as their default instead.
        box.setDefaultButton(QMessageBox::No);
        box.setEscapeButton(QMessageBox::No);
    } else {
        box.setStandardButtons(QMessageBox::Ok);
    }
}

// Sizes the box for the screen it opens on: the text wraps at a readable
// width, or at the screen's; the list below it is as wide as the text allows
// and scrolls; a text taller than the room left scrolls too. Each box starts
// from its own contents, whatever an earlier one needed.
void fitDialog(QDialog& box, Ui::DetailedQuestion& ui, int iconWidth, bool hasDetail, const QWidget* parent)
{
    const QRect room = roomFor(parent);
    const QMargins margins = ui.questionLayout->contentsMargins();
    // A layout can report a negative spacing when none is set; taken as it is, it would add to the
    // room worked out below.
    const int spacing = std::max(ui.questionLayout->verticalSpacing(), 0);
    const int widest = room.width() - margins.left() - margins.right();

    const QFontMetrics detailMetrics(ui.detailView->font());
    int detailWidth = 0;
    int detailHeight = 0;
    if (hasDetail) {
        detailWidth = std::min(detailMetrics.averageCharWidth() * DetailColumns, widest);
        detailHeight = std::min(detailMetrics.lineSpacing() * DetailLines, room.height() / 3);
        ui.detailView->setMinimumSize(detailWidth, detailHeight);
    }

    // The text's width: its longest line up to a readable measure, as wide
    // as the list below it, never wider than the screen.
    QLabel* label = ui.textLabel;
    const QFontMetrics textMetrics(label->font());
    const int scrollBar = ui.textScroll->verticalScrollBar()->sizeHint().width();
    // Room for the scroll bar is set aside even before it is known whether the text scrolls, so a
    // bar added later still fits the screen.
    const int textRoom = widest - iconWidth - scrollBar;
    int longestLine = 0;
    for (const QString& line : label->text().split(u'\n'))
        longestLine = std::max(longestLine, textMetrics.horizontalAdvance(line) + 1);
    const int readable = textMetrics.averageCharWidth() * TextColumns;
    // For a longest line of 300, a readable width of 630, a list of 700 and an icon of 40, the
    // text gets max(300, 660) = 660, if the screen allows it. Without a list the second value is
    // not above zero, and the text keeps its 300.
    const int textWidth = std::min(std::max(std::min(longestLine, readable), detailWidth - iconWidth), textRoom);
    // The height follows from how the text wraps, so the width has to be settled first.
    const int textHeight = label->heightForWidth(textWidth);

    const int buttonsHeight = ui.buttonBox->sizeHint().height();
    // What the margins, the buttons and the list leave for the text. A room of 800 with margins of
    // 10 and 10, buttons of 30, a spacing of 6 and a list of 200 leaves 800 - 20 - 30 - 6 - 206 =
    // 538.
    const int textRoomHeight = room.height() - margins.top() - margins.bottom() - buttonsHeight - spacing
        - (hasDetail ? detailHeight + spacing : 0);
    const bool scrolls = textHeight > textRoomHeight;
    // The bar is forced on or off rather than left to Qt, because the width set next counts on the
    // same decision.
    ui.textScroll->setVerticalScrollBarPolicy(scrolls ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    ui.textScroll->setMinimumWidth(textWidth + (scrolls ? scrollBar : 0));
    // On a very low screen the room can shrink to nothing or below zero; one line of text is the
    // least that is kept.
    ui.textScroll->setFixedHeight(std::max(scrolls ? textRoomHeight : textHeight, textMetrics.lineSpacing()));
    // The layout must take in the new sizes before adjustSize() asks it for the box's size, and
    // the box needs that size before it is placed on the screen.
    box.layout()->activate();
    box.adjustSize();
    keepOnScreen(&box, parent);
}

// A box with a list below its text, too long for a message box (wide enough
// for paragraphs, scrolling when there are many), with buttons that act
// without closing it, or with a third answer.
Answer showInDialog(QWidget* parent, const QString& text, Icon icon, Buttons buttons, const QString& detail,
                    const QList<Action>& actions, const QString& otherText)
{
    KeptOnScreen<QDialog> box(parent);
    Ui::DetailedQuestion ui;
    ui.setupUi(&box);
    box.setWindowTitle(caption());
    box.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    int iconWidth = 0;
    if (icon != Icon::None) {
        const QStyle::StandardPixmap kind
            = icon == Icon::Critical ? QStyle::SP_MessageBoxCritical : QStyle::SP_MessageBoxWarning;
        const int size = box.style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &box);
        ui.iconLabel->setPixmap(box.style()->standardIcon(kind, nullptr, &box).pixmap(size, size));
        iconWidth = size + ui.questionLayout->horizontalSpacing();
    }
    ui.textLabel->setText(breakableText(text));
    ui.detailView->setPlainText(detail);
    ui.detailView->setVisible(!detail.isEmpty());
    const QList<std::pair<QDialogButtonBox::StandardButton, Answer>> answers = buttons == Buttons::YesNo
        ? QList{std::pair{QDialogButtonBox::Yes, Answer::Yes}, std::pair{QDialogButtonBox::No, Answer::No}}
        : buttons == Buttons::YesNoCancel
        ? QList{std::pair{QDialogButtonBox::Yes, Answer::Yes}, std::pair{QDialogButtonBox::No, Answer::No},
                std::pair{QDialogButtonBox::Cancel, Answer::Cancel}}
        : buttons == Buttons::YesNoToAllCancel
        ? QList{std::pair{QDialogButtonBox::Yes, Answer::Yes}, std::pair{QDialogButtonBox::YesToAll, Answer::YesToAll},
                std::pair{QDialogButtonBox::No, Answer::No}, std::pair{QDialogButtonBox::NoToAll, Answer::NoToAll},
                std::pair{QDialogButtonBox::Cancel, Answer::Cancel}}
        : buttons == Buttons::SaveDiscardCancel
        ? QList{std::pair{QDialogButtonBox::Save, Answer::Save}, std::pair{QDialogButtonBox::Discard, Answer::Discard},
                std::pair{QDialogButtonBox::Cancel, Answer::Cancel}}
        : QList{std::pair{QDialogButtonBox::Ok, Answer::Ok}};
    QDialogButtonBox::StandardButtons standard;
    for (const auto& [button, answer] : answers)
        standard |= button;
    ui.buttonBox->setStandardButtons(standard);
    if (QPushButton* yesToAll = ui.buttonBox->button(QDialogButtonBox::YesToAll))
        yesToAll->setText(yesToAllText());
    if (QPushButton* noToAll = ui.buttonBox->button(QDialogButtonBox::NoToAll))
        noToAll->setText(noToAllText());
    for (const Action& action : actions) {
        QPushButton* button = ui.buttonBox->addButton(action.text, QDialogButtonBox::ActionRole);
        button->setObjectName(action.objectName);
        button->setAutoDefault(false);
        QObject::connect(button, &QPushButton::clicked, &box, [&box, run = action.run] { reportErrors(&box, run); });
    }
    // The third answer closes the box as Yes and No do.
    QPushButton* other = nullptr;
    if (!otherText.isEmpty()) {
        other = ui.buttonBox->addButton(otherText, QDialogButtonBox::ActionRole);
        other->setObjectName(QStringLiteral("otherAnswerButton"));
        other->setAutoDefault(false);
    }
    // The answer that does least is the default, as in the message boxes.
    const QDialogButtonBox::StandardButton preferred = buttons == Buttons::YesNo  ? QDialogButtonBox::No
        : buttons == Buttons::YesNoCancel || buttons == Buttons::YesNoToAllCancel ? QDialogButtonBox::Yes
        : buttons == Buttons::SaveDiscardCancel                                   ? QDialogButtonBox::Save
                                                                                  : QDialogButtonBox::Ok;
    QPushButton* defaultButton = ui.buttonBox->button(preferred);
    defaultButton->setDefault(true);
    defaultButton->setFocus();
    fitDialog(box, ui, iconWidth, !detail.isEmpty(), parent);

    if (testState().enabled) {
        QStringList buttonTexts;
        for (QDialogButtonBox::StandardButton which :
             {QDialogButtonBox::Yes, QDialogButtonBox::YesToAll, QDialogButtonBox::No, QDialogButtonBox::NoToAll,
              QDialogButtonBox::Save, QDialogButtonBox::Discard, QDialogButtonBox::Cancel, QDialogButtonBox::Ok})
            if (const QPushButton* button = ui.buttonBox->button(which))
                buttonTexts.append(button->text());
        if (other)
            buttonTexts.append(other->text());
        QList<Action> shownActions = actions;
        for (qsizetype i = 0; i < shownActions.size(); ++i)
            shownActions[i].text = ui.buttonBox->findChild<QPushButton*>(actions[i].objectName)->text();
        return answerFromQueue(Shown{box.windowTitle(), text, icon, buttons, buttonTexts, detail, shownActions});
    }

    Answer answer = closedAnswer(buttons);
    QObject::connect(ui.buttonBox, &QDialogButtonBox::clicked, &box, [&](QAbstractButton* clicked) {
        if (clicked == other) {
            answer = Answer::Other;
            box.accept();
            return;
        }
        const QDialogButtonBox::StandardButton which = ui.buttonBox->standardButton(clicked);
        for (const auto& [button, value] : answers) {
            if (button == which) {
                answer = value;
                box.accept();
            }
        }
    });
    box.exec();
    return answer;
}

} // namespace

Answer show(QWidget* parent, const QString& text, Icon icon, Buttons buttons, const QString& detail,
            const QList<Action>& actions, const QString& otherButton)
{
    if ((!detail.isEmpty() && buttons != Buttons::SaveDiscardCancel) || !actions.isEmpty() || !otherButton.isEmpty())
        return showInDialog(parent, text, icon, buttons, detail, actions, otherButton);

    // Built in test mode too, so a test reads the buttons' texts from the
    // real box (Qt's own translation gives them).
    KeptOnScreen<QMessageBox> box(parent);
    setUp(box, text, icon, buttons);
    box.setDetailedText(detail);
    if (testState().enabled) {
        QStringList buttonTexts;
        for (QMessageBox::StandardButton which :
             {QMessageBox::Yes, QMessageBox::YesToAll, QMessageBox::No, QMessageBox::NoToAll, QMessageBox::Save,
              QMessageBox::Discard, QMessageBox::Cancel, QMessageBox::Ok})
            if (const QAbstractButton* button = box.button(which))
                buttonTexts.append(button->text());
        return answerFromQueue(Shown{box.windowTitle(), text, icon, buttons, buttonTexts, detail, {}});
    }

    switch (box.exec()) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::YesToAll:
        return Answer::YesToAll;
    case QMessageBox::No:
        return Answer::No;
    case QMessageBox::NoToAll:
        return Answer::NoToAll;
    case QMessageBox::Ok:
        return Answer::Ok;
    case QMessageBox::Save:
        return Answer::Save;
    case QMessageBox::Discard:
        return Answer::Discard;
    default:
        return closedAnswer(buttons);
    }
}

void showError(QWidget* parent, const QString& text)
{
    show(parent, text, Icon::Critical, Buttons::Ok);
}

bool reportErrors(QWidget* parent, const std::function<void()>& command)
{
    // The program's own error stands first, so that its message() is used even if the class is
    // also a std::exception. The last handler knows nothing about what was thrown and shows a box
    // without text. Each of them ends in the false below.
    try {
        command();
        return true;
    } catch (const TrinketeerError& error) {
        showError(parent, error.message());
    } catch (const std::exception& error) {
        showError(parent, QString::fromLocal8Bit(error.what()));
    } catch (...) {
        showError(parent, QString());
    }
    return false;
}

void enableTestMode()
{
    testState().enabled = true;
}

void disableTestMode()
{
    // Recorded boxes and unused answers stay; takeLeftovers() clears them.
    testState().enabled = false;
}

void setNextAnswer(Answer answer)
{
    // Calls add up: Yes and then No answers the first question with Yes and the second with No.
    testState().answers.append(answer);
}

QList<Shown> takeShown()
{
    return std::exchange(testState().shown, {});
}

Leftovers takeLeftovers()
{
    TestState& test = testState();
    // The values follow the order of the fields in Leftovers: unread, unusedAnswers, unanswered.
    // The mode itself stays as it is.
    return {std::exchange(test.shown, {}), std::exchange(test.answers, {}), std::exchange(test.unanswered, {})};
}

} // namespace MessageBox
