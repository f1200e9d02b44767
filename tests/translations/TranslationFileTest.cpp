// SPDX-License-Identifier: GPL-3.0-or-later
// translations/trinketeer_en.ts: every text translated, nothing left over,
// and nothing in the sources that the file does not have yet.
#include "support/TestFiles.h"

#include <QFile>
#include <QProcess>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace {

// What is wrong with a .ts file: unfinished, vanished or obsolete entries and
// empty translations, each as "context: source (what)".
QStringList problemsOf(const QByteArray& ts)
{
    QStringList problems;
    QXmlStreamReader xml(ts);
    QString context;
    QString source;
    int messages = 0;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"name") {
            context = xml.readElementText();
        } else if (xml.name() == u"source") {
            source = xml.readElementText();
        } else if (xml.name() == u"translation") {
            ++messages;
            const QString type = xml.attributes().value(QStringLiteral("type")).toString();
            // A text with a count (%n) has one form for each number class
            // instead of one text, and every form must be there.
            QStringList forms;
            QString text;
            while (xml.readNext() != QXmlStreamReader::EndElement || xml.name() != u"translation") {
                if (xml.atEnd())
                    break;
                if (xml.isCharacters())
                    text += xml.text();
                else if (xml.isStartElement() && xml.name() == u"numerusform")
                    forms.append(xml.readElementText());
            }
            if (forms.isEmpty())
                forms.append(text);
            if (!type.isEmpty())
                problems.append(QStringLiteral("%1: %2 (%3)").arg(context, source, type));
            else if (forms.contains(QString()))
                problems.append(QStringLiteral("%1: %2 (empty)").arg(context, source));
        }
    }
    if (xml.hasError())
        problems.append(QStringLiteral("not a readable .ts file: ") + xml.errorString());
    if (messages == 0)
        problems.append(QStringLiteral("no message at all"));
    return problems;
}

QByteArray tsWith(const char* translation)
{
    return QByteArray("<?xml version=\"1.0\" encoding=\"utf-8\"?><TS version=\"2.1\" language=\"en\"><context>"
                      "<name>C</name><message><source>実行</source>")
        + translation + "</message></context></TS>";
}

} // namespace

TEST(TranslationFile, TheCheckFindsEveryKindOfGap)
{
    EXPECT_EQ(problemsOf(tsWith("<translation>Write files</translation>")), QStringList());
    EXPECT_EQ(problemsOf(tsWith("<translation type=\"unfinished\">Write</translation>")),
              QStringList{QStringLiteral("C: 実行 (unfinished)")});
    EXPECT_EQ(problemsOf(tsWith("<translation type=\"vanished\">Write files</translation>")),
              QStringList{QStringLiteral("C: 実行 (vanished)")});
    EXPECT_EQ(problemsOf(tsWith("<translation type=\"obsolete\">Write files</translation>")),
              QStringList{QStringLiteral("C: 実行 (obsolete)")});
    EXPECT_EQ(problemsOf(tsWith("<translation></translation>")), QStringList{QStringLiteral("C: 実行 (empty)")});
    EXPECT_EQ(problemsOf(tsWith("<translation><numerusform>%n file</numerusform>"
                                "<numerusform>%n files</numerusform></translation>")),
              QStringList());
    EXPECT_EQ(problemsOf(tsWith("<translation><numerusform>%n file</numerusform>"
                                "<numerusform></numerusform></translation>")),
              QStringList{QStringLiteral("C: 実行 (empty)")});
}

TEST(TranslationFile, EveryTextIsTranslated)
{
    EXPECT_EQ(problemsOf(readBytes(QStringLiteral(TRINKETEER_TS_FILE))), QStringList());
}

TEST(TranslationFile, IsInStepWithTheSources)
{
    // lupdate on a copy: a text new in the sources comes in unfinished, one
    // that is gone from them turns vanished.
    TempFolder temp;
    const QString copy = temp.file(QStringLiteral("trinketeer_en.ts"));
    writeBytes(copy, readBytes(QStringLiteral(TRINKETEER_TS_FILE)));
    QProcess lupdate;
    lupdate.setProcessChannelMode(QProcess::MergedChannels);
    lupdate.start(QStringLiteral(TRINKETEER_LUPDATE),
                  {QStringLiteral("-locations"), QStringLiteral("none"), QStringLiteral("-source-language"),
                   QStringLiteral("ja"), QStringLiteral("-target-language"), QStringLiteral("en"),
                   QStringLiteral(TRINKETEER_SOURCES), QStringLiteral("-ts"), copy});
    ASSERT_TRUE(lupdate.waitForFinished(-1));
    ASSERT_EQ(lupdate.exitCode(), 0) << lupdate.readAll().toStdString();

    EXPECT_EQ(problemsOf(readBytes(copy)), QStringList())
        << "run scripts/update-translations.sh and translate what is new";
}
