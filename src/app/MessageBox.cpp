#include "app/MessageBox.h"

#include "base/TrinketeerError.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>

namespace MessageBox {

namespace {

struct TestState {
    bool enabled = false;
    QList<Answer> answers;
    QList<Shown> shown;
};

TestState& testState()
{
    static TestState state;
    return state;
}

void setUp(QMessageBox& box, const QString& text, Icon icon, Buttons buttons)
{
    box.setWindowTitle(QCoreApplication::applicationName());
    box.setText(text);
    box.setIcon(icon == Icon::Critical      ? QMessageBox::Critical
                    : icon == Icon::Warning ? QMessageBox::Warning
                                            : QMessageBox::NoIcon);
    if (buttons == Buttons::YesNoCancel) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Yes);
        box.setEscapeButton(QMessageBox::Cancel);
    } else {
        box.setStandardButtons(QMessageBox::Ok);
    }
}

} // namespace

Answer show(QWidget* parent, const QString& text, Icon icon, Buttons buttons)
{
    // Built in test mode too, so a test reads the buttons' texts from the
    // real box (Qt's own translation gives them).
    QMessageBox box(parent);
    setUp(box, text, icon, buttons);
    TestState& test = testState();
    if (test.enabled) {
        QStringList buttonTexts;
        for (QMessageBox::StandardButton which :
             {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel, QMessageBox::Ok})
            if (const QAbstractButton* button = box.button(which))
                buttonTexts.append(button->text());
        test.shown.append(Shown{box.windowTitle(), text, icon, buttons, buttonTexts});
        return test.answers.isEmpty() ? Answer::Ok : test.answers.takeFirst();
    }

    switch (box.exec()) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    case QMessageBox::Ok:
        return Answer::Ok;
    default:
        return buttons == Buttons::YesNoCancel ? Answer::Cancel : Answer::Ok;
    }
}

void showError(QWidget* parent, const QString& text)
{
    show(parent, text, Icon::Critical, Buttons::Ok);
}

bool reportErrors(QWidget* parent, const std::function<void()>& command)
{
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

void setNextAnswer(Answer answer)
{
    testState().answers.append(answer);
}

QList<Shown> takeShown()
{
    QList<Shown> shown;
    shown.swap(testState().shown);
    testState().answers.clear();
    return shown;
}

} // namespace MessageBox
