// The problems of an open scenario: the scenario checks, what a problem's
// cause is, the model the problems view shows, suppression and the written
// forms tools read.
#include "../scenario/ProjectFixture.h"

#include "config/TextTables.h"
#include "editor/MainData.h"
#include "editor/ProblemFormats.h"
#include "editor/ProblemSuppression.h"
#include "editor/ProblemTargets.h"
#include "editor/ProblemsModel.h"
#include "editor/ProjectOpen.h"
#include "editor/ScenarioChecks.h"
#include "gamedata/MapInfo.h"
#include "support/Global.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QtEndian>

#include <functional>

namespace {

TProblemPlace Place(const QString &AFile, const QString &ASection = QString(), const QString &AKey = QString(),
                    int ALine = 0)
{
    return TProblemPlace(AFile, ASection, AKey, ALine);
}

// Every pixel of area AFrom becomes area ATo, in memory.
void Repaint(TMapInfo &AMap, qint32 AFrom, qint32 ATo)
{
    // The area at each pixel is read before any write, so a pixel is changed only where it still
    // holds AFrom.
    for (int y = 0; y < AMap.Height(); ++y) {
        quint8 *line = AMap.GetScanLine(y);
        for (int x = 0; x < AMap.Width(); ++x) {
            if (AMap.GetAreaAt(QPoint(x, y)) != AFrom)
                continue;
            // The area number is stored in the width the map uses per pixel, little-endian: one
            // byte, two bytes, or four for any other width.
            switch (AMap.BytesPerPixel()) {
            case 1:
                // With one byte per pixel the area number is truncated to its low 8 bits.
                line[x] = quint8(ATo);
                break;
            case 2:
                qToLittleEndian<quint16>(quint16(ATo), line + 2 * x);
                break;
            default:
                qToLittleEndian<qint32>(ATo, line + 4 * x);
            }
        }
    }
}

// The four-zone project with every picture it names, so that it passes the
// checks as it is.
class ScenarioChecksTest : public ::testing::Test
{
protected:
    // The pictures are written as plain text, not images; the checks here find them by name, since
    // the "nothing" case expects no problem.
    ScenarioChecksTest()
    {
        for (const char *picture : {"z1.png", "z2.png", "z3.png", "z4.png", "ak.png", "b.png"})
            WriteFile(Fixture.Data(QString("default/") + picture), "picture");
    }
    TProjectFixture Fixture;
};

} // namespace

