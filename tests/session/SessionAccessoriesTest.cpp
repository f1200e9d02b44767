// SPDX-License-Identifier: GPL-3.0-or-later
// The edits of a project's accessories: the list, the selected one, adding,
// copying, removing, renaming, moving, its trucks and values per truck; each
// edit marks the project modified and notifies, selecting alone does not.
#include "session/Session.h"

#include "base/TrinketeerError.h"
#include "storage/ProjectAccessories.h"
#include "support/TestFiles.h"

#include <functional>

#include <gtest/gtest.h>

namespace {

// Only the three name fields are filled, so every other value, the base folder included, keeps its
// default. The menu name is the name in capitals ("duck" gives "DUCK"), which lets a test tell the
// two fields apart.
AccessoryDefinition named(const QString& name, const QString& type = QStringLiteral("toyhang"))
{
    AccessoryDefinition d;
    d.accName = name;
    d.accType = type;
    d.menuName = name.toUpper();
    return d;
}

// Each test gets a fresh fixture, so neither the session nor the count of notifications carries
// over from one test to the next. The callback captures this, which holds because the session is a
// member and does not outlive the fixture.
struct SessionAccessoriesTest : ::testing::Test {
    SessionAccessoriesTest()
        : session(program.path())
    {
        SessionCallbacks callbacks;
        callbacks.changed = [this] { ++changes; };
        session.setCallbacks(callbacks);
    }

    // A saved project of three accessories (duck, cat, fox), opened afresh.
    void openThree()
    {
        // Only the first accessory is given a base folder. The tests rely on this when they expect
        // the other two to show the same folder through the session.
        Project project;
        project.definition = named(QStringLiteral("duck"));
        project.definition.rootFolder = QStringLiteral("/mods/set");
        setProjectAccessories(project,
                              {Accessory{project.definition, {}},
                               Accessory{named(QStringLiteral("cat"), QStringLiteral("toyseat")), {}},
                               Accessory{named(QStringLiteral("fox")), {}}});
        saveProject(folder.file(QStringLiteral("set.trnprj")), project);
        session.open(folder.file(QStringLiteral("set.trnprj")));
        // A failed ASSERT returns from this helper alone, not from the test that called it. The
        // helper has to return void for ASSERT to compile.
        ASSERT_FALSE(session.isModified());
        // Opening may notify as well, so the count restarts here and a test sees only what its own
        // edits cause.
        changes = 0;
    }

    QStringList names() const
    {
        QStringList list;
        for (const Accessory& accessory : session.accessoryList())
            list.append(accessory.values.accName);
        return list;
    }

