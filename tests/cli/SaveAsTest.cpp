// Saving a scenario as a new one of the user's campaign: in the editor's
// data module and through velmora-mod, checked with velmora-mod itself.
#include "TestUtils.h"
#include "../scenario/ProjectFixture.h"

#include "editor/MainData.h"
#include "editor/ProjectOpen.h"
#include "editor/ScenarioSaveAs.h"
#include "editor/ZoneEdits.h"
#include "scenario/CampaignController.h"
#include "shell/StartUp.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>

namespace {

// Points velmora-mod at the fixture's data and documents folders before the command's own
// arguments.
TRun Mod(const TScenarioFixture &AFixture, const QStringList &AArguments)
{
    const QStringList arguments = {"/data", AFixture.Data(), "/documents", AFixture.Docs()};
    return RunProgram(QStringLiteral(VELMORA_MOD), arguments + AArguments);
}

// Runs a listing command with --json. The campaign and scenario fields are dropped from object
// output, so results for the source and for the copy compare whole. Array output is returned as it
// is.
QJsonValue Json(const TScenarioFixture &AFixture, const QString &ACommand, const QString &ACampaign,
                const QString &AScenario)
{
    const TRun run = Mod(AFixture, {ACommand, ACampaign, AScenario, "--json"});
    EXPECT_EQ(run.Code, 0) << qPrintable(run.Err);
    const QJsonDocument document = QJsonDocument::fromJson(run.Out.toUtf8());
    if (document.isObject()) {
        QJsonObject object = document.object();
        object.remove("campaign");
        object.remove("scenario");
        return object;
    }
    return document.array();
}

// Every file below AFolder by its path relative to it.
QMap<QString, QByteArray> Tree(const QString &AFolder)
{
    // Keys are paths relative to AFolder, so trees under different roots compare equal when their
    // contents do.
    QMap<QString, QByteArray> files;
    QDirIterator it(AFolder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files.insert(QDir(AFolder).relativeFilePath(path), ReadFile(path));
    }
    return files;
}

// The fixture's scenario as one of the game's own campaigns, with files the
// save never writes and a map folder of its own.
void MakeGameScenario(TProjectFixture &AFixture)
{
    // Renames the fixture's campaign folder to main, then adds a picture and a map/Links.ini of
    // the scenario's own, copied from default.
    ASSERT_TRUE(QDir().rename(AFixture.Data("campanings/camp"), AFixture.Data("campanings/main")));
    WriteFile(AFixture.Data("campanings/main/s/Pics/Tree.PNG"), "picture");
    WriteFile(AFixture.Data("campanings/main/s/map/Links.ini"), ReadFile(AFixture.Data("default/map/Links.ini")));
}

} // namespace