TEST_F(ScenarioChecksTest, FindWhatTheLoaderLetsPass)
{
    const QString links = ":active:\\map\\Links.ini", icons = ":active:\\map\\Territories_Icon_Coordinates.ini",
                  info = ":active:\\map\\TerritoriesInfo.ini";
    const struct {
        const char *What;
        std::function<void(TScenarioInfo &)> Change;
        const char *Code;
        int Zone;
        const char *Item;
        TProblemPlace Place; // line: the key's, or the section's when the file lacks the key
    } cases[] = {
        {"nothing", [](TScenarioInfo &) {}, nullptr, 0, "", {}},
        {"a link beyond the map", [](TScenarioInfo &s) { s.GetZonesList()[0]->FOutgoingZones = {2, 5}; },
         "zone-link-out-of-map", 1, "", Place(links, "Zona-1", "2", 1)},
        {"a link to zone 0", [](TScenarioInfo &s) { s.GetZonesList()[1]->FOutgoingZones = {0}; },
         "zone-link-out-of-map", 2, "", Place(links, "Zona-2", "1", 6)},
        {"a link to itself", [](TScenarioInfo &s) { s.GetZonesList()[2]->FOutgoingZones = {3}; },
         "zone-link-to-itself", 3, "", Place(links, "Zona-3", "1", 9)},
        {"an icon in the next zone", [](TScenarioInfo &s) { s.GetZonesList()[1]->FPosition = QPoint(5, 10); },
         "zone-icon-outside-area", 2, "", Place(icons, "Icons", "Zona2-X", 4)},
        {"an icon beyond the map", [](TScenarioInfo &s) { s.GetZonesList()[3]->FPosition = QPoint(400, 10); },
         "zone-icon-outside-area", 4, "", Place(icons, "Icons", "Zona4-X", 8)},
        // Its icon is then outside its area too; the missing area says it.
        {"an area without pixels", [](TScenarioInfo &s) { Repaint(s.Map(), 4, 3); }, "zone-without-pixel", 4, "",
         Place(links, "Zona-4", "", 10)},
        {"a title given twice",
         [](TScenarioInfo &s) {
             // Zone 1 and zone 3 get titles that differ only in case and surrounding spaces; the
             // problem is reported on zone 3, the later one.
             s.GetZonesList()[0]->SetTitle("Swamp");
             s.GetZonesList()[2]->SetTitle(" swamp ");
         },
         "zone-title-duplicate", 3, "", Place(":active:\\locale\\ruRu\\Messages.csv", "", "[Territories.Name].Zona3")},
        {"a zone picture no layer holds", [](TScenarioInfo &s) { s.GetZonesList()[1]->FImage = "gone\\z.png"; },
         "zone-picture-missing", 2, "", Place(info, "Image", "Zona2", 8)},
        {"an item picture no layer holds", [](TScenarioInfo &s) { s.FindGoods("bread")->FImageSource = "gone.png"; },
         "item-picture-missing", 0, "bread", Place(":active:\\goods\\bread.ini", "main", "Img", 2)},
    };
    // Each case opens the project anew, so one case's change never reaches the next.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.What);
        TMainData data;
        OpenProject(data, "camp", "s");
        ASSERT_TRUE(data.IsProjectLoaded());
        // The change is made in memory only; the checks run on the changed scenario, not on its
        // files.
        c.Change(*data.Scenario());
        const QVector<TProblem> found = RunScenarioChecks(*data.Scenario());
        if (!c.Code) {
            EXPECT_TRUE(found.isEmpty()) << qPrintable(found.value(0).Message);
            continue;
        }
        // Each case must give exactly one problem; the first two messages are printed when it does
        // not.
        ASSERT_EQ(found.size(), 1) << qPrintable(found.value(0).Message + " / " + found.value(1).Message);
        const TProblem &p = found.first();
        EXPECT_EQ(p.Code, c.Code);
        EXPECT_EQ(p.Severity, psWarning);
        EXPECT_EQ(p.Zone, c.Zone);
        EXPECT_EQ(p.Item, c.Item);
        // The file is compared ignoring case, as the scenario reports it in its own letter case.
        EXPECT_EQ(p.Place.File.toLower(), c.Place.File.toLower());
        EXPECT_EQ(p.Place.Section, c.Place.Section);
        EXPECT_EQ(p.Place.Key, c.Place.Key);
        EXPECT_EQ(p.Place.Line, c.Place.Line);
        EXPECT_FALSE(p.Message.isEmpty());
    }
}