    // Declared before the session because members are initialised in this order and the session's
    // constructor takes this folder's path.
    TempFolder program;
    TempFolder folder;
    Session session;
    int changes = 0;
};

TEST_F(SessionAccessoriesTest, SelectingShowsThatAccessoryWithTheProjectsBaseFolderAndChangesNothing)
{
    openThree();
    EXPECT_EQ(session.accessoryCount(), 3);
    EXPECT_EQ(session.definition().accName, QStringLiteral("duck"));
    session.selectAccessory(1);
    EXPECT_EQ(session.selectedAccessory(), 1);
    EXPECT_EQ(session.definition().accName, QStringLiteral("cat"));
    // The cat was saved without a base folder of its own, so this value can only come from the
    // project.
    EXPECT_EQ(session.definition().rootFolder, QStringLiteral("/mods/set"));
    // Selecting does notify, exactly once, although the project stays unmodified.
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(session.isModified());
    session.selectAccessory(7); // past the last: the last
    EXPECT_EQ(session.selectedAccessory(), 2);
    // Opening another project selects its first accessory.
    session.open(folder.file(QStringLiteral("set.trnprj")));
    // The selection stood at 2 before this, so 0 shows that opening resets it.
    EXPECT_EQ(session.selectedAccessory(), 0);
}

TEST_F(SessionAccessoriesTest, TheFormEditsTheSelectedAccessoryAndTheBaseFolderStaysTheProjects)
{
    openThree();
    session.selectAccessory(2);
    AccessoryDefinition fox = session.definition();
    fox.menuPrice = 400;
    // The folder is changed through the third accessory on purpose: the edit has to reach the
    // whole project, not just the one selected.
    fox.rootFolder = QStringLiteral("/mods/other");
    session.setDefinition(fox);
    EXPECT_TRUE(session.isModified());
    const QList<Accessory> all = session.accessoryList();
    EXPECT_EQ(all[2].values.menuPrice, 400);
    EXPECT_EQ(all[0].values.menuPrice, 0);
    for (const Accessory& accessory : all)
        EXPECT_EQ(accessory.values.rootFolder, QStringLiteral("/mods/other"));
    // This list leaves out the first accessory, so index 1 is the fox, the very one whose form
    // carried the new folder.
    EXPECT_TRUE(session.project().moreAccessories[1].values.rootFolder.isEmpty())
        << "only the first accessory keeps the base folder in the file";

    // The same values again change nothing.
    const int before = changes;
    session.setDefinition(session.definition());
    EXPECT_EQ(changes, before);
}

TEST_F(SessionAccessoriesTest, AddDuplicateRemoveAndRename)
{
    openThree();
    session.selectAccessory(1);
    session.addAccessory();
    EXPECT_EQ(names(), (QStringList{"duck", "cat", "fox", "accessory"}));
    EXPECT_EQ(session.selectedAccessory(), 3);
    EXPECT_EQ(session.definition().accType, QStringLiteral("toyseat")) << "in the type of the one selected before";
    EXPECT_TRUE(session.definition().menuName.isEmpty());
    session.addAccessory();
    // "accessory" is taken by the one just added, so the next free name gets a number, starting at
    // 2.
    EXPECT_EQ(names().last(), QStringLiteral("accessory_2"));

    session.selectAccessory(0);
    Accessory duck = session.selected();
    // The free function edits the local copy just as the session's method edits the selected
    // accessory on the next line. That makes the copy the expected value for the comparison after
    // duplicating.
    ASSERT_TRUE(setTruckValue(duck, {QStringLiteral("t1")}, QStringLiteral("MenuPrice"), QStringLiteral("9")));
    session.setTruckValue({QStringLiteral("t1")}, QStringLiteral("MenuPrice"), QStringLiteral("9"));
    session.duplicateAccessory();
    // The copy goes directly behind its source rather than to the end, and becomes the selected
    // one.
    EXPECT_EQ(names(), (QStringList{"duck", "duck_2", "cat", "fox", "accessory", "accessory_2"}));
    EXPECT_EQ(session.selectedAccessory(), 1);
    Accessory copy = session.selected();
    // The name is the one field meant to differ, so it is set back before the two are compared as
    // a whole.
    copy.values.accName = QStringLiteral("duck");
    EXPECT_EQ(copy, duck) << "the copy keeps every value, its values per truck too";

    // A long name makes room for the number.
    session.renameAccessory(QStringLiteral("abcdefghijk"));
    session.duplicateAccessory();
    // The source name has 11 letters. Its last two give way to "_2", so the copy's name is 11
    // characters long again.
    EXPECT_EQ(names()[2], QStringLiteral("abcdefghi_2"));

    // Seven accessories now, so 6 is the last index. Removing it leaves 0 to 5, and the selection
    // has to step back to 5.
    session.selectAccessory(6);
    EXPECT_TRUE(session.removeAccessory());
    EXPECT_EQ(session.selectedAccessory(), 5) << "the last removed: the one before it";
    session.selectAccessory(0);
    EXPECT_TRUE(session.removeAccessory());
    EXPECT_EQ(session.definition().accName, QStringLiteral("abcdefghijk"));
    // The removed duck was the accessory that held the folder in the file, so the folder has to
    // pass to the one that is now first.
    EXPECT_EQ(session.definition().rootFolder, QStringLiteral("/mods/set")) << "the base folder stays";
    while (session.accessoryCount() > 1)
        EXPECT_TRUE(session.removeAccessory());
    const int before = changes;
    EXPECT_FALSE(session.removeAccessory()) << "a project keeps one accessory";
    EXPECT_EQ(changes, before);
    EXPECT_TRUE(session.isModified());
}

// A project holds at most MaxAccessories: one more would be saved but not
// read back, so adding or copying past the bound is refused, saying why.
TEST_F(SessionAccessoriesTest, NoAccessoryIsAddedPastTheBound)
{
    Project project;
    QList<Accessory> accessories;
    // Filled through a saved file, which also shows that a project of exactly the bound can still
    // be read back.
    for (qint32 i = 0; i < MaxAccessories; ++i)
        accessories.append(Accessory{named(QStringLiteral("a%1").arg(i)), {}});
    setProjectAccessories(project, accessories);
    saveProject(folder.file(QStringLiteral("full.trnprj")), project);
    session.open(folder.file(QStringLiteral("full.trnprj")));
    ASSERT_EQ(session.accessoryCount(), MaxAccessories);
    changes = 0;
    // Each lambda has a type of its own; wrapping both in std::function gives the braced list one
    // element type to loop over.
    for (const auto& add : {std::function<void()>([this] { session.addAccessory(); }),
                            std::function<void()>([this] { session.duplicateAccessory(); })}) {
        try {
            add();
            ADD_FAILURE() << "added past the bound";
        } catch (const TrinketeerError& error) {
            EXPECT_TRUE(error.message().contains(QString::number(MaxAccessories))) << error.message().toStdString();
        }
    }
    // The refusal has to come before anything is touched: same count, no notification, not
    // modified.
    EXPECT_EQ(session.accessoryCount(), MaxAccessories);
    EXPECT_EQ(changes, 0);
    EXPECT_FALSE(session.isModified());
}

TEST_F(SessionAccessoriesTest, MovingKeepsTheSelectionOnItsAccessory)
{
    // The index in "to" is the place in the finished list, counted after the accessory has been
    // taken out. From duck, cat, fox, moving 0 to 2 gives cat, fox, duck.
    struct Case {
        qsizetype selected, from, to;
        QStringList order;
        qsizetype selectedAfter;
    };
    const Case cases[] = {
        {0, 0, 2, {"cat", "fox", "duck"}, 2}, // the selected one moves
        {1, 0, 2, {"cat", "fox", "duck"}, 0}, // one before it moves behind it
        {1, 2, 0, {"fox", "duck", "cat"}, 2}, // one behind it moves before it
        {0, 1, 2, {"duck", "fox", "cat"}, 0}, // both elsewhere
        {0, 1, 3, {"duck", "cat", "fox"}, 0}, // out of range: nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.order.join(u',').toStdString());
        // Opened afresh for each case, since the move before it left another order and selection
        // behind.
        openThree();
        session.selectAccessory(c.selected);
        const QString selectedName = session.definition().accName;
        session.moveAccessory(c.from, c.to);
        EXPECT_EQ(names(), c.order);
        EXPECT_EQ(session.selectedAccessory(), c.selectedAfter);
        // The index alone could match by chance; the name shows that it is still the same
        // accessory.
        EXPECT_EQ(session.definition().accName, selectedName);
    }
}

TEST_F(SessionAccessoriesTest, TrucksAndValuesPerTruckOfTheSelectedAccessory)
{
    openThree();
    session.selectAccessory(1);
    session.setAccessoryTrucks(TruckChoice::Only, {QStringLiteral("t1"), QStringLiteral("t2")});
    EXPECT_TRUE(session.isModified());
    EXPECT_EQ(session.selected().trucks.choice, TruckChoice::Only);
    EXPECT_EQ(session.accessoryAt(0).trucks.choice, TruckChoice::Every);

    const QStringList group{QStringLiteral("t1"), QStringLiteral("t2")};
    EXPECT_TRUE(session.setTruckValue(group, QStringLiteral("MenuModel"), QStringLiteral("/model/big.pmd")));
    // A truck with a value of its own gets that one, here t2 as part of the group. The next check
    // takes t3, which has none and falls back to the accessory's own model, left empty by this
    // fixture.
    EXPECT_EQ(resolve(session.selected(), QStringLiteral("t2")).menuModel, QStringLiteral("/model/big.pmd"));
    EXPECT_EQ(resolve(session.selected(), QStringLiteral("t3")).menuModel, QString());

    const int before = changes;
    // A price that is not a number is turned down with false rather than an exception, and without
    // a notification.
    EXPECT_FALSE(session.setTruckValue(group, QStringLiteral("MenuPrice"), QStringLiteral("lots")));
    EXPECT_FALSE(session.setTruckValue(group, QStringLiteral("AccType"), QStringLiteral("toybed")))
        << "the type belongs to the accessory as a whole";
    EXPECT_EQ(changes, before);

    // A value set for a group is held for each truck by itself, so resetting t1 leaves t2 with its
    // own.
    session.resetTruckValue({QStringLiteral("t1")}, QStringLiteral("MenuModel"));
    EXPECT_FALSE(hasTruckValue(session.selected(), QStringLiteral("t1"), QStringLiteral("MenuModel")));
    EXPECT_TRUE(hasTruckValue(session.selected(), QStringLiteral("t2"), QStringLiteral("MenuModel")));
    const int afterReset = changes;
    session.resetTruckValue({QStringLiteral("t1")}, QStringLiteral("MenuModel"));
    EXPECT_EQ(changes, afterReset) << "resetting what has no value of its own changes nothing";

    // Saved and opened again, every accessory keeps its own.
    session.saveTo(folder.file(QStringLiteral("again.trnprj")));
    // A second session has nothing in memory from the first, so what it lists must have come from
    // the file.
    Session reopened(program.path());
    reopened.open(folder.file(QStringLiteral("again.trnprj")));
    EXPECT_EQ(reopened.accessoryList(), session.accessoryList());
}

} // namespace
