// Autosave and recovery: what is written and what is left alone, and a
// killed editor whose changes come back at the next start.
#include "../scenario/ProjectFixture.h"

#include "WindowTestUtils.h"
#include "config/TextTables.h"
#include "editor/MainData.h"
#include "editor/MapFiles.h"
#include "editor/MapOperations.h"
#include "editor/ProjectOpen.h"
#include "editor/Recovery.h"
#include "map/BitMapFileData.h"
#include "editor/ZoneEdits.h"
#include "support/MainThread.h"
#include "windows/Autosave.h"
#include "windows/TMapEditorForm.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QImage>
#include <QMap>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>

namespace {

// Reads every file under AFolder, subfolders included, into a map from its path relative to
// AFolder to its bytes, so two snapshots are equal only when the same files hold the same bytes.
QMap<QString, QByteArray> Tree(const QString &AFolder)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(AFolder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files.insert(QDir(AFolder).relativeFilePath(path), ReadFile(path));
    }
    return files;
}

// A file of the tree by its name in any letter case.
QByteArray FileOf(const QMap<QString, QByteArray> &ATree, const QString &AName)
{
    // Linear scan with a case-insensitive key comparison. Returns an empty array when no name
    // matches, so a following contains() check fails instead of crashing.
    for (auto it = ATree.cbegin(); it != ATree.cend(); ++it)
        if (it.key().compare(AName, Qt::CaseInsensitive) == 0)
            return it.value();
    return {};
}

} // namespace

TEST(Autosave, WritesTheRecoveryAndLeavesTheScenarioAndTheChangedStateAlone)
{
    TProjectFixture f;
    // Clears the stored settings so nothing left by an earlier test reaches this one.
    QSettings().clear();
    TMainData data;
    TAutosave autosave(data);
    OpenProject(data, "camp", "s");
    Settle();
    const QMap<QString, QByteArray> data0 = Tree(f.Data()), docs0 = Tree(f.Docs());
    // With no change made yet, SaveNow reports that there was nothing to save.
    EXPECT_FALSE(autosave.SaveNow()); // nothing changed

    // Three kinds of edit: zone 2's icon moved, a localized text set, and a product deleted.
    // SetProjectChanged then marks the project dirty so that SaveNow has work to do.
    TZoneEdits::MoveIcon(data, 2, QPoint(17, 4));
    SetLocalizedText("[Goods.ak].Name", "Калаш");
    for (TGoodsInfo *item : data.Scenario()->Goods())
        if (item->FIdentificator == "bread") {
            data.DeleteProduct(item);
            break;
        }
    data.SetProjectChanged();
    Settle();
    ASSERT_TRUE(autosave.SaveNow());
    // SaveNow hands off the write. Waiting for the commit makes the recovery folder complete
    // before Find and the tree reads below.
    autosave.WaitForCommit();
    Settle();

    EXPECT_EQ(Tree(f.Data()), data0);
    // An autosave is not a save: the changed state of the project, of the texts and of the deleted
    // goods is all kept.
    EXPECT_TRUE(data.IsProjectChanged());
    EXPECT_TRUE(GetLocaleTexts()->Changed());
    EXPECT_EQ(data.DeletedGoods(), QStringList({"bread"}));
    const std::optional<TRecoveryInfo> found = TRecovery::Find();
    ASSERT_TRUE(found);
    EXPECT_EQ(found->Campaign, "camp");
    EXPECT_EQ(found->Scenario, "s");
    EXPECT_EQ(found->DeletedGoods, QStringList({"bread"}));
    EXPECT_FALSE(TRecovery::ScenarioChangedSince(*found));
    // FileOf is used because the names inside the recovery keep their writer's letter case, which
    // may differ from the paths asked for here.
    const QMap<QString, QByteArray> recovery = Tree(TRecovery::Folder() + "/files");
    EXPECT_TRUE(FileOf(recovery, "map/Territories_Icon_Coordinates.ini").contains("Zona2-X=17"));
    EXPECT_TRUE(FileOf(recovery, "locale/ruRu/Messages.csv").contains("Калаш"));

    // A file of the scenario changed outside the editor is noticed.
    WriteFile(f.Data("campanings/camp/s/notes.txt"), "later");
    // Any file added to the scenario's folder after the capture counts as a change on disk.
    EXPECT_TRUE(TRecovery::ScenarioChangedSince(*found));

    // A save leaves nothing to recover.
    data.Save();
    Settle();
    EXPECT_FALSE(TRecovery::Find());
    EXPECT_FALSE(QFileInfo::exists(TRecovery::Folder()));
}

