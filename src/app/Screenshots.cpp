/*
 * Drives the editor's own windows through a fixed tour and saves a PNG of each, for a run nobody
 * watches. MakeUnattendedDialogs supplies dialog answers that never block. TShooter grabs widgets
 * into the folder, pictures modal dialogs from inside their loops and walks menus with their
 * submenus. WriteScreenshots opens the scenario, then toggles actions found by object name,
 * shoots, and toggles them back, so each picture starts from the same window state. A failed write
 * is noted, the tour goes on, and the exit code reports it.
 */
#include "app/Screenshots.h"

#include "editor/MainData.h"
#include "gamedata/MapInfo.h"
#include "gamedata/ScenarioInfo.h"
#include "windows/TItemEditorForm.h"
#include "windows/TfKeyboardShortcuts.h"
#include "windows/TMapEditorForm.h"
#include "windows/TfTerritorySettings.h"
#include "windows/TfErrorsList.h"
#include "windows/TfMarquee.h"
#include "windows/TfOpenFileDialog.h"
#include "windows/TfTools.h"
#include "windows/UserDialogs.h"

#include <QAction>
#include <QApplication>
#include <QAbstractItemView>
#include <QCompleter>
#include <QLineEdit>
#include <QDialog>
#include <QDir>
#include <QEventLoop>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

#include <cstdio>

namespace {

// Nobody is there to answer: questions are declined and messages go to
// stderr, so a problem never leaves the run waiting on a modal box.
class TUnattendedDialogs : public IUserDialogs
{
public:
    TAnswer Ask(QWidget *, const QString &ATitle, const QString &AText, bool AWithCancel) override
    {
        Print(ATitle, AText);
        // Cancel where the question offers it, otherwise No, so whatever the editor would do on a
        // Yes is not done.
        return AWithCancel ? TAnswer::Cancel : TAnswer::No;
    }
    std::optional<QString> AskText(QWidget *, const QString &ATitle, const QString &APrompt, const QString &) override
    {
        Print(ATitle, APrompt);
        return std::nullopt;
    }
    void Warn(QWidget *, const QString &ATitle, const QString &AText) override { Print(ATitle, AText); }
    void ShowError(QWidget *, const QString &ATitle, const QString &AText, const QString &) override
    {
        Print(ATitle, AText);
    }
    // File and picture choosers return nothing, as if the user had cancelled.
    QString OpenFileName(QWidget *, const QString &, const QString &, const QString &) override { return {}; }
    QString SaveFileName(QWidget *, const QString &, const QString &, const QString &) override { return {}; }
    std::optional<QString> ChoosePicture(QWidget *, const QString &) override { return std::nullopt; }

private:
    static void Print(const QString &ATitle, const QString &AText)
    {
        std::fprintf(stderr, "velmora-editor: %s: %s\n", qPrintable(ATitle), qPrintable(AText));
    }
};

} // namespace

std::unique_ptr<IUserDialogs> MakeUnattendedDialogs()
{
    return std::make_unique<TUnattendedDialogs>();
}

namespace {

// The window's action named AName, as a modder's click reaches it.
QAction *Action(const QWidget &AWindow, const char *AName)
{
    // Looks the action up by object name among the window's children; Q_ASSERT checks only in
    // debug builds, so every name used below must match an action of the window.
    auto *action = AWindow.findChild<QAction *>(QString::fromLatin1(AName));
    Q_ASSERT(action);
    return action;
}

// A main menu's picture is named after the menu ("mmFile": "file"), the
// same in every language.
QString MenuName(const QMenu &AMenu)
{
    const QString name = AMenu.objectName();
    // Traces: "mmFile" gives "File", which FileName then lowers to "file"; a menu without the
    // prefix falls back to its title, which follows the language.
    return name.startsWith(QLatin1String("mm")) ? name.mid(2) : AMenu.title();
}

class TShooter
{
public:
    explicit TShooter(const QString &AFolder)
        : FFolder(AFolder)
    {
    }

    void Shoot(QWidget &AWidget, const QString &AName)
    {
        // Lets pending layout and paint events land first, so the picture shows the state just
        // set.
        QApplication::processEvents();
        const QString path = FFolder.filePath(AName + QStringLiteral(".png"));
        // grab renders the widget into a pixmap, which also works off screen. The saved path goes
        // to stdout so a caller can collect the files, and a failure only marks the run as failed.
        if (AWidget.grab().save(path)) {
            std::printf("%s\n", qPrintable(path));
        } else {
            std::fprintf(stderr, "velmora-editor: cannot write %s\n", qPrintable(path));
            FFailed = true;
        }
    }

    // A modal window is pictured from inside its own loop, then closed.
    void ShootModal(QDialog &ADialog, const QString &AName, const std::function<int()> &AExec)
    {
        // Armed before AExec because exec blocks: after 200 ms, inside the dialog's loop, it
        // shoots and rejects, which ends exec. ADialog as the context drops the call if the dialog
        // is gone first.
        QTimer::singleShot(200, &ADialog, [&] {
            Shoot(ADialog, AName);
            ADialog.reject();
        });
        AExec();
    }

