#pragma once

#include <QDialog>

#include <functional>

class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class TMainData;
class TfErrorsList;

// The scenario catalogue: lists the scenarios of every campaign root, creates
// a new one in the user's campaign and opens one in the background with the
// progress window; load problems then show in the load-error list.
class TfTools : public QDialog
{
    Q_OBJECT

public:
    // AErrorsList: the editor's load-error window; without one the catalogue
    // makes its own (a top-level window it owns).
    TfTools(TMainData &AData, QWidget *AParent, TfErrorsList *AErrorsList = nullptr);
    ~TfTools() override;

    // Refreshes the list, then shows the window modally.
    int ShowModal();
    void RefreshList();
    // Opens a scenario as the catalogue's own button does: in the background
    // with the progress window; returns when the open has completed. Used by
    // the editor to open a scenario named on its command line.
    // Asks the open guard first: false from it opens nothing.
    void OpenScenario(const QString &ACampaign, const QString &AScenario);
    void SetOpenGuard(std::function<bool()> AGuard) { FOpenGuard = std::move(AGuard); }
    TfErrorsList *ErrorsList() const { return FErrorsList; }

    // The documents behind the buttons (they need not exist).
    static QString FaqDocument();
    static QString HelpDocument();
    static QString ChatInvitation();

    void bCreateNewScenarioClick();
    void bOpenScearioClick();
    void listProjectsClick();
    void bFAQClick();
    void bDiscordClick();
    void btnHelpClick();

Q_SIGNALS:
    // After every open, once it has completed (progress window closed).
    void projectOpened(bool AOk);

protected:
    void showEvent(QShowEvent *AEvent) override;

private:
    void OpenDocument(const QString &APath);

    TMainData &FData;
    TfErrorsList *FErrorsList;
    bool FOwnsErrorsList = false;
    std::function<bool()> FOpenGuard;

    QLabel *Label1;
    QPushButton *bFAQ;
    QPushButton *bDiscord;
    QPushButton *btnHelp;
    QGroupBox *grpProjects;
    QListWidget *listProjects;
    QGroupBox *grpTasks;
    QPushButton *bCreateNewScenario;
    QPushButton *bOpenSceario;
};
