/*
 * Adds zone searching to the map window: an action, plus a tool-bar line edit whose completer is
 * fed from a string-list model. Typing refills the model from TZoneSearch::Find and pops up the
 * list. Return, picking a suggestion, or an outside call to FindZone selects the first match,
 * centres the map on it and reports it in the status bar. A data notifier enables both controls
 * only while a scenario is loaded.
 */
#include "windows/ZoneFinder.h"

#include "editor/MainData.h"
#include "editor/MainDataNotifier.h"
#include "editor/MapPainter.h"
#include "editor/ZoneSearch.h"
#include "windows/TMapEditorForm.h"

#include <QAction>
#include <QCompleter>
#include <QLineEdit>
#include <QMenu>
#include <QStringListModel>
#include <QToolBar>
#include <QToolButton>

namespace {

// Upper bound on the lines offered in the completer for one query.
constexpr int MaxMatches = 50;

} // namespace

TZoneFinder::TZoneFinder(TMapEditorForm &AForm, QToolBar &ATools, QMenu &AEdit)
    : QObject(&AForm)
    , FForm(AForm)
    , FMatches(new QStringListModel(this))
{
    // The action is added to the form as well as the menu, so its Ctrl+F shortcut belongs to the
    // form's window.
    auto *aFindZone = new QAction(TMapEditorForm::tr("Find zone..."), &FForm);
    aFindZone->setObjectName(QStringLiteral("aFindZone"));
    aFindZone->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    aFindZone->setStatusTip(TMapEditorForm::tr("Find a zone by its number or a part of its title"));
    FForm.addAction(aFindZone);
    AEdit.addAction(aFindZone);

    eFindZone = new QLineEdit;
    eFindZone->setObjectName(QStringLiteral("eFindZone"));
    eFindZone->setAccessibleName(TMapEditorForm::tr("Find zone"));
    eFindZone->setPlaceholderText(TMapEditorForm::tr("Find zone: number or title (Ctrl+F)"));
    eFindZone->setClearButtonEnabled(true);
    // The loop names the line edit's tool-button children, so it has to follow
    // setClearButtonEnabled.
    for (QToolButton *button : eFindZone->findChildren<QToolButton *>())
        button->setAccessibleName(TMapEditorForm::tr("Clear"));
    eFindZone->setMaximumWidth(260);
    eFindZone->setMinimumWidth(200);
    FCompleter = new QCompleter(FMatches, eFindZone);
    // The popup shows the model as given: matching is done by TZoneSearch, not by the completer's
    // own prefix filter.
    FCompleter->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    FCompleter->setCaseSensitivity(Qt::CaseInsensitive);
    FCompleter->setMaxVisibleItems(12);
    eFindZone->setCompleter(FCompleter);
    ATools.addSeparator();
    ATools.addWidget(eFindZone);
    // textEdited, unlike textChanged, does not fire on setText, so OfferMatches calls ShowMatches
    // itself.
    connect(eFindZone, &QLineEdit::textEdited, this, &TZoneFinder::ShowMatches);
    connect(eFindZone, &QLineEdit::returnPressed, this, [this] { FindZone(eFindZone->text()); });
    connect(FCompleter, qOverload<const QString &>(&QCompleter::activated), this,
            [this](const QString &AText) { FindZone(AText); });
    connect(aFindZone, &QAction::triggered, this, [this] {
        eFindZone->setFocus(Qt::ShortcutFocusReason);
        eFindZone->selectAll();
    });

    // Only an open scenario has zones to find.
    auto bind = [this, aFindZone](bool ALoaded) {
        aFindZone->setEnabled(ALoaded);
        eFindZone->setEnabled(ALoaded);
    };
    auto *notifier = new TMainDataNotifier(AForm.Data(), this);
    connect(notifier, &TMainDataNotifier::isProjectLoadedChanged, this, bind);
    // The notifier only reports changes, so the current state is applied once here.
    bind(FForm.Data().IsProjectLoaded());
}

void TZoneFinder::OfferMatches(const QString &AText)
{
    eFindZone->setText(AText);
    ShowMatches(AText);
}

void TZoneFinder::ShowMatches(const QString &AText)
{
    QStringList lines;
    if (const TScenarioInfo *scenario = FForm.Data().Scenario())
        for (int zone : TZoneSearch::Find(*scenario, AText)) {
            lines.append(TZoneSearch::MatchLine(*scenario, zone));
            if (lines.size() == MaxMatches)
                break;
        }
    FMatches->setStringList(lines);
    // The popup opens only when there are lines and the field is visible. An empty list just
    // clears the old suggestions.
    if (!lines.isEmpty() && eFindZone->isVisible())
        FCompleter->complete();
}

bool TZoneFinder::FindZone(const QString &AText)
{
    TMainData &data = FForm.Data();
    const TScenarioInfo *scenario = data.Scenario();
    // Without a scenario, the empty list takes the no-match path.
    const QVector<int> zones = scenario ? TZoneSearch::Find(*scenario, AText) : QVector<int>();
    if (zones.isEmpty()) {
        FForm.ShowStatus(TMapEditorForm::tr("No zone matches \"%1\"").arg(AText.trimmed()), 5000);
        return false;
    }
    const int zone = zones.first();
    // Zones are numbered from 1, while SelectZone takes an index from 0. Reselecting the already
    // current zone is skipped.
    if (!data.ZoneInfo() || data.ZoneInfo()->ID() != zone)
        data.SelectZone(zone - 1);
    CentreOnZone(zone);
    FForm.ShowStatus(TZoneSearch::MatchLine(*scenario, zone), 5000);
    return true;
}

void TZoneFinder::CentreOnZone(int AZone)
{
    const TScenarioInfo *scenario = FForm.Data().Scenario();
    // The zone number is 1-based: zone 1 is list entry 0 and zone N is entry N-1.
    if (scenario == nullptr || AZone < 1 || AZone > scenario->GetZonesList().size())
        return;
    const QPoint point = TMapPainter::OutputPoint(FForm.MapView(), scenario->GetZonesList()[AZone - 1]->FPosition);
    const QSize visible = FForm.VisibleSize();
    // Subtracting half the visible size puts the icon's point in the middle. With an 800 x 600
    // view and the icon at (1500, 900), the view scrolls to (1100, 600).
    FForm.ScrollTo(point - QPoint(visible.width() / 2, visible.height() / 2));
}
