#include "../scenario/ProjectFixture.h"

#include "editor/EditHistory.h"
#include "editor/MainData.h"
#include "editor/ProjectOpen.h"
#include "TestUtils.h"

#include <gtest/gtest.h>

#include <QDirIterator>

#include <functional>

namespace {

// Every file of the game folder by its path: what a save left on disk.
QMap<QString, QByteArray> SavedFiles(TMainData &AData, const TProjectFixture &AFixture)
{
    AData.SaveProject();
    QMap<QString, QByteArray> files;
    QDirIterator it(AFixture.Dir.path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files.insert(path.mid(AFixture.Dir.path().size()), ReadFile(path));
    }
    return files;
}

// The files that differ, with their first differing line: short messages.
std::string Differences(const QMap<QString, QByteArray> &AFirst, const QMap<QString, QByteArray> &ASecond)
{
    std::string text;
    QStringList names = AFirst.keys() + ASecond.keys();
    names.removeDuplicates();
    for (const QString &name : std::as_const(names)) {
        const QList<QByteArray> a = AFirst.value(name).split('\n'), b = ASecond.value(name).split('\n');
        if (a == b)
            continue;
        qsizetype line = 0;
        while (line < a.size() && line < b.size() && a[line] == b[line])
            ++line;
        text += name.toStdString() + ":" + std::to_string(line + 1) + ": " + a.value(line).trimmed().toStdString() +
                " | " + b.value(line).trimmed().toStdString() + "\n";
    }
    return text;
}

QVector<int> Links(const TMainData &AData, int AZone)
{
    return AData.Scenario()->GetZonesList()[AZone - 1]->FOutgoingZones;
}

} // namespace

// Each kind of edit: do, undo, redo, undo. After each undo the files a save
// writes are those saved before the edit, after each redo those saved after it.
TEST(EditHistory, UndoAndRedoPutBackExactlyWhatEachEditChanged)
{
    struct TCase {
        const char *Name;
        std::function<void(TMainData &)> Edit;
    };
    const TCase cases[] = {
        {"icon moved",
         [](TMainData &AData) {
             TZoneInfo *zone = AData.Scenario()->GetZonesList()[1];
             const QPoint from = zone->FPosition;
             zone->FPosition += QPoint(3, -2); // as a drag leaves it
             AData.History().IconMoved(2, from);
         }},
        {"link added",
         [](TMainData &AData) {
             AData.SelectZone(0);
             ASSERT_TRUE(AData.History().ToggleLink(4));
         }},
        {"link removed",
         [](TMainData &AData) {
             AData.SelectZone(1);
             ASSERT_FALSE(Links(AData, 2).isEmpty());
             ASSERT_TRUE(AData.History().ToggleLink(Links(AData, 2).first()));
         }},
        {"links generated",
         [](TMainData &AData) {
             for (TZoneInfo *zone : AData.Scenario()->GetZonesList())
                 zone->FOutgoingZones = {zone->ID()}; // saved like this first
             AData.SaveProject();
             AData.History().GenerateLinks();
         }},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        TProjectFixture f;
        TMainData data;
        OpenProject(data, "camp", "s");
        c.Edit(data);
        QUndoStack &stack = data.History().Stack();
        ASSERT_EQ(stack.count(), 1);
        // A save creates the scenario's own copy of a file it changes the
        // first time; from then on every save writes it.
        data.SaveProject();
        stack.undo();
        const QMap<QString, QByteArray> before = SavedFiles(data, f);
        stack.redo();
        EXPECT_TRUE(data.IsProjectChanged());
        const QMap<QString, QByteArray> after = SavedFiles(data, f);
        EXPECT_NE(Differences(after, before), "") << "the edit changed nothing a save writes";
        stack.undo();
        EXPECT_TRUE(data.IsProjectChanged()); // away from the state just saved
        EXPECT_EQ(Differences(SavedFiles(data, f), before), "");
        stack.redo();
        EXPECT_EQ(Differences(SavedFiles(data, f), after), "");
        stack.undo();
        EXPECT_EQ(Differences(SavedFiles(data, f), before), "");
    }
}

TEST(EditHistory, TheChangedMarkFollowsTheStack)
{
    TProjectFixture f;
    TMainData data;
    OpenProject(data, "camp", "s");
    QUndoStack &stack = data.History().Stack();
    int told = 0;
    TSubscription changed = data.OnProjectChanged.Subscribe([&] { ++told; });

    // Two drags are two steps; undoing both is the state loaded.
    TZoneInfo *zone = data.Scenario()->GetZonesList()[0];
    const QPoint start = zone->FPosition;
    for (int step = 1; step <= 2; ++step) {
        const QPoint from = zone->FPosition;
        zone->FPosition += QPoint(step, 0);
        data.History().IconMoved(1, from);
    }
    EXPECT_EQ(stack.count(), 2);
    EXPECT_TRUE(data.IsProjectChanged());
    EXPECT_GT(told, 0);
    stack.undo();
    EXPECT_EQ(zone->FPosition, start + QPoint(1, 0));
    stack.undo();
    EXPECT_EQ(zone->FPosition, start);
    EXPECT_FALSE(data.IsProjectChanged());

    // A click on an icon without movement is an edit too.
    data.History().IconMoved(1, zone->FPosition);
    EXPECT_TRUE(data.IsProjectChanged());
    EXPECT_EQ(stack.count(), 1); // the redo branch went with the new edit

    // Saved: that state is the clean one; undoing leaves it.
    data.SaveProject();
    EXPECT_FALSE(data.IsProjectChanged());
    stack.undo();
    EXPECT_TRUE(data.IsProjectChanged());
    stack.redo();
    EXPECT_FALSE(data.IsProjectChanged());

    // An edit the history does not hold keeps the project changed whatever
    // the stack does, until the next save.
    data.SetProjectChanged();
    stack.undo();
    stack.redo();
    EXPECT_TRUE(data.IsProjectChanged());

    // Undo makes the zone touched current.
    data.SelectZone(3);
    stack.undo();
    ASSERT_NE(data.ZoneInfo(), nullptr);
    EXPECT_EQ(data.ZoneInfo()->ID(), 1);

    // A new load starts a new history.
    OpenProject(data, "camp", "s");
    EXPECT_EQ(stack.count(), 0);
    EXPECT_FALSE(data.IsProjectChanged());
}
