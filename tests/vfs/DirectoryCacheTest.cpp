/*
 * Tests TDirectoryCache, the tree of folder nodes that holds TFileLink entries under
 * backslash-separated keys, together with TFileLink subscriptions, TFileInfo equality and
 * TLowerCaseStringList. AddFileLink creates the missing folder nodes along a key and takes the
 * link, naming it after the key's last component; GetDirectory, GetFileCache and TryGetFileData
 * then find it by key. Files in each node stay sorted, and one name may be a file or a folder but
 * not both. Clear, and deletion of a link, tell its subscribers it was deleted.
 */
#include "TestUtils.h"
#include "VfsTestUtils.h"

#include "vfs/DirectoryManager.h"

#include <gtest/gtest.h>

namespace {

// The TFileInfo has no add-on and uses the same path. The caller owns the returned link until
// AddFileLink accepts it.
TFileLink *NewLink(const QString &APath)
{
    return new TFileLink(std::make_shared<const TFileInfo>(nullptr, APath), nullptr, APath);
}

TEST(DirectoryCacheTest, AddCreatesNodesAndFindsByKey)
{
    TDirectoryCache root(QString(), nullptr);
    TFileLink *link = NewLink(QStringLiteral("a\\b\\c.ini"));
    root.AddFileLink(QStringLiteral("a\\b\\c.ini"), link);

    EXPECT_EQ(link->Name(), QStringLiteral("c.ini"));
    EXPECT_EQ(link->FullName(), QStringLiteral("a\\b\\c.ini"));
    TDirectoryCache *b = root.GetDirectory(u"a\\b\\");
    ASSERT_NE(b, nullptr);
    // With or without a trailing backslash the same node comes back, and an empty key gives the
    // node itself.
    EXPECT_EQ(b, root.GetDirectory(u"a\\b"));
    EXPECT_EQ(b->Name(), QStringLiteral("b"));
    EXPECT_EQ(root.GetDirectory(u""), &root);
    EXPECT_EQ(root.GetDirectory(u"a\\x"), nullptr);
    EXPECT_EQ(root.GetFileCache(u"a\\b\\c.ini"), link);
    EXPECT_EQ(root.GetFileCache(u"a\\b\\d.ini"), nullptr);
    EXPECT_EQ(root.GetFileCache(u"a\\c.ini"), nullptr);

    // A one-component key is looked up in the node itself.
    root.AddFileLink(QStringLiteral("m.ini"), NewLink(QStringLiteral("m.ini")));
    root.AddFileLink(QStringLiteral("z.ini"), NewLink(QStringLiteral("z.ini")));
    TDirectoryCache *folder = nullptr;
    int index = -1;
    // z.ini sorts after m.ini, so it sits at index 1.
    EXPECT_TRUE(root.TryGetFileData(u"z.ini", folder, index));
    EXPECT_EQ(folder, &root);
    EXPECT_EQ(index, 1);
    // n.ini sorts between m.ini and z.ini.
    EXPECT_FALSE(root.TryGetFileData(u"n.ini", folder, index));
    EXPECT_EQ(folder, &root);
    EXPECT_EQ(index, 1); // where it would go
    // When the folder itself is missing, folder comes back null.
    EXPECT_FALSE(root.TryGetFileData(u"q\\n.ini", folder, index));
    EXPECT_EQ(folder, nullptr);
    EXPECT_FALSE(root.TryGetFileData(u"", folder, index));
}

TEST(DirectoryCacheTest, KeepsListsSorted)
{
    TDirectoryCache root(QString(), nullptr);
    for (const char *name : {"d", "b", "e", "a", "c"})
        root.AddFileLink(QStringLiteral("f\\") + QLatin1String(name), NewLink(QLatin1String(name)));
    TDirectoryCache *folder = root.GetDirectory(u"f");
    ASSERT_EQ(folder->FilesCount(), 5);
    QString names;
    for (int i = 0; i < folder->FilesCount(); ++i)
        names += folder->Files(i)->Name();
    EXPECT_EQ(names, QStringLiteral("abcde"));
    // Index 5 is one past the last file; index 0 fails among folders because f holds none.
    EXPECT_THROW(folder->GetFileLink(5), EArgumentOutOfRangeException);
    EXPECT_THROW(folder->GetDirectoryCache(0), EArgumentOutOfRangeException);
}

TEST(DirectoryCacheTest, NameCannotBeFileAndFolder)
{
    TDirectoryCache root(QString(), nullptr);
    root.AddFileLink(QStringLiteral("x"), NewLink(QStringLiteral("x")));
    root.AddFileLink(QStringLiteral("d\\y"), NewLink(QStringLiteral("d\\y")));
    root.AddFileLink(QStringLiteral("p\\f"), NewLink(QStringLiteral("p\\f")));

    // Each key clashes with an existing entry. x is a file, so x\y cannot make a folder of it; nor
    // can p\f\g make a folder of the file p\f. d is a folder, and d\y exists already. A clashing
    // root-level file is shown with a leading backslash in the message.
    struct TCase {
        QString Key;
        QString Message;
    } cases[] = {
        {QStringLiteral("x\\y"),
         QStringLiteral("Есть файл с названием: \\x. Нельзя создать папку с таким же названием.")},
        {QStringLiteral("p\\f\\g"),
         QStringLiteral("Есть файл с названием: p\\f. Нельзя создать папку с таким же названием.")},
        {QStringLiteral("d"), QStringLiteral("Есть каталог с названием: d. Нельзя создать файл с таким же названием.")},
        {QStringLiteral("d\\y"), QStringLiteral("Уже есть файл с названием: d\\y")},
    };
    for (const TCase &item : cases) {
        // The unique_ptr frees the link when AddFileLink throws; release runs only once the tree
        // has accepted it, since the tree then owns it.
        std::unique_ptr<TFileLink> link(NewLink(item.Key));
        try {
            root.AddFileLink(item.Key, link.get());
            link.release();
            ADD_FAILURE() << item.Key.toStdString();
        } catch (const EFileManagerException &E) {
            EXPECT_EQ(E.Message(), item.Message);
        }
    }
    // The failed adds left nothing behind: the root still holds only x, and d only y.
    EXPECT_EQ(root.FilesCount(), 1);
    EXPECT_EQ(root.GetDirectory(u"d")->FilesCount(), 1);
}

TEST(DirectoryCacheTest, SubscriptionsAreToldInReverseOrder)
{
    TRecorder first, second;
    QStringList order;
    struct TOrder {
        static void Deleted(void *AUserValue) { static_cast<QStringList *>(AUserValue)->append(QStringLiteral("x")); }
    };
    {
        std::unique_ptr<TFileLink> link(NewLink(QStringLiteral("a")));
        link->Subscribe(first.Container());
        // first subscribes twice but hears each event once, so subscribing one container again
        // does not add a second subscription.
        link->Subscribe(first.Container());
        link->Subscribe(second.Container());
        EXPECT_TRUE(link->HasSubscribers());

        link->DoUpdateFile();
        EXPECT_EQ(first.Events, QStringList {QStringLiteral("updated")});

        link->DoDeleteFile();
        EXPECT_EQ(first.Events, (QStringList {QStringLiteral("updated"), QStringLiteral("deleted")}));
        EXPECT_EQ(second.Events, (QStringList {QStringLiteral("updated"), QStringLiteral("deleted")}));
        // Deletion drops every subscription as well.
        EXPECT_FALSE(link->HasSubscribers());

        link->Subscribe(first.Container());
        link->Unsubscribe(first.Container());
        EXPECT_FALSE(link->HasSubscribers());
    }
    // Destroying the link after Unsubscribe adds nothing to first's events.
    EXPECT_EQ(first.Events.size(), 2);

    // Destruction tells the last subscriber first.
    struct TTagged {
        QStringList *Log;
        QString Tag;
        static void Deleted(void *AUserValue)
        {
            auto *self = static_cast<TTagged *>(AUserValue);
            self->Log->append(self->Tag);
        }
    } a {&order, QStringLiteral("first")}, b {&order, QStringLiteral("second")};
    auto *link = NewLink(QStringLiteral("b"));
    link->Subscribe({&a, nullptr, &TTagged::Deleted});
    link->Subscribe({&b, nullptr, &TTagged::Deleted});
    delete link;
    EXPECT_EQ(order, (QStringList {QStringLiteral("second"), QStringLiteral("first")}));
}

TEST(DirectoryCacheTest, ClearDestroysEverythingBelow)
{
    TRecorder recorder;
    TDirectoryCache root(QString(), nullptr);
    TFileLink *link = NewLink(QStringLiteral("a\\b\\c"));
    root.AddFileLink(QStringLiteral("a\\b\\c"), link);
    link->Subscribe(recorder.Container());
    root.AddFileLink(QStringLiteral("top"), NewLink(QStringLiteral("top")));
    // Clear(false) deletes the nested link too, telling its subscriber, and leaves the root empty.
    root.Clear(false);
    EXPECT_TRUE(root.IsEmpty());
    EXPECT_EQ(recorder.Events, QStringList {QStringLiteral("deleted")});
}

TEST(DirectoryCacheTest, FileInfoIdentity)
{
    auto addOn = std::make_shared<TMemoryAddOn>();
    auto other = std::make_shared<TMemoryAddOn>();
    const TFileInfo a(addOn, QStringLiteral("gfx\\a.png"));
    const TFileInfo b(addOn, QStringLiteral("gfx\\a.png"));
    // Equal only when both the add-on pointer and the path match; a null add-on, another add-on,
    // or the path in another case each make them unequal.
    EXPECT_TRUE(a.Equals(b));
    EXPECT_EQ(a.HashCode(), b.HashCode());
    EXPECT_NE(a, TFileInfo(nullptr, QStringLiteral("gfx\\a.png")));
    EXPECT_NE(a, TFileInfo(other, QStringLiteral("gfx\\a.png")));
    EXPECT_NE(a, TFileInfo(addOn, QStringLiteral("gfx\\A.png")));
}

TEST(DirectoryCacheTest, LowerCaseStringListStoresLowerCase)
{
    TLowerCaseStringList list;
    list.SetSorted(true);
    // Entries are lowered as they are added, so A.png sorts before B.png.
    list.AddStrings({QStringLiteral("Gfx\\Icons\\B.png"), QStringLiteral("Gfx\\Icons\\A.png")});
    list.Add(QStringLiteral("ПАПКА\\Файл.INI"));
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list[0], QStringLiteral("gfx\\icons\\a.png"));
    EXPECT_EQ(list[2], QStringLiteral("папка\\файл.ini"));
    int index;
    // Find lowers its argument before searching, so any case finds b.png at index 1.
    EXPECT_TRUE(list.Find(QStringLiteral("GFX\\icons\\b.png"), index));
    EXPECT_EQ(index, 1);
    EXPECT_FALSE(list.Find(QStringLiteral("gfx\\"), index));
    EXPECT_EQ(index, 0); // a prefix search starts here
}

} // namespace