TEST(SaveAs, EditedScenarioBecomesAModsScenarioAndTheOriginalStays)
{
    TProjectFixture f(false);
    MakeGameScenario(f);
    // Snapshots of the source scenario and of default, used below to show that saving touches
    // neither.
    const QMap<QString, QByteArray> original = Tree(f.Data("campanings/main/s"));
    const QMap<QString, QByteArray> defaults = Tree(f.Data("default"));
    QJsonArray zones = Json(f, "zones", "main", "s").toArray();
    QJsonArray goods = Json(f, "goods", "main", "s").toArray();
    QJsonObject info = Json(f, "info", "main", "s").toObject();
    // The source's check result is the baseline the copy's check must match.
    const TRun originalCheck = Mod(f, {"check", "main", "s"});

    f.Start();
    {
        // The block ends before ShutDown(), so data is destroyed first.
        TMainData data;
        OpenProject(data, "main", "s");
        // Zone 2 is zones[1] in the listing, so this edit shows there as position [17, 4].
        TZoneEdits::MoveIcon(data, 2, QPoint(17, 4));
        data.pbsProductInfo.SetItemIndex(0);
        // Duplicating the selected product adds one good, which the goods and info counts below
        // expect.
        data.DuplicateProduct("ak2");
        data.SetProjectChanged();
        // SaveAs moves the editor to the copy in campaign mods and clears the changed flag.
        TScenarioSaveAs::SaveAs(data, "My Copy");
        EXPECT_EQ(CampaignController().DisplayName(), "mods\\My Copy");
        EXPECT_FALSE(data.IsProjectChanged());
        // Editing goes on in the copy.
        TZoneEdits::MoveIcon(data, 3, QPoint(25, 5));
        data.Save();
        // A second SaveAs under the same name throws; ErrorOf turns that into its message.
        EXPECT_EQ(ErrorOf([&] { TScenarioSaveAs::SaveAs(data, "My Copy"); }),
                  "Сценарий с таким названием уже существует!");
    }
    ShutDown();

    EXPECT_EQ(Tree(f.Data("campanings/main/s")), original);
    EXPECT_EQ(Tree(f.Data("default")), defaults);
    const QString copy = f.Docs("Velmora/campanings/My Copy");
    bool picture = false; // names on disk need not keep their letter case
    for (auto [name, content] : Tree(copy).asKeyValueRange())
        picture |= name.compare("Pics/Tree.PNG", Qt::CaseInsensitive) == 0 && content == "picture";
    EXPECT_TRUE(picture);

    // The copy loads as the original did, with the edits.
    const TRun check = Mod(f, {"check", "mods", "my copy"});
    EXPECT_EQ(check.Code, originalCheck.Code) << qPrintable(check.Err);
    EXPECT_EQ(check.Out, originalCheck.Out);
    // The expected zones are the source's zones with the two moved positions.
    QJsonObject zone2 = zones[1].toObject(), zone3 = zones[2].toObject();
    zone2["position"] = QJsonArray {17, 4};
    zone3["position"] = QJsonArray {25, 5};
    zones[1] = zone2;
    zones[2] = zone3;
    EXPECT_EQ(Json(f, "zones", "mods", "My Copy").toArray(), zones);
    const QJsonArray copyGoods = Json(f, "goods", "mods", "My Copy").toArray();
    // The copy has one good more than the source, and every source good is among them unchanged.
    ASSERT_EQ(copyGoods.size(), goods.size() + 1);
    for (const QJsonValue &item : goods)
        EXPECT_TRUE(copyGoods.contains(item)) << qPrintable(item.toObject()["identificator"].toString());
    // Info differs from the source's only in the goods count.
    info["goods"] = info["goods"].toInt() + 1;
    EXPECT_EQ(Json(f, "info", "mods", "My Copy").toObject(), info);
}

TEST(SaveAs, CommandLine)
{
    TProjectFixture f(false);
    MakeGameScenario(f);
    const QMap<QString, QByteArray> original = Tree(f.Data("campanings/main/s"));
    // save-as prints the new scenario's display name, in campaign mods.
    const TRun saved = Mod(f, {"save-as", "main", "s", "Second"});
    ASSERT_EQ(saved.Code, 0) << qPrintable(saved.Err);
    EXPECT_EQ(saved.Out, "mods\\Second\n");
    EXPECT_EQ(Tree(f.Data("campanings/main/s")), original);
    EXPECT_EQ(Json(f, "zones", "mods", "Second"), Json(f, "zones", "main", "s"));
    EXPECT_EQ(Json(f, "goods", "mods", "Second"), Json(f, "goods", "main", "s"));
    // list shows the new scenario's name in lower case.
    EXPECT_TRUE(Mod(f, {"list"}).Out.contains("mods\\second\n"));

    // An existing name, a forbidden character and an unknown source exit with 2; a blank name is a
    // usage error, 64. Messages are compared by prefix, since the not-found message goes on with
    // the scenario name.
    const struct {
        QStringList Args;
        int Code;
        const char *Says;
    } refusals[] = {
        {{"save-as", "main", "s", "Second"}, 2, "Сценарий с таким названием уже существует!"},
        {{"save-as", "main", "s", "a|b"}, 2, "Имя содержит зарещённые символы"},
        {{"save-as", "main", "s", " "}, 64, "save-as needs a name for the new scenario"},
        {{"save-as", "main", "nope", "Third"}, 2, "Scenario not found: "},
    };
    for (const auto &c : refusals) {
        const TRun run = Mod(f, c.Args);
        EXPECT_EQ(run.Code, c.Code) << qPrintable(c.Args.join(' '));
        EXPECT_TRUE(run.Err.startsWith(QString::fromUtf8(c.Says))) << qPrintable(run.Err);
    }
    // The refused save of Third left no folder behind.
    EXPECT_FALSE(QFileInfo::exists(f.Docs("Velmora/campanings/Third")));
}
