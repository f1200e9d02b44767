#include "base/SafeFile.h"
#include "base/MakeFolders.h"
#include "base/TrinketeerError.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

TEST(MakeFolders, MakesEveryMissingLevelAndLeavesExistingOnes)
{
    TempFolder folder;
    const QString deep = folder.file(QStringLiteral("def/vehicle/truck/daf.xf/accessory/toyhang"));
    makeFolders(deep);
    EXPECT_TRUE(QFileInfo(deep).isDir());
    writeBytes(deep + QStringLiteral("/duck.sii"), "kept");
    makeFolders(deep);
    EXPECT_EQ(readBytes(deep + QStringLiteral("/duck.sii")), QByteArray("kept"));

    // Adjacent separators count as one, as they do to the system.
    makeFolders(folder.file(QStringLiteral("a//b")));
    EXPECT_TRUE(QFileInfo(folder.file(QStringLiteral("a/b"))).isDir());
}

TEST(MakeFolders, AFileInTheWayIsNamedWithTheReason)
{
    TempFolder folder;
    for (const char* blocker : {"def/vehicle", "def/vehicle/truck/daf.xf/accessory/toyhang"}) {
        const QString path = folder.file(QString::fromUtf8(blocker));
        QDir(folder.path()).removeRecursively();
        QDir().mkpath(folder.path());
        writeBytes(path, "a file");
        try {
            makeFolders(folder.file(QStringLiteral("def/vehicle/truck/daf.xf/accessory/toyhang")));
            ADD_FAILURE() << "made folders through the file " << blocker;
        } catch (const TrinketeerError& e) {
            const QString named = folderCreateErrorText(path, QString());
            EXPECT_TRUE(e.message().startsWith(named)) << e.message().toStdString();
            EXPECT_GT(e.message().size(), named.size()) << "the system's reason is missing";
        }
    }
}