    void ShootMenu(QMenu &AMenu, const QPoint &AAt, const QString &AName)
    {
        // An empty menu (the locale menu before a load) has nothing to show.
        if (AMenu.actions().isEmpty())
            return;
        // popup shows the menu at AAt without a loop of its own, so Shoot can picture it at once.
        AMenu.popup(AAt);
        Shoot(AMenu, AName);
        // Each submenu opens one menu width to the right and is named after its parent:
        // "menu-file" with a submenu titled "Recent Files" gives "menu-file-recent-files".
        for (QAction *action : AMenu.actions())
            if (QMenu *sub = action->menu())
                ShootMenu(*sub, AAt + QPoint(AMenu.width(), 0),
                          AName + QLatin1Char('-') +
                              FileName(sub->objectName().isEmpty() ? sub->title() : sub->objectName()));
        // Hidden only after its submenus, so each submenu is pictured while its parent is still
        // open.
        AMenu.hide();
    }

    static QString FileName(QString ATitle)
    {
        // Drops the & mnemonic markers, lowercases, and turns each other sign into '-': "Save
        // &As..." becomes "save-as---".
        ATitle.remove(QLatin1Char('&'));
        QString name;
        for (const QChar c : ATitle.toLower())
            name += c.isLetterOrNumber() ? c : QLatin1Char('-');
        return name;
    }

    bool Failed() const { return FFailed; }

private:
    QDir FFolder;
    bool FFailed = false;
};

} // namespace

