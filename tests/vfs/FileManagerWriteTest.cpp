// Writes that fail on a full disk, and a file manager that starts from the disk.
#include "TestUtils.h"

#include "support/Exceptions.h"
#include "vfs/FileManager.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <functional>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// No file of the process may grow beyond ABytes while it lives: a full disk.
class TFileSizeLimit
{
public:
    explicit TFileSizeLimit(rlim_t ABytes)
        : FHandler(std::signal(SIGXFSZ, SIG_IGN))
    {
        getrlimit(RLIMIT_FSIZE, &FSaved);
        rlimit limited = FSaved;
        limited.rlim_cur = ABytes;
        FSet = setrlimit(RLIMIT_FSIZE, &limited) == 0;
    }
    ~TFileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &FSaved);
        std::signal(SIGXFSZ, FHandler);
    }
    bool IsSet() const { return FSet; }

private:
    void (*FHandler)(int);
    rlimit FSaved {};
    bool FSet = false;
};

TEST(FileManagerWrites, AFullDiskLeavesTheOldFileWholeAndSaysWhy)
{
    QTemporaryDir temp;
    const QString root = temp.path() + "/Data";
    // Small enough to sit in the write buffer: only the final flush fails.
    const QByteArray data(4000, 'n');
    const struct Case {
        const char *what;
        std::function<void()> write;
    } cases[] = {
        {"replace", [&] { FileManager()->ReplaceFileContents(":active:\\main.ini", data); }},
        {"copy", [&] { FileManager()->CopyFile("source\\new.ini", ":active:\\main.ini"); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(root + "/Scenario/Main.ini", "old contents");
        WriteFile(root + "/Source/new.ini", data);
        TFileManagerScope manager(root);
        manager->ConnectDirectoryAs("scenario", ":active:");
        QString message;
        {
            TFileSizeLimit limit(64);
            ASSERT_TRUE(limit.IsSet());
            try {
                c.write();
            } catch (const EInOutError &E) {
                message = E.Message();
            }
        }
        EXPECT_TRUE(message.contains(QString::fromLocal8Bit(strerror(EFBIG)))) << message.toStdString();
        EXPECT_EQ(ReadFile(root + "/Scenario/Main.ini"), "old contents");
        EXPECT_EQ(QDir(root + "/Scenario").entryList(QDir::Files | QDir::Hidden), QStringList {"Main.ini"});
        // With room on the disk the same write goes through.
        c.write();
        EXPECT_EQ(ReadFile(root + "/Scenario/Main.ini"), data);
    }
}

TEST(FileManagerWrites, DeletingLetsOnlyAFileAlreadyGonePass)
{
    QTemporaryDir temp;
    const QString root = temp.path() + "/Data";
    for (const char *file : {"Goods/Gone.ini", "Sub/Kept.ini", "Locked/Kept.ini"})
        WriteFile(root + "/Scenario/" + file, "x");
    TFileManagerScope manager(root);
    manager->ConnectDirectoryAs("scenario", ":active:");
    for (const char *name : {":active:\\goods\\gone.ini", ":active:\\sub\\kept.ini", ":active:\\locked\\kept.ini"})
        ASSERT_TRUE(manager->FileExists(name)) << name;

    // Removed behind the manager's back: deleted is deleted.
    ASSERT_TRUE(QFile::remove(root + "/Scenario/Goods/Gone.ini"));
    EXPECT_NO_THROW(manager->DeleteFile(":active:\\goods\\gone.ini"));
    EXPECT_FALSE(manager->FileExists(":active:\\goods\\gone.ini"));

    // Any other failure names the file and the system's reason.
    const auto failure = [&](const QString &AName, int AError) {
        const QString message = ErrorOf([&] { manager->DeleteFile(AName); });
        EXPECT_TRUE(message.contains(AName)) << message.toStdString();
        EXPECT_TRUE(message.contains(QString::fromLocal8Bit(strerror(AError)))) << message.toStdString();
    };
    ASSERT_TRUE(QDir(root + "/Scenario/Sub").removeRecursively());
    WriteFile(root + "/Scenario/Sub", "a file where the folder was");
    failure(":active:\\sub\\kept.ini", ENOTDIR);

    // A folder the user may not write to (no such thing for the superuser).
    if (geteuid() != 0) {
        const QString locked = root + "/Scenario/Locked";
        ASSERT_TRUE(QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner));
        failure(":active:\\locked\\kept.ini", EACCES);
        QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        EXPECT_TRUE(QFile::exists(locked + "/Kept.ini"));
    }
}

TEST(FileManagerWrites, AFileThatCannotBeReadIsNamedAsTheUserKnowsIt)
{
    QTemporaryDir temp;
    const QString root = temp.path() + "/Data";
    WriteFile(root + "/Scenario/Map/Links.ini", "[Zona-1]");
    TFileManagerScope manager(root);
    manager->ConnectDirectoryAs("scenario", ":active:");
    ASSERT_TRUE(manager->FileExists(":active:\\map\\links.ini"));
    // Replaced by a folder behind the manager's back: opened, but unreadable.
    ASSERT_TRUE(QFile::remove(root + "/Scenario/Map/Links.ini"));
    ASSERT_TRUE(QDir().mkpath(root + "/Scenario/Map/Links.ini"));
    QByteArray data;
    const QString message = ErrorOf([&] { manager->ReadFileContents(":active:\\map\\links.ini", data); });
    EXPECT_TRUE(message.startsWith("Cannot read file \":active:\\map\\links.ini\"")) << message.toStdString();
    EXPECT_TRUE(message.endsWith(QString::fromLocal8Bit(strerror(EISDIR)))) << message.toStdString();
}

TEST(FileManagerWrites, ANewManagerSeesTheDiskAfresh)
{
    // The disk resolver is shared by the process; folders made after an
    // earlier manager looked must be seen by the next one.
    QTemporaryDir temp;
    const QString root = temp.path() + "/Data";
    QDir().mkpath(root);
    {
        TFileManagerScope manager(root);
        EXPECT_FALSE(manager->FileExists(temp.path() + "/later/x.ini"));
        EXPECT_FALSE(manager->FileExists("mods\\m1\\x.ini"));
    }
    WriteFile(temp.path() + "/Later/X.ini", "later");
    WriteFile(root + "/Mods/M1/X.ini", "mod");
    TFileManagerScope manager(root);
    EXPECT_TRUE(manager->FileExists(temp.path() + "/later/x.ini"));
    EXPECT_TRUE(manager->FileExists("mods\\m1\\x.ini"));
}

} // namespace
