#include "app/MessageBox.h"

#include "base/TrinketeerError.h"
#include "ui_DetailedQuestion.h"

#include <QCoreApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>

namespace MessageBox {

namespace {

constexpr int DetailColumns = 100;
constexpr int DetailLines = 14;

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

QMessageBox::Icon boxIcon(Icon icon)
{
    return icon == Icon::Critical ? QMessageBox::Critical
        : icon == Icon::Warning   ? QMessageBox::Warning
                                  : QMessageBox::NoIcon;
}

// A Yes/No question with a list below its text, too long for a message box:
// wide enough for paragraphs, scrolling when there are many. No is the
// default, and closing the box answers No.
Answer askWithDetail(QWidget* parent, const QString& caption, const QString& text, Icon icon, const QString& detail)
{
    QDialog box(parent);
    Ui::DetailedQuestion ui;
    ui.setupUi(&box);
    box.setWindowTitle(caption);
    box.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    if (icon != Icon::None) {
        const QStyle::StandardPixmap kind
            = icon == Icon::Critical ? QStyle::SP_MessageBoxCritical : QStyle::SP_MessageBoxWarning;
        const int size = box.style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &box);
        ui.QuestionIcon->setPixmap(box.style()->standardIcon(kind, nullptr, &box).pixmap(size, size));
    }
    ui.QuestionText->setText(text);
    ui.QuestionDetail->setPlainText(detail);
    const QFontMetrics metrics(ui.QuestionDetail->font());
    ui.QuestionDetail->setMinimumSize(metrics.averageCharWidth() * DetailColumns, metrics.lineSpacing() * DetailLines);
    ui.QuestionButtons->button(QDialogButtonBox::No)->setDefault(true);
    ui.QuestionButtons->button(QDialogButtonBox::No)->setFocus();
    QObject::connect(ui.QuestionButtons, &QDialogButtonBox::accepted, &box, &QDialog::accept);
    QObject::connect(ui.QuestionButtons, &QDialogButtonBox::rejected, &box, &QDialog::reject);
    return box.exec() == QDialog::Accepted ? Answer::Yes : Answer::No;
}

} // namespace

Answer show(QWidget* parent, const QString& text, Icon icon, Buttons buttons, const QString& detail)
{
    const QString caption = QCoreApplication::applicationName();
    TestState& test = testState();
    if (test.enabled) {
        test.shown.append(Shown{caption, text, icon, buttons, detail});
        return test.answers.isEmpty() ? Answer::Ok : test.answers.takeFirst();
    }

    if (!detail.isEmpty() && buttons == Buttons::YesNo)
        return askWithDetail(parent, caption, text, icon, detail);

    QMessageBox box(parent);
    box.setWindowTitle(caption);
    box.setText(text);
    box.setIcon(boxIcon(icon));
    if (buttons == Buttons::YesNoCancel) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Yes);
        box.setEscapeButton(QMessageBox::Cancel);
    } else if (buttons == Buttons::YesNo) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::No);
        box.setEscapeButton(QMessageBox::No);
    } else {
        box.setStandardButtons(QMessageBox::Ok);
    }
    box.setDetailedText(detail);
    switch (box.exec()) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    case QMessageBox::Ok:
        return Answer::Ok;
    default:
        return buttons == Buttons::YesNoCancel ? Answer::Cancel : buttons == Buttons::YesNo ? Answer::No : Answer::Ok;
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
