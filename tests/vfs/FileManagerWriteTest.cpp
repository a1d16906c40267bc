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
