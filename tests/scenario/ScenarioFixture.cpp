/*
 * Builds a throwaway game folder for scenario tests and resets the program state a test leaves
 * behind. A fixture owns a temporary folder with "data" and "docs" below it. Tests write files
 * with Put or WriteFile, then call Start, which runs start-up with /data and /documents pointing
 * at those folders. The destructor clears the campaign and shuts the program down. The free
 * helpers load a scenario, count load-error lines and build map bitmap bytes.
 */
#include "ScenarioFixture.h"

#include "config/IniResource.h"
#include "config/TextTables.h"
#include "gamedata/ScenarioInfo.h"
#include "map/BitMapFileData.h"
#include "map/BitMapFileDataHelper.h"
#include "scenario/CampaignController.h"
#include "shell/StartUp.h"
#include "support/Global.h"

#include <QBuffer>
#include <QDir>
#include <QImage>

TScenarioFixture::TScenarioFixture()
{
    // Drops reports left by an earlier test, so CountLines sees only what this fixture's run
    // produces.
    TLoadErrorList::Instance().Clear();
    // The documents folder must exist when given; the data root is made by
    // the first file put into it or by Start().
    QDir().mkpath(Docs());
}

TScenarioFixture::~TScenarioFixture()
{
    // Teardown runs in this order: campaign, text tables, shutdown, and the error list last, so
    // reports raised while tearing down are dropped too.
    CampaignController().SetCampaign(QString(), QString());
    FreeTextTables();
    ShutDown();
    TLoadErrorList::Instance().Clear();
}

QString TScenarioFixture::Data(const QString &APath) const
{
    // An empty APath yields the data root itself, e.g. Data() gives "<tmp>/data/".
    return Dir.filePath(QStringLiteral("data/") + APath);
}

QString TScenarioFixture::Docs(const QString &APath) const
{
    return Dir.filePath(QStringLiteral("docs/") + APath);
}

void TScenarioFixture::Put(const QString &APath, const QString &AText) const
{
    WriteFile(Data(APath), AText.toUtf8());
}

void TScenarioFixture::Start(const QStringList &AExtraArguments)
{
    QDir().mkpath(Data());
    QDir().mkpath(Docs());
    // The first entry stands as the program name. Extra arguments go after the /documents pair,
    // e.g. Start({"/local", "enUS"}).
    QStringList arguments = {QStringLiteral("velmora"), QStringLiteral("/data"), Data(), QStringLiteral("/documents"),
                             Docs()};
    StartUp(arguments + AExtraArguments, Dir.path());
}

std::unique_ptr<TScenarioInfo> LoadScenario(bool AEvents)
{
    TScenarioSettings settings;
    settings.AddPlayer(QStringLiteral("editor"));
    settings.SetEnableStoryEvents(AEvents);
    settings.SetEnableRandomEvents(AEvents);
    // Tests call SetCampaign before this, which connects the :active: root that this path reads
    // from.
    TIniResource main(QStringLiteral(":active:\\main.ini"));
    auto scenario = std::make_unique<TScenarioInfo>();
    scenario->Load(settings, main);
    return scenario;
}

int CountLines(const QString &APart)
{
    int count = 0;
    // Counts lines, not occurrences, so a line holding APart twice adds only 1.
    for (const QString &line : TLoadErrorList::Instance().Lines())
        count += line.contains(APart) ? 1 : 0;
    return count;
}

QByteArray BitmapFile(const QImage &ATone)
{
    TBitMapFileData bitmap;
    TBitMapFileDataHelper::SetMap(bitmap, ATone);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    bitmap.SaveToStream(buffer, true);
    return buffer.data();
}