int WriteScreenshots(const TEditorArguments &AArguments, TMainData &AData, TMapEditorForm &AMapEditor, TfTools &ATools,
                     TfErrorsList &AErrorsList)
{
    // mkpath also succeeds when the folder already exists; without the folder nothing can be
    // written, so the run exits with 2 before any window is shot.
    if (!QDir().mkpath(AArguments.ScreenshotFolder)) {
        std::fprintf(stderr, "velmora-editor: cannot create %s\n", qPrintable(AArguments.ScreenshotFolder));
        return 2;
    }
    TShooter shooter(AArguments.ScreenshotFolder);
    AMapEditor.show();
    shooter.Shoot(AMapEditor, QStringLiteral("map-editor-empty"));

    if (!AArguments.Campaign.isEmpty()) {
        QEventLoop loop;
        bool opened = false;
        QObject::connect(&ATools, &TfTools::projectOpened, &loop, [&](bool AOk) {
            opened = AOk;
            loop.quit();
        });
        // Queued with a zero timer so that the open, and the projectOpened signal that quits the
        // loop, happen while loop.exec runs; AOk false means the scenario did not load.
        QTimer::singleShot(0, &ATools, [&] { ATools.OpenScenario(AArguments.Campaign, AArguments.Scenario); });
        loop.exec();
        if (!opened) {
            std::fprintf(stderr, "velmora-editor: %s\\%s did not open\n", qPrintable(AArguments.Campaign),
                         qPrintable(AArguments.Scenario));
            return 2;
        }
    }
    // Let the queued notifications of the load reach the window.
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    shooter.Shoot(AMapEditor, QStringLiteral("map-editor"));
    // With a terrain picture that fits, the tone map is the other picture.
    if (Action(AMapEditor, "aBorders")->isEnabled() && !Action(AMapEditor, "aBorders")->isChecked()) {
        Action(AMapEditor, "aBorders")->trigger();
        shooter.Shoot(AMapEditor, QStringLiteral("map-editor-tone-map"));
        Action(AMapEditor, "aBorders")->trigger();
    }
    // Each menu opens below its own title on the menu bar, mapped to screen coordinates, as a
    // click would place it.
    for (QAction *action : AMapEditor.menuBar()->actions())
        if (QMenu *menu = action->menu())
            shooter.ShootMenu(*menu, AMapEditor.mapToGlobal(AMapEditor.menuBar()->actionGeometry(action).bottomLeft()),
                              QStringLiteral("menu-") + TShooter::FileName(MenuName(*menu)));
    if (Action(AMapEditor, "aBackground")->isEnabled()) {
        // The objects page with the first object's frame.
        Action(AMapEditor, "aBackground")->setChecked(true);
        AMapEditor.ObjectList()->setCurrentIndex(AMapEditor.ObjectList()->model()->index(0, 0));
        shooter.Shoot(AMapEditor, QStringLiteral("map-editor-objects"));
        Action(AMapEditor, "aBackground")->setChecked(false);
    }
    // One step out and back in, so the later pictures keep the starting scale.
    Action(AMapEditor, "aScaleMinus")->trigger();
    shooter.Shoot(AMapEditor, QStringLiteral("map-editor-zoomed-out"));
    Action(AMapEditor, "aScalePlus")->trigger();
    // The zone settings docked beside the map, on a zone with a picture when there is one.
    const QVector<TZoneInfo *> &zones = AData.pbsZoneInfo.Array();
    // The first zone with a picture wins; with none, the current selection stays.
    for (int i = 0; i < zones.size(); ++i)
        if (!zones[i]->FImage.isEmpty()) {
            AData.SelectZone(i);
            break;
        }
    Action(AMapEditor, "aZoneInfo")->setChecked(true);
    shooter.Shoot(AMapEditor, QStringLiteral("map-editor-zone-settings"));
    // Alone at its own size, as it floats.
    TfTerritorySettings &panel = AMapEditor.TerritorySettings();
    panel.setFloating(true);
    // Resized to its size hint, so the picture shows the panel at its own size rather than the
    // dock's.
    panel.resize(panel.sizeHint());
    shooter.Shoot(panel, QStringLiteral("territory-settings"));
    panel.setFloating(false);
    Action(AMapEditor, "aZoneInfo")->setChecked(false);
    if (AMapEditor.Data().IsProjectLoaded()) {
        Action(AMapEditor, "aZoneBorders")->setChecked(true);
        shooter.Shoot(AMapEditor, QStringLiteral("map-editor-borders"));
        Action(AMapEditor, "aZoneBorders")->setChecked(false);
        // The find field offering the zones whose number or title matches.
        Action(AMapEditor, "aFindZone")->trigger();
        AMapEditor.OfferZoneMatches(QStringLiteral("1"));
        shooter.Shoot(AMapEditor, QStringLiteral("map-editor-find"));
        auto *find = AMapEditor.findChild<QLineEdit *>(QStringLiteral("eFindZone"));
        // The completer's popup is pictured on its own only when the text "1" matched something
        // and the popup is showing.
        if (QWidget *popup = find->completer()->popup(); popup && popup->isVisible()) {
            shooter.Shoot(*popup, QStringLiteral("find-zone-matches"));
            popup->hide();
        }
        find->clear();

        // Zoomed out, where the labels crowd most, with the first zone current.
        AData.SelectZone(0);
        Action(AMapEditor, "aScaleMinus")->trigger();
        AMapEditor.ScrollTo(QPoint(0, 0));
        shooter.Shoot(AMapEditor, QStringLiteral("map-editor-crowded"));
        Action(AMapEditor, "aDeclutterLabels")->setChecked(true);
        shooter.Shoot(AMapEditor, QStringLiteral("map-editor-decluttered"));
        Action(AMapEditor, "aDeclutterLabels")->setChecked(false);
        Action(AMapEditor, "aScalePlus")->trigger();
        TfKeyboardShortcuts *shortcuts = AMapEditor.ShowShortcuts();
        shooter.Shoot(*shortcuts, QStringLiteral("keyboard-shortcuts"));
        shortcuts->hide();
    }

    // The item editor as aItemsEditor shows it, on an ammunition weapon when
    // the scenario has one, so that every panel of the fields is in the picture.
    Action(AMapEditor, "aItemsEditor")->trigger();
    if (TItemEditorForm *items = AMapEditor.ItemEditor()) {
        if (const TScenarioInfo *scenario = AData.Scenario())
            for (TGoodsInfo *goods : scenario->Goods())
                if (goods->FGroup == gtAmmunition && goods->IsWeapon()) {
                    // The goods are walked in order, and the first ammunition weapon becomes the
                    // current row of the product list; without one, the current item stays.
                    AData.pbsProductInfo.SetItemIndex(AData.pbsProductInfo.RowOf(goods));
                    break;
                }
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
        shooter.Shoot(*items, QStringLiteral("item-editor"));
        items->hide();
    }

    shooter.ShootModal(ATools, QStringLiteral("catalogue"), [&] { return ATools.ShowModal(); });
    {
        // The chooser as a background object's picture opens it.
        TfOpenFileDialog chooser(&AMapEditor);
        const TScenarioInfo *scenario = AData.Scenario();
        // The chooser starts on the first background object's file, or on the gfx folder when no
        // scenario is open or its map has no background objects.
        chooser.SetFileName(scenario && scenario->Map().BackgroundObjectsCount() > 0
                                ? scenario->Map().GetBackgroundObject(0).FileName
                                : QStringLiteral("gfx\\"));
        shooter.ShootModal(chooser, QStringLiteral("file-chooser"), [&] { return chooser.exec(); });
    }
    AErrorsList.show();
    shooter.Shoot(AErrorsList, QStringLiteral("errors-list"));
    AErrorsList.hide();
    TfMarquee marquee(&AMapEditor);
    marquee.SetText(QStringLiteral("Saving %1\\%2...").arg(AArguments.Campaign, AArguments.Scenario));
    marquee.show();
    shooter.Shoot(marquee, QStringLiteral("progress"));
    marquee.hide();
    // 2 when any picture could not be written, 0 otherwise.
    return shooter.Failed() ? 2 : 0;
}
