/*
 * Modal start dialog for modding: it lists the scenarios found by the catalogue, creates a new
 * scenario in the mods campaign or opens a selected one, and opens the FAQ, the help page and the
 * chat invitation. Each show refills the list and clears the selection, so the Open button stays
 * disabled until an entry is selected. Creating and opening both end in OpenScenario. It wraps a
 * background load in BeginOpenProject/EndOpenProject, reports errors, closes the dialog on success
 * and emits projectOpened. The errors list is borrowed when one is given; otherwise the dialog
 * creates it and owns it.
 */
#include "windows/TfTools.h"

#include "editor/MainData.h"
#include "editor/ProjectOpen.h"
#include "shell/Catalogue.h"
#include "vfs/FileManager.h"
#include "windows/Accessibility.h"
#include "windows/BackgroundTask.h"
#include "windows/TfErrorsList.h"
#include "windows/UserDialogs.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>


namespace {

QString Caption()
{
    return TfTools::tr("Velmora Modding Tools");
}

QPushButton *MakeButton(const QString &AName, const QString &AText, QWidget *AParent)
{
    auto *button = new QPushButton(AText, AParent);
    button->setObjectName(AName);
    return button;
}

} // namespace

TfTools::TfTools(TMainData &AData, QWidget *AParent, TfErrorsList *AErrorsList)
    : QDialog(AParent)
    , FData(AData)
    , FErrorsList(AErrorsList)
{
    // Without a caller's errors list the dialog makes its own and deletes it in the destructor,
    // since OpenScenario calls ShowIfLines on it after every load.
    if (FErrorsList == nullptr) {
        FErrorsList = new TfErrorsList(nullptr);
        FOwnsErrorsList = true;
    }
    setObjectName(QStringLiteral("fTools"));
    setWindowTitle(Caption());
    setModal(true);
    setMinimumSize(438, 512);
    resize(438, 512);

    // Introduction and the three documents.
    auto *Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Label1 = new QLabel(Panel1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label1->setText(
        tr("Modding Velmora is easy. Before you start, read the FAQ: it explains how scenarios are made. "
           "To make a scenario with a map of your own, use the separate map tool. Questions about modding "
           "can be put to the game's developer on the community chat server, reachable from the icon in the "
           "game's main menu."));
    auto *panelButtonsContainer = new QWidget(Panel1);
    panelButtonsContainer->setObjectName(QStringLiteral("panelButtonsContainer"));
    bFAQ = MakeButton(QStringLiteral("bFAQ"), tr("FAQ"), panelButtonsContainer);
    bDiscord = MakeButton(QStringLiteral("bDiscord"), tr("Discord"), panelButtonsContainer);
    btnHelp = MakeButton(QStringLiteral("btnHelp"), tr("Help"), panelButtonsContainer);
    bFAQ->setToolTip(tr("Open the modding FAQ"));
    bDiscord->setToolTip(tr("Open the invitation to the community chat server"));
    btnHelp->setToolTip(tr("Open the modding help page"));
    auto *buttons = new QHBoxLayout(panelButtonsContainer);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addStretch();
    // All three buttons get the same minimum size, and the stretches on both sides keep them
    // centred.
    for (QPushButton *button : {bFAQ, bDiscord, btnHelp}) {
        button->setMinimumSize(75, 25);
        buttons->addWidget(button);
    }
    buttons->addStretch();
    auto *top = new QVBoxLayout(Panel1);
    top->setContentsMargins(8, 8, 8, 8);
    top->addWidget(Label1);
    top->addWidget(panelButtonsContainer);

    // The scenarios and the tasks.
    grpProjects = new QGroupBox(tr("Scenarios"), this);
    grpProjects->setObjectName(QStringLiteral("grpProjects"));
    listProjects = new QListWidget(grpProjects);
    listProjects->setObjectName(QStringLiteral("listProjects"));
    listProjects->setAccessibleName(tr("Scenarios"));
    listProjects->setSelectionMode(QAbstractItemView::SingleSelection);
    auto *projects = new QVBoxLayout(grpProjects);
    projects->addWidget(listProjects);
    grpProjects->setMinimumWidth(201);

    grpTasks = new QGroupBox(tr("Tasks"), this);
    grpTasks->setObjectName(QStringLiteral("grpTasks"));
    bCreateNewScenario = MakeButton(QStringLiteral("bCreateNewScenario"), tr("&Create new scenario"), grpTasks);
    bOpenSceario = MakeButton(QStringLiteral("bOpenSceario"), tr("&Open scenario"), grpTasks);
    bOpenSceario->setEnabled(false);
    // Enter in the list opens the chosen scenario (on a focused button, Enter presses that one).
    bOpenSceario->setDefault(true);
    auto *tasks = new QVBoxLayout(grpTasks);
    tasks->addWidget(bCreateNewScenario);
    tasks->addWidget(bOpenSceario);
    tasks->addStretch();
    grpTasks->setFixedWidth(223);

    auto *lower = new QHBoxLayout;
    lower->setContentsMargins(8, 0, 8, 8);
    lower->addWidget(grpProjects, 1);
    lower->addWidget(grpTasks);
    auto *main = new QVBoxLayout(this);
    main->setContentsMargins(0, 0, 0, 0);
    main->setSpacing(0);
    main->addWidget(Panel1);
    main->addLayout(lower, 1);

    NameControls(this);
    // Tab runs from the list to Open, then Create, then the three document buttons.
    setTabOrder(listProjects, bOpenSceario);
    setTabOrder(bOpenSceario, bCreateNewScenario);
    setTabOrder(bCreateNewScenario, bFAQ);
    setTabOrder(bFAQ, bDiscord);
    setTabOrder(bDiscord, btnHelp);

    connect(bFAQ, &QPushButton::clicked, this, &TfTools::bFAQClick);
    connect(bDiscord, &QPushButton::clicked, this, &TfTools::bDiscordClick);
    connect(btnHelp, &QPushButton::clicked, this, &TfTools::btnHelpClick);
    connect(bCreateNewScenario, &QPushButton::clicked, this, &TfTools::bCreateNewScenarioClick);
    connect(bOpenSceario, &QPushButton::clicked, this, &TfTools::bOpenScearioClick);
    // A selection change only toggles the Open button; a double click opens the entry directly,
    // through the same slot as the button.
    connect(listProjects, &QListWidget::itemSelectionChanged, this, &TfTools::listProjectsClick);
    connect(listProjects, &QListWidget::itemDoubleClicked, this, &TfTools::bOpenScearioClick);
}

TfTools::~TfTools()
{
    if (FOwnsErrorsList)
        delete FErrorsList;
}

int TfTools::ShowModal()
{
    return exec(); // showing refreshes the list
}

void TfTools::showEvent(QShowEvent *AEvent)
{
    // The list is refilled on every show, so a dialog shown again lists scenarios created since.
    // Focus goes to the list after the base handler, so Enter there reaches the default Open
    // button.
    RefreshList();
    QDialog::showEvent(AEvent);
    listProjects->setFocus();
}

void TfTools::RefreshList()
{
    // Repaints are held off while the list is cleared and refilled. Then the current row and
    // selection are cleared, so nothing is preselected and Open stays disabled.
    listProjects->setUpdatesEnabled(false);
    listProjects->clear();
    listProjects->addItems(TCatalogue::ListScenarios());
    listProjects->setUpdatesEnabled(true);
    listProjects->setCurrentRow(-1);
    listProjects->clearSelection();
    bOpenSceario->setEnabled(false);
}

void TfTools::listProjectsClick()
{
    bOpenSceario->setEnabled(!listProjects->selectedItems().isEmpty());
}

void TfTools::bCreateNewScenarioClick()
{
    QString name;
    // Asks again until the catalogue accepts the name; a cancelled dialog or an empty answer
    // leaves without creating anything. CheckNewScenarioName returns an empty string for an
    // acceptable name and otherwise the message to show.
    for (;;) {
        const std::optional<QString> answer =
            UserDialogs().AskText(this, tr("Editor"), tr("Enter new scenario name:"), QString());
        if (!answer || answer->isEmpty())
            return;
        name = *answer;
        const QString problem = TCatalogue::CheckNewScenarioName(name);
        if (problem.isEmpty())
            break;
        UserDialogs().Warn(this, tr("Editor"), problem);
    }
    // Said here rather than left to the application's guard: an exception
    // unwinding through the toolkit's own frames skips their clean-up.
    try {
        TCatalogue::CreateNewScenario(name);
    } catch (...) {
        ShowException(this, Caption(), std::current_exception());
        return;
    }
    RefreshList();
    // Entries read campaign\name, and MatchFixedString compares without case, so a new scenario
    // Test is found as mods\test. The row is selected only for display: loading goes by campaign
    // and name, not by the selection.
    const QList<QListWidgetItem *> created =
        listProjects->findItems(QStringLiteral("mods\\") + name.toLower(), Qt::MatchFixedString);
    if (!created.isEmpty())
        listProjects->setCurrentItem(created.first());
    OpenScenario(QStringLiteral("mods"), name);
}

void TfTools::bOpenScearioClick()
{
    const QList<QListWidgetItem *> selected = listProjects->selectedItems();
    if (selected.isEmpty())
        return;
    QString campaign, scenario;
    // SplitEntry cuts the entry text into campaign and scenario, e.g. mods\test into mods and
    // test; text it cannot split opens nothing.
    if (!TCatalogue::SplitEntry(selected.first()->text(), campaign, scenario))
        return;
    OpenScenario(campaign, scenario);
}

void TfTools::OpenScenario(const QString &ACampaign, const QString &AScenario)
{
    // A guard, when set, may refuse the open; with no guard, opening goes ahead.
    if (FOpenGuard && !FOpenGuard())
        return;
    // When called while the dialog is hidden, progress and error messages are parented to the
    // dialog's parent instead.
    QWidget *owner = isVisible() ? static_cast<QWidget *>(this) : parentWidget();
    bool ok = false;
    // BeginOpenProject is paired with EndOpenProject in the completion callback, which runs the
    // same steps for success and failure; that callback also sets ok from whether an exception was
    // passed.
    BeginOpenProject(FData);
    RunInBackground(
        owner, tr("Loading %1\\%2...").arg(ACampaign, AScenario),
        [this, ACampaign, AScenario](IProgress &AProgress) { RunOpenProject(FData, ACampaign, AScenario, &AProgress); },
        [&](std::exception_ptr AError) {
            EndOpenProject(FData);
            ok = !AError;
            if (AError) {
                QString text, details;
                ExceptionText(AError, text, details);
                UserDialogs().ShowError(
                    owner, Caption(),
                    tr("The scenario %1\\%2 could not be opened:\n%3").arg(ACampaign, AScenario, text), details);
            }
            // ShowIfLines is called after both outcomes, not only after a failure.
            FErrorsList->ShowIfLines();
        });
    // Only a successful open closes the dialog, and only while it is shown; projectOpened is
    // emitted with the result either way.
    if (ok && isVisible())
        accept();
    Q_EMIT projectOpened(ok);
}

QString TfTools::FaqDocument()
{
    // Without a file manager the root is empty, and the path becomes relative to the working
    // directory.
    const QString root = FileManager() ? FileManager()->RealRootDirectory() : QString();
    return QDir(root).filePath(QStringLiteral("FAQ по созданию модов к игре.rtf"));
}

QString TfTools::HelpDocument()
{
    // Beside the data folder, that is beside the program in an installed game.
    const QString root = FileManager() ? FileManager()->RealRootDirectory() : QString();
    // cleanPath resolves the .., so a root of C:/Game/Data gives C:/Game/ModdingHelp.html.
    return QDir::cleanPath(QDir(root).filePath(QStringLiteral("../ModdingHelp.html")));
}

QString TfTools::ChatInvitation()
{
    return QStringLiteral("https://discord.gg/velmora");
}

void TfTools::OpenDocument(const QString &APath)
{
    // A missing file is reported with its own message; after that, a false from openUrl is
    // reported as no program being set up to show it.
    if (!QFileInfo::exists(APath)) {
        UserDialogs().Warn(this, Caption(),
                           tr("The document \"%1\" does not exist.").arg(QDir::toNativeSeparators(APath)));
        return;
    }
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(APath)))
        UserDialogs().Warn(this, Caption(),
                           tr("The document \"%1\" could not be opened: no program is set up to show it.")
                               .arg(QDir::toNativeSeparators(APath)));
}

void TfTools::bFAQClick()
{
    OpenDocument(FaqDocument());
}

void TfTools::btnHelpClick()
{
    OpenDocument(HelpDocument());
}

void TfTools::bDiscordClick()
{
    // The invitation is opened as a web address, not a local file, so no existence check applies
    // here.
    if (!QDesktopServices::openUrl(QUrl(ChatInvitation())))
        UserDialogs().Warn(this, Caption(),
                           tr("The link %1 could not be opened: no web browser is set up.").arg(ChatInvitation()));
}