// The main thread only takes the bytes; the disk is the pool's.
TEST(Autosave, TheCaptureWritesNothingAndTheCommitWritesItAll)
{
    TProjectFixture f;
    QSettings().clear();
    TMainData data;
    OpenProject(data, "camp", "s");
    TZoneEdits::MoveIcon(data, 2, QPoint(17, 4));
    SetLocalizedText("[Goods.ak].Name", "Калаш");
    data.SetProjectChanged();
    const QMap<QString, QByteArray> data0 = Tree(f.Data()), docs0 = Tree(f.Docs());

    TRecoveryInfo info;
    // Capture only gathers the file names and bytes into memory and fills info. Nothing is written
    // until Commit.
    const TRecoveryFiles files = TRecovery::Capture(data, info);
    EXPECT_EQ(Tree(f.Data()), data0);
    EXPECT_EQ(Tree(f.Docs()), docs0);
    EXPECT_FALSE(QFileInfo::exists(TRecovery::Folder() + ".new"));
    QMap<QString, QByteArray> captured;
    for (const TRecoveryFile &file : files)
        captured.insert(file.Name, file.Data);
    // Names keep their writer's letter case: the loader takes identifiers from them.
    EXPECT_TRUE(captured.value("map\\Territories_Icon_Coordinates.ini").contains("Zona2-X=17"));
    EXPECT_TRUE(FileOf(captured, "locale\\ruru\\messages.csv").contains("Калаш"));

    // Commit runs on a thread of its own, as it does off the main thread. The thread has no
    // parent, so it is waited for and deleted by hand.
    QThread *pool = QThread::create([&] { TRecovery::Commit(files, info); });
    pool->start();
    pool->wait();
    delete pool;
    EXPECT_EQ(Tree(f.Data()), data0);
    QMap<QString, QByteArray> expected;
    // Captured names use backslashes, while on disk they appear with '/'. The recovery's files
    // folder must hold exactly the captured set, no more and no less.
    for (auto it = captured.cbegin(); it != captured.cend(); ++it)
        expected.insert(QString(it.key()).replace('\\', '/'), it.value());
    EXPECT_EQ(Tree(TRecovery::Folder() + "/files"), expected);
    const std::optional<TRecoveryInfo> found = TRecovery::Find();
    ASSERT_TRUE(found);
    EXPECT_EQ(found->Folder, TRecovery::Folder());
    EXPECT_FALSE(TRecovery::ScenarioChangedSince(*found));
    EXPECT_FALSE(QFileInfo::exists(TRecovery::Folder() + ".new"));
}

