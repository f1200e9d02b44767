#include "app/MessageBox.h"

#include "base/TrinketeerError.h"

#include <QCoreApplication>
#include <QMessageBox>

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

} // namespace

Answer show(QWidget* parent, const QString& text, Icon icon, Buttons buttons)
{
    const QString caption = QCoreApplication::applicationName();
    TestState& test = testState();
    if (test.enabled) {
        test.shown.append(Shown{caption, text, icon, buttons});
        return test.answers.isEmpty() ? Answer::Ok : test.answers.takeFirst();
    }

    QMessageBox box(parent);
    box.setWindowTitle(caption);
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
