#pragma once

// Checks shared by the undo tests: what a save leaves on disk before and
// after an edit, compared file by file.

#include "../scenario/ProjectFixture.h"

#include "editor/EditHistory.h"
#include "editor/MainData.h"
#include "TestUtils.h"

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QMap>

#include <functional>

namespace {

// Makes the item current, as the item editor's list does.
[[maybe_unused]] void SelectItem(TMainData &AData, const QString &AIdentificator)
{
    TBindSourceAdapter &items = AData.pbsProductInfo;
    items.SetItemIndex(items.RowOf(AData.Scenario()->FindGoods(AIdentificator)));
    ASSERT_EQ(AData.ProductInfo()->FIdentificator, AIdentificator);
}

// Every file of the game folder by its path: what a save left on disk.
QMap<QString, QByteArray> SavedFiles(TMainData &AData, const TProjectFixture &AFixture,
                                     const std::function<void()> &ASave = {})
{
    if (ASave)
        ASave();
    else
        AData.Save();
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

// The edit just made (one command on the stack): undo, redo, undo, redo,
// undo. After each undo the files a save writes are those saved before the
// edit, after each redo those saved after it. ASave: how a window saves
// (the data module's save when empty).
[[maybe_unused]] void ExpectUndoAndRedoExact(TMainData &AData, const TProjectFixture &AFixture,
                                             const std::function<void()> &ASave = {})
{
    QUndoStack &stack = AData.History().Stack();
    ASSERT_EQ(stack.count(), 1);
    // A save creates the scenario's own copy of a file it changes the
    // first time; from then on every save writes it.
    if (ASave)
        ASave();
    else
        AData.Save();
    stack.undo();
    const QMap<QString, QByteArray> before = SavedFiles(AData, AFixture, ASave);
    stack.redo();
    EXPECT_TRUE(AData.IsProjectChanged());
    const QMap<QString, QByteArray> after = SavedFiles(AData, AFixture, ASave);
    EXPECT_NE(Differences(after, before), "") << "the edit changed nothing a save writes";
    stack.undo();
    EXPECT_TRUE(AData.IsProjectChanged()); // away from the state just saved
    EXPECT_EQ(Differences(SavedFiles(AData, AFixture, ASave), before), "");
    stack.redo();
    EXPECT_EQ(Differences(SavedFiles(AData, AFixture, ASave), after), "");
    stack.undo();
    EXPECT_EQ(Differences(SavedFiles(AData, AFixture, ASave), before), "");
    // Saved at the state before: done again it is a change, undone it is
    // none (nothing the edit ran marked the project outside the history).
    stack.redo();
    EXPECT_TRUE(AData.IsProjectChanged());
    stack.undo();
    EXPECT_FALSE(AData.IsProjectChanged());
}

} // namespace
