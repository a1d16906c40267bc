/*
 * Tests TDiskPathResolver, which maps a path written in any case and with either slash to the real
 * path on disk by listing folders and matching names without regard to case. Listings are cached,
 * so a file created behind the resolver's back is seen only after Forget, Refresh or Clear, while
 * folders the resolver creates itself are known at once. A two-argument form takes a base used
 * exactly as written and resolves only the part after it.
 */
#include "TestUtils.h"

#include "vfs/DiskPathResolver.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class DiskPathResolverTest : public ::testing::Test
{
protected:
    // readme.txt and README.txt in Twin give ExactMatchWins two candidates for one name.
    void SetUp() override
    {
        FBase = FTemp.path();
        WriteFile(FBase + "/Data/Goods/AK74.ini", "ak");
        WriteFile(FBase + "/Data/Map/TypeLands/Forest.ini", "forest");
        WriteFile(FBase + "/Data/Twin/readme.txt", "lower");
        WriteFile(FBase + "/Data/Twin/README.txt", "upper");
    }

    QTemporaryDir FTemp;
    QString FBase;
    TDiskPathResolver FResolver;
};

TEST_F(DiskPathResolverTest, MatchesWithoutRegardToCase)
{
    QString real;
    EXPECT_TRUE(FResolver.FileExists(FBase + "/data/goods/ak74.ini", &real));
    EXPECT_EQ(real, FBase + "/Data/Goods/AK74.ini");
    // Backslashes and upper case in the asked path are both accepted; the result uses forward
    // slashes and the disk's own case.
    EXPECT_TRUE(FResolver.FileExists(FBase + "\\DATA\\map\\typelands\\FOREST.INI", &real));
    EXPECT_EQ(real, FBase + "/Data/Map/TypeLands/Forest.ini");

    // Folders are not files and files are not folders.
    EXPECT_FALSE(FResolver.FileExists(FBase + "/data/goods"));
    EXPECT_TRUE(FResolver.DirectoryExists(FBase + "/data/goods/", &real));
    EXPECT_EQ(real, FBase + "/Data/Goods");
    EXPECT_FALSE(FResolver.DirectoryExists(FBase + "/data/goods/ak74.ini"));
    EXPECT_FALSE(FResolver.FileExists(FBase + "/data/goods/ak74.ini/x"));
    EXPECT_FALSE(FResolver.FileExists(FBase + "/data/nothing/ak74.ini"));

    TDiskPathResolver::TEntryKind kind;
    // The doubled slash and the trailing slash are dropped, and kind reports a folder.
    EXPECT_EQ(FResolver.Resolve(FBase + "/data//MAP/", &kind), FBase + "/Data/Map");
    EXPECT_EQ(kind, TDiskPathResolver::ekFolder);
}

TEST_F(DiskPathResolverTest, ExactMatchWins)
{
    QString real;
    // A name that matches one entry's case exactly picks that entry.
    ASSERT_TRUE(FResolver.FileExists(FBase + "/data/twin/readme.txt", &real));
    EXPECT_EQ(real, FBase + "/Data/Twin/readme.txt");
    ASSERT_TRUE(FResolver.FileExists(FBase + "/data/twin/README.txt", &real));
    EXPECT_EQ(real, FBase + "/Data/Twin/README.txt");
    // Neither is exact: always the same one of them.
    ASSERT_TRUE(FResolver.FileExists(FBase + "/data/twin/ReadMe.txt", &real));
    EXPECT_EQ(real, FBase + "/Data/Twin/README.txt");
}