TEST(Autosave, AKilledEditorsChangesComeBackAtTheNextStart)
{
    TProjectFixture f(false);
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(qRgb(90, 120, 60));
    ASSERT_TRUE(picture.save(f.Data("default/map/map.png")));
    const QMap<QString, QByteArray> before = Tree(f.Data());

    QTemporaryDir config;
    QProcess editor;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("XDG_CONFIG_HOME", config.path());
    environment.insert("VELMORA_AUTOSAVE_SECONDS", "1");
    environment.insert("VELMORA_TEST_EDIT_ZONE", "2,17,4");
    editor.setProcessEnvironment(environment);
    editor.start(QStringLiteral(VELMORA_EDITOR), {"/data", f.Data(), "/documents", f.Docs(), "camp", "s"});
    ASSERT_TRUE(editor.waitForStarted(60000));
    const QString written = f.Docs("Velmora/recovery/recovery.ini");
    QDeadlineTimer deadline(120000);
    // Polls every 100 ms until recovery.ini appears, the two-minute deadline passes, or the editor
    // exits. The assertion below prints its error output if the file never came.
    while (!QFileInfo::exists(written) && !deadline.hasExpired() && editor.state() == QProcess::Running)
        QThread::msleep(100);
    ASSERT_TRUE(QFileInfo::exists(written)) << editor.readAllStandardError().toStdString();
    QThread::msleep(200);
    // Killing the process stands for a crash: none of the editor's own closing code runs.
    editor.kill();
    editor.waitForFinished(60000);
    // The killed editor left the data folder exactly as it was.
    EXPECT_EQ(Tree(f.Data()), before);

    // The next start: the recovery is offered and restored.
    f.Start();
    QSettings().clear();
    TDialogScript dialogs;
    // The single scripted Yes answers the recovery question.
    dialogs.Answers.enqueue(TAnswer::Yes);
    TMainData data;
    TMapEditorForm form(data);
    form.show();
    ASSERT_TRUE(form.OfferRecovery());
    Settle();
    // Exactly one question is asked. It names camp\s and carries no "changed on disk" warning,
    // because nothing changed since the autosave.
    ASSERT_EQ(dialogs.TextsOf(TScriptedDialogs::dkAsk).size(), 1);
    EXPECT_TRUE(dialogs.TextsOf(TScriptedDialogs::dkAsk)[0].contains("camp\\s"));
    EXPECT_FALSE(dialogs.TextsOf(TScriptedDialogs::dkAsk)[0].contains("changed on disk"));
    ASSERT_TRUE(data.IsProjectLoaded());
    EXPECT_EQ(data.Scenario()->GetZonesList()[1]->FPosition, QPoint(17, 4));
    EXPECT_TRUE(data.IsProjectChanged());
    EXPECT_TRUE(ActionNamed(form, "aSave")->isEnabled());
    // Restoring marks the project changed and enables Save, yet writes nothing into the data
    // folder.
    EXPECT_EQ(Tree(f.Data()), before); // restoring writes nothing
    EXPECT_TRUE(TRecovery::Find()); // kept until saved or given up

    // Closing without saving gives it up.
    dialogs.Answers.enqueue(TAnswer::No);
    EXPECT_TRUE(form.close());
    EXPECT_FALSE(TRecovery::Find());
    EXPECT_TRUE(dialogs.Unexpected().isEmpty());
}

// Restoring a scenario changed on disk since says so first; No gives the recovery up.
TEST(Autosave, ARecoveryOverAScenarioChangedSinceSaysSo)
{
    TProjectFixture f;
    QSettings().clear();
    {
        TMainData data;
        TAutosave autosave(data);
        OpenProject(data, "camp", "s");
        TZoneEdits::MoveIcon(data, 2, QPoint(17, 4));
        data.SetProjectChanged();
        ASSERT_TRUE(autosave.SaveNow());
        autosave.WaitForCommit();
    }
    // Changing the scenario after the autosave makes the recovery question carry the "changed on
    // disk" warning.
    WriteFile(f.Data("campanings/camp/s/notes.txt"), "later");
    TDialogScript dialogs;
    dialogs.Answers.enqueue(TAnswer::No);
    TMainData data;
    TMapEditorForm form(data);
    EXPECT_FALSE(form.OfferRecovery());
    ASSERT_EQ(dialogs.TextsOf(TScriptedDialogs::dkAsk).size(), 1);
    EXPECT_TRUE(dialogs.TextsOf(TScriptedDialogs::dkAsk)[0].contains("changed on disk")) << dialogs.TextsOf(TScriptedDialogs::dkAsk)[0].toStdString();
    // Answering No loads nothing and removes the recovery.
    EXPECT_FALSE(data.IsProjectLoaded());
    EXPECT_FALSE(TRecovery::Find());
}

