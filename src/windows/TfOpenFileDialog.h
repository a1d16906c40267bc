#pragma once

#include <QDialog>
#include <QFlags>
#include <QIcon>
#include <QString>

class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class TPicturePreview;

// The editor's own chooser of a file the scenario refers to by a path
// relative to ":active:\": it browses the merged folder of the open
// scenario, previews pictures and can copy a file from disk into the
// scenario's folder. The kinds and the file types live in the class, as the
// file manager has listing kinds of the same name.
class TfOpenFileDialog : public QDialog
{
    Q_OBJECT
public:
    // In this order; one bit each, as TFileTypes is a set of them.
    enum class TFileType { ftUnknown = 0x01, ftFolder = 0x02, ftSound = 0x04, ftImage = 0x08, ftOption = 0x10 };
    Q_DECLARE_FLAGS(TFileTypes, TFileType)
    // The icons of the list, by role.
    enum TIconIndex { iiOther, iiFolder, iiParent, iiSound, iiImage, iiOption, iiCount };

    explicit TfOpenFileDialog(QWidget *AParent = nullptr);

    // Shows the window modally; true when closed with "Выбрать".
    bool Execute();
    // The chosen file, relative to ":active:\", in the file manager's form.
    QString FileName() const { return FCurrentFile; }
    // Stores the canonical form of AFileName and shows its folder with it selected.
    void SetFileName(const QString &AFileName);
    TFileTypes FileTypes() const { return FFileTypes; }
    void SetFileTypes(TFileTypes AFileTypes);
    // The folder shown, relative to ":active:\": "" or ending with "\".
    QString CurrentPath() const { return FCurrentPath; }
    // The mask of a set of kinds: "*" with ftUnknown, else the kinds' masks.
    static QString MaskOf(TFileTypes AFileTypes);
    // The icon role of a listed file name.
    static TIconIndex IconOf(const QString &AName);

    // Shows the folder APath (relative to ":active:\", "" for the top).
    void ShowFolder(const QString &APath);
    // Double click or space on the line: up, down or done.
    void OpenItem(QListWidgetItem *AItem);
    // Copies a file chosen on disk into the scenario's folder (btnAddFile).
    void AddFile();

    static QString Caption();
    static QString DiskFilter();

protected:
    bool eventFilter(QObject *AObject, QEvent *AEvent) override;

private:
    QLineEdit *edtFullPath;
    QListWidget *lvKnownFiles;
    TPicturePreview *imgPreview;
    QPushButton *btnAddFile;
    QPushButton *btnOpen;
    QPushButton *btnCancel;

    void SelectionChanged();
    QIcon Icon(TIconIndex AIndex) const;

    TFileTypes FFileTypes;
    QString FCurrentPath;
    QString FCurrentFile;
    QIcon FIcons[iiCount];
};

Q_DECLARE_OPERATORS_FOR_FLAGS(TfOpenFileDialog::TFileTypes)
