#pragma once

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QModelIndex;
class QPushButton;
class QTableView;
class TMainData;
class TMainDataNotifier;
class TProblemsFilter;
class TProblemsModel;
struct TProblem;

// The load-error list window as a problems view: the problems of the last
// open (and of the last scenario checks) in a table that sorts by any
// column, filters by text and severity and copies the selected rows. A
// double click or Enter goes to a problem's cause: a zone's or an item's
// problem asks for it (zoneRequested, itemRequested), anything else shows
// its file with "Open containing folder". "Check again" (F5) runs the
// scenario checks on the open scenario without reading it again.
class TfErrorsList : public QWidget
{
    Q_OBJECT

public:
    explicit TfErrorsList(QWidget *AParent = nullptr);

    // The data module whose open scenario is checked and looked in; without
    // one there is nothing to check again.
    void SetData(TMainData *AData);
    // Problems held, whatever the filter shows.
    int LineCount() const;
    // Their messages in report order, one line each.
    QStringList Lines() const;
    // The step after an open: with a data module, the scenario checks run
    // on the scenario just opened; the window is then shown (not modally,
    // beside the editor) when it holds problems.
    void ShowIfLines();
    // Shows and raises it whatever it holds.
    void ShowList();
    void CheckAgain();
    // Goes to the cause of the problem the view shows at AIndex.
    void GoToCause(const QModelIndex &AIndex);
    // The selected rows as text, in the order shown.
    QString SelectedText() const;

Q_SIGNALS:
    void zoneRequested(int AZone);
    void itemRequested(const QString &AIdentificator);

private:
    QTableView *lstProblems;
    QLineEdit *eFilter;
    QComboBox *cbSeverity;
    QPushButton *btnCheckAgain;
    QLabel *lblPath;
    QPushButton *btnOpenFolder;

    // The problem on the view's row of AIndex.
    const TProblem &ProblemAt(const QModelIndex &AIndex) const;
    void CopySelected();
    void ShowPlace(const QModelIndex &AIndex);
    void OpenContainingFolder();
    void UpdateCheckAgain();

    TMainData *FData = nullptr;
    TMainDataNotifier *FNotifier = nullptr;
    TProblemsModel *FModel;
    TProblemsFilter *FFilter;
    // The disk path shown below the table (its folder is what the button opens).
    QString FShownPath;
};