TEST(ProblemTargets, TheZoneOrItemAProblemIsAbout)
{
    TProjectFixture f;
    TMainData data;
    OpenProject(data, "camp", "s");
    const TScenarioInfo *s = data.Scenario();
    // A problem's own Zone field names its zone even when its place names none.
    TProblem explicitZone("zone-link-to-itself", "", Place(":active:\\map\\Links.ini"));
    explicitZone.Zone = 2;
    TProblem explicitItem("item-picture-missing", "");
    // An item named "AK" is matched to ak, ignoring case.
    explicitItem.Item = "AK";
    const struct {
        TProblem Problem;
        const TScenarioInfo *Scenario;
        TProblemTarget::TKind Kind;
        int Zone;
        const char *Item;
    } cases[] = {
        {TProblem("E5", "", Place(":active:\\map\\Links.ini", "Zona-3", "Count")), s, TProblemTarget::tkZone, 3, ""},
        {TProblem("bad-number", "", Place(":active:\\main.ini", "Zona2", "Unit1")), s, TProblemTarget::tkZone, 2, ""},
        {TProblem("E5", "", Place(":active:\\map\\Territories_Icon_Coordinates.ini", "Icons", "Zona4-X")), s,
         TProblemTarget::tkZone, 4, ""},
        {TProblem("E5", "", Place(":active:\\map\\Territories.ini", "Zona-Recruits", "Zona1-Novice")), s,
         TProblemTarget::tkZone, 1, ""},
        {TProblem("E5", "", Place("x.csv", "", "[Territories.Name].Zona4")), s, TProblemTarget::tkZone, 4, ""},
        {explicitZone, s, TProblemTarget::tkZone, 2, ""},
        {TProblem("E5", "", Place(":active:\\goods\\Bread.ini", "main", "Cost")), s, TProblemTarget::tkItem, 0,
         "bread"},
        {TProblem("E5", "", Place(":active:\\TraderGoods.ini", "ak", "Sidor")), s, TProblemTarget::tkItem, 0, "ak"},
        {TProblem("csv-skipped-line", "", Place("Messages.csv", "", "[Goods.bread].Name")), s, TProblemTarget::tkItem,
         0, "bread"},
        {explicitItem, s, TProblemTarget::tkItem, 0, "ak"},
        // What the scenario does not have, and what names no zone or item.
        {TProblem("E5", "", Place(":active:\\map\\Links.ini", "Zona-9", "Count")), s, TProblemTarget::tkFile, 0, ""},
        {TProblem("E5", "", Place(":active:\\goods\\gone.ini", "main", "Cost")), s, TProblemTarget::tkFile, 0, ""},
        {TProblem("E54", "", Place(":active:\\Events_Story.ini", "Raid", "Zona")), s, TProblemTarget::tkFile, 0, ""},
        {TProblem("E5", "", Place(":active:\\map\\Links.ini", "Zona-3")), nullptr, TProblemTarget::tkFile, 0, ""},
        {TProblem("map-not-shown", "no place"), s, TProblemTarget::tkNone, 0, ""},
    };
    // Each case's trace prints file, section and key, since several cases share a code.
    for (const auto &c : cases) {
        SCOPED_TRACE(qPrintable(c.Problem.Place.File + " " + c.Problem.Place.Section + " " + c.Problem.Place.Key));
        // The zone comes from a section ("Zona-3", "Zona2"), from a key ("Zona4-X",
        // "Zona1-Novice", "[Territories.Name].Zona4") or from the problem itself. The item comes
        // from its goods file name, its TraderGoods section or its message key. Zone 9, an unknown
        // goods file, an unrelated file or no scenario give the file only, and no place gives
        // nothing.
        const TProblemTarget target = ProblemTarget(c.Problem, c.Scenario);
        EXPECT_EQ(target.Kind, c.Kind);
        EXPECT_EQ(target.Zone, c.Zone);
        EXPECT_EQ(target.Item, c.Item);
    }
    // A file a layer holds shows with its place on disk.
    const TProblemTarget file = ProblemTarget(TProblem("E52", "", Place(":active:\\main.ini")), s);
    // The ":active:" prefix is resolved to the scenario's folder on disk for the problem's path.
    EXPECT_EQ(file.Path, f.Data("campanings/camp/s/main.ini"));
}

// The load's problems as they come, then the last checks' findings; a new
// load drops both. Qt's tester checks every change.
TEST(ProblemsModel, FollowsTheListAndTheChecks)
{
    // The load error list is a single shared instance, so it is cleared before the model is made.
    TLoadErrorList &list = TLoadErrorList::Instance();
    list.Clear();
    list.Append(TProblem("E52", "first", Place(":active:\\main.ini", "S", "K", 7)));
    TProblemsModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(model.rowCount(), 1);
    EXPECT_EQ(model.columnCount(), 5);

    model.SetCheckProblems({TProblem("zone-link-to-itself", "check 1"), TProblem("zone-link-to-itself", "check 2")});
    // Appended after the check problems were set, yet listed before them: load problems come
    // first, and a newline in a message is shown as a space.
    list.Append(TProblem("ini-missing-key", "second\nline"));
    const auto messages = [&] {
        QStringList result;
        for (int row = 0; row < model.rowCount(); ++row)
            result.append(model.index(row, TProblemsModel::pcMessage).data().toString());
        return result;
    };
    EXPECT_EQ(messages(), QStringList({"first", "second line", "check 1", "check 2"}));
    EXPECT_EQ(model.index(0, TProblemsModel::pcFile).data().toString(), "main.ini");
    EXPECT_EQ(model.index(0, TProblemsModel::pcLine).data().toInt(), 7);
    EXPECT_FALSE(model.index(1, TProblemsModel::pcLine).data().isValid()); // not known: empty
    EXPECT_EQ(model.index(2, TProblemsModel::pcSeverity).data(TProblemsModel::SeverityRole).toInt(), psWarning);

    // A new set of check findings replaces the old one; the load's rows stay.
    model.SetCheckProblems({TProblem("zone-title-duplicate", "check 3")});
    EXPECT_EQ(messages(), QStringList({"first", "second line", "check 3"}));
    list.Clear();
    EXPECT_EQ(model.rowCount(), 0);
}