// The map's files are the data module's, not a window's: a bitmap rebuilt
// without any window is held by the recovery and written again after it.
TEST(Autosave, ABitmapRebuiltWithoutAWindowIsRecoveredAndSaved)
{
    TProjectFixture f;
    QSettings().clear();
    QImage tone(40, 20, QImage::Format_RGB32);
    tone.fill(Qt::red);
    for (int y = 0; y < tone.height(); ++y)
        for (int x = 20; x < tone.width(); ++x)
            tone.setPixel(x, y, qRgb(0, 0, 255));
    const QString png = f.Dir.filePath("tone.png");
    ASSERT_TRUE(tone.save(png));
    const QString bitmap = f.Data("campanings/camp/s/map/map.bt");
    const QByteArray before = ReadFile(bitmap);

    QByteArray rebuilt;
    {
        TMainData data;
        OpenProject(data, "camp", "s");
        TMapOperations::UseBitMap(data, TMapOperations::ReadToneMap(png).Bitmap);
        // No pictures are loaded, so the bitmap was rebuilt with no window involved.
        ASSERT_FALSE(data.HasPictures());
        rebuilt = TMapOperations::BitMapBytes(data);
        ASSERT_NE(rebuilt, before);
        TRecoveryInfo info;
        const TRecoveryFiles files = TRecovery::Capture(data, info);
        // Capture flags the rebuilt bitmap in info and holds its new bytes under map\map.bt.
        EXPECT_TRUE(info.Bitmap);
        QMap<QString, QByteArray> captured;
        for (const TRecoveryFile &file : files)
            captured.insert(file.Name, file.Data);
        EXPECT_EQ(FileOf(captured, "map\\map.bt"), rebuilt);
        TRecovery::Commit(files, info);
        // Commit writes only into the recovery, so the scenario's map.bt still holds its old
        // bytes.
        EXPECT_EQ(ReadFile(bitmap), before);
    } // the crash

    TMainData data;
    const std::optional<TRecoveryInfo> found = TRecovery::Find();
    ASSERT_TRUE(found);
    // Restore into a fresh data module marks the bitmap edited, so the following Save writes the
    // recovered bytes and then clears the flag.
    TRecovery::Restore(data, *found);
    EXPECT_TRUE(data.MapFiles().BitmapEdited());
    EXPECT_EQ(data.Scenario()->Map().AreasCount(), 2);
    data.Save();
    EXPECT_EQ(ReadFile(bitmap), rebuilt);
    EXPECT_FALSE(data.MapFiles().BitmapEdited());
}

// File > "Autosave interval...": whole minutes from 0 to a day, the current
// value offered, anything else refused with the rule and nothing changed.
TEST(Autosave, IntervalAskedInWholeMinutes)
{
    TProjectFixture f;
    QSettings().clear();
    TDialogScript dialogs;
    TMainData data;
    TMapEditorForm form(data);
    QAction *interval = ActionNamed(form, "aAutosaveInterval");
    struct TCase {
        std::optional<QString> Answer;
        int Minutes; // the setting afterwards
        bool Warned;
    };
    // The setting carries over from case to case. After 1440 is accepted, the refused answers
    // 1441, -1 and 2.5 each warn once and leave 1440. " 7 " is accepted with its spaces trimmed. A
    // cancel (nullopt) neither warns nor changes anything.
    const TCase cases[] = {
        {" 7 ", 7, false}, {"0", 0, false},   {"1440", 1440, false}, {"1441", 1440, true},
        {"-1", 1440, true}, {"2.5", 1440, true}, {std::nullopt, 1440, false},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Answer.value_or("cancel").toStdString());
        // The value offered is the setting before this trigger, for example 7 when the " 0"
        // case... no: "0" follows " 7 ", so the "0" case is offered "7".
        const QString offered = QString::number(TAutosave::IntervalMinutes());
        dialogs.Texts.enqueue(c.Answer);
        const qsizetype warnings = dialogs.TextsOf(TScriptedDialogs::dkWarn).size();
        interval->trigger();
        EXPECT_EQ(dialogs.CallsOf(TScriptedDialogs::dkAskText).last().Details, offered);
        EXPECT_EQ(TAutosave::IntervalMinutes(), c.Minutes);
        // The running autosave takes the new value at once, in seconds: 7 minutes gives 420.
        EXPECT_EQ(form.Autosave().IntervalSeconds(), c.Minutes * 60);
        EXPECT_EQ(dialogs.TextsOf(TScriptedDialogs::dkWarn).size(), warnings + (c.Warned ? 1 : 0));
    }
    // Clears the interval again so that it is not left for later tests.
    QSettings().clear();
}
