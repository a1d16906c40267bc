// velmora-mod end to end: the executable on small fixture folders.
#include "../scenario/ProjectFixture.h"

#include "map/BitMapFileData.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

namespace {

struct TRun {
    int Code = -1;
    QString Out;
    QString Err;
};

TRun Mod(const TScenarioFixture &AFixture, const QStringList &AArguments)
{
    QProcess process;
    QStringList arguments = {"/data", AFixture.Data(), "/documents", AFixture.Docs()};
    process.start(QStringLiteral(VELMORA_MOD), arguments + AArguments);
    process.waitForFinished(120000);
    TRun run;
    run.Code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.Out = QString::fromUtf8(process.readAllStandardOutput());
    run.Err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

QJsonDocument Json(const TRun &ARun)
{
    QJsonParseError error;
    QJsonDocument document = QJsonDocument::fromJson(ARun.Out.toUtf8(), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << qPrintable(ARun.Out);
    return document;
}

} // namespace

TEST(Cli, UsageVersionAndErrors)
{
    TProjectFixture f(false);
    struct Case {
        QStringList args;
        int code;
    } cases[] = {
        {{"--version"}, 0}, {{"--help"}, 0}, {{}, 64}, {{"frobnicate"}, 64}, {{"info", "camp"}, 64},
        {{"info", "camp", "s"}, 64}, // --json is required
        {{"bt-info", "/nonexistent/map.bt", "--json"}, 2},
    };
    for (const Case &c : cases) {
        const TRun run = Mod(f, c.args);
        EXPECT_EQ(run.Code, c.code) << qPrintable(c.args.join(' ')) << qPrintable(run.Err);
    }
    EXPECT_TRUE(Mod(f, {"--version"}).Out.startsWith("velmora-mod "));
    const TRun failure = Mod(f, {"build-map", "camp", "s", f.Data("missing.png")});
    EXPECT_EQ(failure.Code, 2);
    EXPECT_TRUE(failure.Err.startsWith("Файл не найден: ")) << qPrintable(failure.Err);
}

TEST(Cli, ListCheckInfoZonesGoods)
{
    TProjectFixture f(false);
    QDir().mkpath(f.Data("campanings/main/B"));
    QDir().mkpath(f.Data("campanings/main/a"));
    const TRun list = Mod(f, {"list"});
    EXPECT_EQ(list.Code, 0);
    EXPECT_EQ(list.Out, "main\\a\nmain\\b\n"); // "camp" is no campaign root

    const TRun check = Mod(f, {"check", "camp", "s"});
    EXPECT_EQ(check.Code, 1); // the fixture leaves required keys out
    EXPECT_TRUE(check.Out.contains("не найден параметр")) << qPrintable(check.Out);

    const QJsonObject info = Json(Mod(f, {"info", "camp", "s", "--json"})).object();
    EXPECT_EQ(info["width"].toInt(), 40);
    EXPECT_EQ(info["zones"].toInt(), 4);
    EXPECT_EQ(info["goods"].toInt(), 2);
    EXPECT_EQ(info["traders"].toArray(), QJsonArray({"Barman", "Sidor"}));
    EXPECT_EQ(info["factions"].toArray().first().toString(), "Stalkers");
    EXPECT_GT(info["loadErrors"].toInt(), 0);

    const QJsonArray zones = Json(Mod(f, {"zones", "camp", "s", "--json"})).array();
    ASSERT_EQ(zones.size(), 4);
    const QJsonObject z1 = zones[0].toObject();
    EXPECT_EQ(z1["id"].toInt(), 1);
    EXPECT_EQ(z1["owner"].toString(), "Stalkers");
    EXPECT_EQ(z1["links"].toArray(), QJsonArray({2}));
    EXPECT_EQ(z1["troops"].toArray(), QJsonArray({3, 0, 0, 0}));
    EXPECT_EQ(z1["position"].toArray(), QJsonArray({5, 10}));
    EXPECT_EQ(z1["terrainType"].toString(), "Plain");

    const QJsonArray goods = Json(Mod(f, {"goods", "camp", "s", "--json"})).array();
    ASSERT_EQ(goods.size(), 2);
    EXPECT_EQ(goods[0].toObject()["identificator"].toString(), "bread");
    EXPECT_EQ(goods[1].toObject()["range"].toInt(), 3);
    EXPECT_EQ(goods[1].toObject()["group"].toInt(), 3);
}

TEST(Cli, ResaveTwiceChangesNothing)
{
    TProjectFixture f(false);
    ASSERT_EQ(Mod(f, {"resave", "camp", "s"}).Code, 0);
    const QByteArray main = ReadFile(f.Data("campanings/camp/s/main.ini"));
    const QDateTime stamp = QFileInfo(f.Data("campanings/camp/s/main.ini")).lastModified();
    ASSERT_EQ(Mod(f, {"resave", "camp", "s"}).Code, 0);
    EXPECT_EQ(ReadFile(f.Data("campanings/camp/s/main.ini")), main);
    EXPECT_EQ(QFileInfo(f.Data("campanings/camp/s/main.ini")).lastModified(), stamp);
}

TEST(Cli, NewScenario)
{
    TProjectFixture f(false);
    const TRun created = Mod(f, {"new-scenario", "My Scenario"});
    EXPECT_EQ(created.Code, 0) << qPrintable(created.Err);
    EXPECT_TRUE(QFileInfo(f.Docs("Velmora/campanings/My Scenario")).isDir());
    EXPECT_TRUE(Mod(f, {"list"}).Out.contains("mods\\my scenario\n"));
    const TRun refused = Mod(f, {"new-scenario", "bad|name"});
    EXPECT_EQ(refused.Code, 2);
    EXPECT_TRUE(refused.Err.startsWith("Имя содержит зарещённые символы")) << qPrintable(refused.Err);
    WriteFile(f.Docs("Velmora/campanings/Old/settings.ini"), "[Main]\r\n");
    EXPECT_TRUE(Mod(f, {"new-scenario", "Old"}).Err.startsWith("Сценарий с таким названием уже существует!"));
}

TEST(Cli, BuildMapLinksToneMapAndBitmapInfo)
{
    TProjectFixture f(false);
    // A new partition: two columns of two zones.
    QImage tone(40, 20, QImage::Format_RGB32);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x)
            tone.setPixel(x, y, x < 20 ? (y < 10 ? 0xff0000 : 0x00ff00) : (y < 10 ? 0x0000ff : 0xffff00));
    ASSERT_TRUE(tone.save(f.Data("tone.png")));
    const TRun build = Mod(f, {"build-map", "camp", "s", f.Data("tone.png")});
    ASSERT_EQ(build.Code, 0) << qPrintable(build.Err);
    const QString bt = f.Data("campanings/camp/s/map/map.bt");
    ASSERT_TRUE(QFileInfo(bt).isFile());
    const QJsonObject info = Json(Mod(f, {"bt-info", bt, "--json"})).object();
    EXPECT_EQ(info["version"].toInt(), 2);
    EXPECT_TRUE(info["rle"].toBool());
    EXPECT_EQ(info["areas"].toInt(), 4);
    EXPECT_EQ(info["centres"].toArray().size(), 4);

    ASSERT_EQ(Mod(f, {"gen-links", "camp", "s"}).Code, 0);
    const QJsonArray zones = Json(Mod(f, {"zones", "camp", "s", "--json"})).array();
    ASSERT_EQ(zones.size(), 4);
    for (const QJsonValue &zone : zones) {
        const QJsonObject z = zone.toObject();
        EXPECT_EQ(z["links"].toArray().size(), 2) << z["id"].toInt(); // each quarter touches two others
        EXPECT_EQ(z["position"].toArray(), info["centres"].toArray()[z["id"].toInt() - 1].toArray());
    }

    ASSERT_EQ(Mod(f, {"tonemap", "camp", "s", f.Data("out.bmp")}).Code, 0);
    QImage written(f.Data("out.bmp"));
    ASSERT_FALSE(written.isNull());
    EXPECT_EQ(written.size(), QSize(40, 20));
    EXPECT_NE(written.pixel(5, 5), written.pixel(5, 15)); // neighbours differ
}