TEST(ProblemSuppression, ByCodeAndByFileMask)
{
    TProblemSuppression suppression;
    // Only the [Ignore] section is read: the line starting with ";" is skipped, a code may stand
    // alone or take masks after "=" separated by ";", and codes are matched ignoring case, as
    // "e76" against "E76" shows.
    const QStringList unknown = suppression.AddFile("[Ignore]\r\n"
                                                    "; accepted\r\n"
                                                    "e76\r\n"
                                                    "zone-picture-missing = map\\TerritoriesInfo.ini\r\n"
                                                    "ini-missing-key=Groups/*.ini;*.csv\r\n"
                                                    "E999\r\n"
                                                    "[Other]\r\nE52\r\n");
    // Only codes not known are returned; E52 in [Other] is neither applied nor reported.
    EXPECT_EQ(unknown, QStringList({"E999"}));
    suppression.AddCode("bad-number");
    const struct {
        const char *Code;
        const char *File;
        bool Suppressed;
    } cases[] = {
        {"E76", ":active:\\Groups\\Stalkers.ini", true},
        {"E76", "", true},
        {"E52", ":active:\\main.ini", false}, // another section
        {"bad-number", ":active:\\main.ini", true},
        {"zone-picture-missing", ":active:\\map\\TerritoriesInfo.ini", true},
        {"zone-picture-missing", ":ACTIVE:/Map/territoriesinfo.INI", true},
        {"zone-picture-missing", ":active:\\map\\Links.ini", false},
        {"ini-missing-key", ":active:\\Groups\\Bandits.ini", true},
        {"ini-missing-key", ":active:\\locale\\ruru\\Messages.csv", true},
        {"ini-missing-key", ":active:\\main.ini", false},
        {"ini-missing-key", "", false},
        {"ini-count-too-large", ":active:\\Groups\\Bandits.ini", false},
    };
    // A code without a mask suppresses it in any file, even with no file. A mask is matched
    // against the path under ":active:", ignoring letter case and slash direction, and a problem
    // with no file never matches a mask.
    for (const auto &c : cases)
        EXPECT_EQ(suppression.Suppresses(TProblem(c.Code, "", Place(c.File))), c.Suppressed) << c.Code << " " << c.File;
}

TEST(ProblemFormats, GitHubCommandsEscapeAndShortenPaths)
{
    // The message holds a percent sign, a comma and a newline, and the path holds a comma, so each
    // escape is exercised.
    TProblem problem("zone-link-to-itself", "50% done,\nreally: yes", Place(":active:\\map\\Links.ini", "", "", 4));
    problem.Severity = psWarning;
    problem.Place.Path = "/work/mods/a,b/Links.ini";
    // Under the given root the path is made relative; in GitHub's form "%" becomes %25, the
    // newline %0A and a comma in the file %2C.
    EXPECT_EQ(GitHubLine(problem, "/work/mods"),
              "::warning file=a%2Cb/Links.ini,line=4,title=zone-link-to-itself::50%25 done,%0Areally: yes");
    // A path outside the given root is written in full.
    EXPECT_EQ(GitHubLine(problem, "/elsewhere"),
              "::warning file=/work/mods/a%2Cb/Links.ini,line=4,title=zone-link-to-itself::50%25 done,%0Areally: yes");
    // The compiler-style line keeps the path as is and turns the newline into a space.
    EXPECT_EQ(GccLine(problem), "/work/mods/a,b/Links.ini:4: warning: 50% done, really: yes [zone-link-to-itself]");
    problem.Place = TProblemPlace();
    // With no place, the file and line parts are left out, and the compiler-style line starts with
    // a fixed program name instead of a path.
    EXPECT_EQ(GitHubLine(problem, "/work"), "::warning title=zone-link-to-itself::50%25 done,%0Areally: yes");
    EXPECT_EQ(GccLine(problem), "velmora-mod: warning: 50% done, really: yes [zone-link-to-itself]");
}