TEST_F(DiskPathResolverTest, MapsAndCreatesMissingParts)
{
    int missing;
    // missing is the offset in the result where the first part absent from disk begins; for a path
    // that exists in full it equals the result's length.
    const QString mapped = FResolver.MapPath(FBase + "/data/goods/new/x.ini", &missing);
    EXPECT_EQ(mapped, FBase + "/Data/Goods/new/x.ini");
    EXPECT_EQ(mapped.mid(missing), QStringLiteral("new/x.ini"));
    const QString existing = FResolver.MapPath(FBase + "/data/goods/ak74.ini", &missing);
    EXPECT_EQ(existing, FBase + "/Data/Goods/AK74.ini");
    EXPECT_EQ(missing, existing.size());

    // Creates new and deeper under the real Goods folder, in the case given.
    EXPECT_EQ(FResolver.ForceDirectories(FBase + "/data/goods/new/deeper"), FBase + "/Data/Goods/new/deeper");
    EXPECT_TRUE(QFileInfo(FBase + "/Data/Goods/new/deeper").isDir());
    // Seen at once although the folder was listed before.
    EXPECT_TRUE(FResolver.DirectoryExists(FBase + "/data/goods/NEW"));

    // Virtual names never reach the disk, and a file cannot become a folder.
    EXPECT_EQ(FResolver.ForceDirectories(FBase + "/data/:active:/gfx"), QString());
    EXPECT_FALSE(QFileInfo::exists(FBase + "/Data/:active:"));
    // ak74.ini is a file, so nothing is created below it and an empty string comes back.
    EXPECT_EQ(FResolver.ForceDirectories(FBase + "/data/goods/ak74.ini/sub"), QString());
}

TEST_F(DiskPathResolverTest, ListingsAreCachedUntilForgotten)
{
    // This first look-up lists Goods; Later.ini, written afterwards, stays unseen until that
    // folder's listing is forgotten.
    EXPECT_FALSE(FResolver.FileExists(FBase + "/data/goods/later.ini"));
    WriteFile(FBase + "/Data/Goods/Later.ini", "x");
    EXPECT_FALSE(FResolver.FileExists(FBase + "/data/goods/later.ini"));
    FResolver.Forget(FBase + "/Data/Goods");
    EXPECT_TRUE(FResolver.FileExists(FBase + "/data/goods/later.ini"));

    WriteFile(FBase + "/Data/New/Deep/f.ini", "x");
    EXPECT_FALSE(FResolver.FileExists(FBase + "/data/new/deep/f.ini"));
    // Refreshing from "/" down to the file brings in the new Data/New/Deep levels.
    FResolver.Refresh(QStringLiteral("/"), FBase + "/data/new/deep/f.ini");
    EXPECT_TRUE(FResolver.FileExists(FBase + "/data/new/deep/f.ini"));

    QFile::remove(FBase + "/Data/New/Deep/f.ini");
    // Clear drops every listing, so the removed file is no longer found.
    FResolver.Clear();
    EXPECT_FALSE(FResolver.FileExists(FBase + "/data/new/deep/f.ini"));
}

} // namespace

namespace {

TEST_F(DiskPathResolverTest, BaseIsUsedAsWritten)
{
    QString real;
    // The base must match the disk exactly, and only goods/AK74.INI is resolved without regard to
    // case; the same base written as /DATA is not found.
    EXPECT_TRUE(FResolver.FileExists(FBase + "/Data", "goods/AK74.INI", &real));
    EXPECT_EQ(real, FBase + "/Data/Goods/AK74.ini");
    EXPECT_FALSE(FResolver.FileExists(FBase + "/DATA", "goods/ak74.ini"));

    // Nothing above a base is listed, so a base made later is found at once.
    EXPECT_FALSE(FResolver.FileExists(FBase + "/Later", "x.ini"));
    WriteFile(FBase + "/Later/X.ini", "x");
    FResolver.Forget(FBase + "/Later"); // as the file manager does after writing
    EXPECT_TRUE(FResolver.FileExists(FBase + "/Later", "x.ini", &real));
    EXPECT_EQ(real, FBase + "/Later/X.ini");
    QTemporaryDir other;
    WriteFile(other.path() + "/Fresh/f.ini", "f");
    // A base in another temporary folder, never listed before, is found on first use.
    EXPECT_TRUE(FResolver.FileExists(other.path() + "/Fresh", "F.ini"));

    // Missing levels of the base are created as written, the rest as given.
    EXPECT_EQ(FResolver.ForceDirectories(FBase + "/New/Base", "Sub"), FBase + "/New/Base/Sub");
    // goods matches the existing Goods; sub keeps the case given.
    EXPECT_EQ(FResolver.ForceDirectories(FBase + "/Data", "goods/sub"), FBase + "/Data/Goods/sub");
}

} // namespace
