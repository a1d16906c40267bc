/*
 * Browses the scenario's file tree, relative to ":active:\", for a sound, image or option file,
 * and can copy a file from disk into the folder shown. ShowFolder rebuilds the list from
 * TScenarioFiles::ListActiveFolder filtered by MaskOf(FFileTypes), tagging each item with a
 * TIconIndex under IconRole; SelectionChanged and OpenItem read that tag back to decide what a
 * choice means. FCurrentPath is the folder shown, always "" or ending in "\", and FCurrentFile is
 * the result, updated by selection, double click, Space and AddFile. SetFileName and SetFileTypes
 * both end in ShowFolder, which reselects FCurrentFile's entry, or the folder leading to it.
 */
#include "windows/TfOpenFileDialog.h"

#include "editor/ScenarioFiles.h"
#include "support/Exceptions.h"
#include "vfs/FileMask.h"
#include "windows/Accessibility.h"
#include "windows/PicturePreview.h"
#include "windows/UserDialogs.h"

#include <QApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

QString TfOpenFileDialog::Caption()
{
    return tr("Выбрать файл...");
}

QString TfOpenFileDialog::DiskFilter()
{
    return tr("All supported (*.wav *.ogg *.mp3 *.jpg *.jpeg *.bmp *.gif *.png);;Sounds (*.wav *.ogg *.mp3);;"
              "Images (*.jpg *.jpeg *.bmp *.gif *.png);;All (*)");
}

namespace {

// Masks in TFileMask form, separated by ';': MaskOf joins them to filter the listing, IconOf tests
// single names against them.
const QString ImageMask = QStringLiteral("*.jpg;*.jpeg;*.bmp;*.gif;*.png;*.agr");
const QString SoundMask = QStringLiteral("*.wav;*.ogg;*.mp3;");
const QString OptionMask = QStringLiteral("*.ini");
const QString ParentEntry = QStringLiteral("..");
// Each item stores its TIconIndex under this role; the kind is read back from it rather than
// guessed from the item's text.
constexpr int IconRole = Qt::UserRole;
constexpr int IconSize = 32;

// The platform's stock icons are not there everywhere: the style's standard
// pixmaps serve the same roles.
constexpr QStyle::StandardPixmap StockIcons[TfOpenFileDialog::iiCount] = {
    QStyle::SP_FileIcon,              // any other file
    QStyle::SP_DirIcon,               // folder
    QStyle::SP_FileDialogToParent,    // ".."
    QStyle::SP_MediaVolume,           // sound
    QStyle::SP_FileDialogContentsView, // image
    QStyle::SP_FileDialogDetailedView, // option
};

bool MatchesMask(const QString &AName, const QString &AMask)
{
    // A mask is built for each test; IconOf makes up to three of them per listed name.
    TFileMask mask(AMask);
    return mask.Compare(AName);
}

} // namespace

TfOpenFileDialog::TfOpenFileDialog(QWidget *AParent)
    : QDialog(AParent)
    , FFileTypes(TFileType::ftImage)
{
    setWindowTitle(Caption());
    setAccessibleName(Caption());
    resize(720, 460);

    // All icons are loaded up front; a null one aborts construction with an exception rather than
    // leaving entries without an icon.
    for (int i = 0; i < iiCount; ++i) {
        FIcons[i] = style()->standardIcon(StockIcons[i], nullptr, this);
        if (FIcons[i].isNull())
            throw EBaseException(QStringLiteral("The stock icon identifier [%1] is invalid").arg(int(StockIcons[i])));
    }

    edtFullPath = new QLineEdit;
    edtFullPath->setObjectName(QStringLiteral("edtFullPath"));
    edtFullPath->setReadOnly(true);
    edtFullPath->setAccessibleName(tr("Folder"));
    // Click focus only, so Tab skips the read-only path line.
    edtFullPath->setFocusPolicy(Qt::ClickFocus);

    lvKnownFiles = new QListWidget;
    lvKnownFiles->setObjectName(QStringLiteral("lvKnownFiles"));
    lvKnownFiles->setAccessibleName(tr("Files"));
    lvKnownFiles->setViewMode(QListView::ListMode);
    lvKnownFiles->setFlow(QListView::TopToBottom);
    lvKnownFiles->setWrapping(true);
    lvKnownFiles->setResizeMode(QListView::Adjust);
    lvKnownFiles->setIconSize(QSize(IconSize, IconSize));
    lvKnownFiles->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvKnownFiles->setSelectionMode(QAbstractItemView::SingleSelection);
    // The filter gives Space the double click's meaning on this list.
    lvKnownFiles->installEventFilter(this);

    imgPreview = new TPicturePreview;
    imgPreview->setObjectName(QStringLiteral("imgPreview"));
    // A column of fixed width: the preview never pushes the list aside.
    auto *previewColumn = new QWidget;
    previewColumn->setFixedWidth(300);
    auto *previewLayout = new QVBoxLayout(previewColumn);
    previewLayout->setContentsMargins(0, 0, 0, 0);
    previewLayout->addWidget(imgPreview);

    btnAddFile = new QPushButton(tr("Добавить..."));
    btnAddFile->setObjectName(QStringLiteral("btnAddFile"));
    btnAddFile->setAccessibleName(btnAddFile->text());
    // Only btnOpen is default; with autoDefault off, focusing the other buttons does not make
    // Enter press them.
    btnAddFile->setAutoDefault(false);
    btnOpen = new QPushButton(tr("Выбрать"));
    btnOpen->setObjectName(QStringLiteral("btnOpen"));
    btnOpen->setAccessibleName(btnOpen->text());
    btnOpen->setDefault(true);
    btnOpen->setEnabled(false);
    btnCancel = new QPushButton(tr("Отмена"));
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setAccessibleName(btnCancel->text());
    btnCancel->setAutoDefault(false);

    auto *middle = new QHBoxLayout;
    middle->addWidget(lvKnownFiles, 1);
    middle->addWidget(previewColumn);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnAddFile);
    buttons->addStretch(1);
    buttons->addWidget(btnOpen);
    buttons->addWidget(btnCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(edtFullPath);
    layout->addLayout(middle, 1);
    layout->addLayout(buttons);
    // Tab runs list, Выбрать, Отмена, then Добавить, although Добавить sits leftmost.
    setTabOrder(lvKnownFiles, btnOpen);
    setTabOrder(btnOpen, btnCancel);
    setTabOrder(btnCancel, btnAddFile);

    connect(btnOpen, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnAddFile, &QPushButton::clicked, this, [this] {
        // AddFile's failures are shown in a message box and the dialog stays open.
        try {
            AddFile();
        } catch (...) {
            ShowException(this, Caption(), std::current_exception());
        }
    });
    connect(lvKnownFiles, &QListWidget::itemSelectionChanged, this, &TfOpenFileDialog::SelectionChanged);
    connect(lvKnownFiles, &QListWidget::itemDoubleClicked, this, &TfOpenFileDialog::OpenItem);
    lvKnownFiles->setFocus();
    // Tests and automation find the controls by these names.
    SetObjectNames({
        {edtFullPath, "edtFullPath"},
        {lvKnownFiles, "lvKnownFiles"},
        {imgPreview, "imgPreview"},
        {btnAddFile, "btnAddFile"},
        {btnOpen, "btnOpen"},
        {btnCancel, "btnCancel"},
    });
}

bool TfOpenFileDialog::Execute()
{
    return exec() == QDialog::Accepted;
}

void TfOpenFileDialog::SetFileName(const QString &AFileName)
{
    // The folder is everything up to and including the last backslash: "sounds\shot.wav" shows
    // "sounds\", a name without one shows the top folder "". FCurrentFile is set first, so
    // ShowFolder selects the file.
    FCurrentFile = TScenarioFiles::CanonicalName(AFileName);
    ShowFolder(FCurrentFile.left(FCurrentFile.lastIndexOf(QLatin1Char('\\')) + 1));
}

void TfOpenFileDialog::SetFileTypes(TFileTypes AFileTypes)
{
    // An unchanged set skips relisting the folder.
    if (AFileTypes == FFileTypes)
        return;
    FFileTypes = AFileTypes;
    ShowFolder(FCurrentPath);
}

QString TfOpenFileDialog::MaskOf(TFileTypes AFileTypes)
{
    // ftUnknown outweighs every other kind in the set.
    if (AFileTypes.testFlag(TFileType::ftUnknown))
        return QStringLiteral("*");
    QString mask;
    if (AFileTypes.testFlag(TFileType::ftSound))
        mask += SoundMask;
    if (AFileTypes.testFlag(TFileType::ftImage)) {
        if (!mask.isEmpty() && !mask.endsWith(QLatin1Char(';')))
            mask += QLatin1Char(';');
        mask += ImageMask;
    }
    if (AFileTypes.testFlag(TFileType::ftOption)) {
        if (!mask.isEmpty() && !mask.endsWith(QLatin1Char(';')))
            mask += QLatin1Char(';');
        mask += OptionMask;
    }
    return mask;
}

TfOpenFileDialog::TIconIndex TfOpenFileDialog::IconOf(const QString &AName)
{
    // Tested in this order, so a name matching several masks gets the first role that fits.
    if (MatchesMask(AName, ImageMask))
        return iiImage;
    if (MatchesMask(AName, SoundMask))
        return iiSound;
    if (MatchesMask(AName, OptionMask))
        return iiOption;
    return iiOther;
}

QIcon TfOpenFileDialog::Icon(TIconIndex AIndex) const
{
    return FIcons[AIndex];
}

void TfOpenFileDialog::ShowFolder(const QString &APath)
{
    FCurrentPath = APath;
    edtFullPath->setText(FCurrentPath);
    // The file chosen, or the folder on the way to it.
    QString select;
    // The first path part of FCurrentFile below the folder: with FCurrentPath "" and FCurrentFile
    // "img\sky.png" it is "img", the folder on the way; inside "img\" it is "sky.png".
    if (FCurrentFile.startsWith(FCurrentPath))
        select = FCurrentFile.mid(FCurrentPath.size()).section(QLatin1Char('\\'), 0, 0);

    {
        // Signals stay blocked while the list is rebuilt; SelectionChanged is called once at the
        // end instead of once per item.
        const QSignalBlocker blocker(lvKnownFiles);
        lvKnownFiles->clear();
        auto add = [this](const QString &ACaption, TIconIndex AIcon) {
            auto *item = new QListWidgetItem(Icon(AIcon), ACaption, lvKnownFiles);
            item->setData(IconRole, int(AIcon));
            return item;
        };
        // ".." appears only below the top folder.
        if (!FCurrentPath.isEmpty())
            add(ParentEntry, iiParent);
        QListWidgetItem *selected = nullptr;
        for (const TScenarioFiles::TEntry &entry : TScenarioFiles::ListActiveFolder(FCurrentPath, MaskOf(FFileTypes))) {
            QListWidgetItem *item = add(entry.Name, entry.Folder ? iiFolder : IconOf(entry.Name));
            // Only the first entry whose name matches, ignoring letter case, is taken.
            if (!select.isEmpty() && selected == nullptr && entry.Name.compare(select, Qt::CaseInsensitive) == 0)
                selected = item;
        }
        if (selected) {
            lvKnownFiles->setCurrentItem(selected);
            lvKnownFiles->scrollToItem(selected);
        } else {
            // No match leaves nothing current, so Выбрать is disabled and the preview cleared.
            lvKnownFiles->setCurrentItem(nullptr);
        }
    }
    SelectionChanged();
}

void TfOpenFileDialog::SelectionChanged()
{
    QListWidgetItem *item = lvKnownFiles->currentItem();
    // A current entry that is not selected counts as nothing chosen.
    if (item == nullptr || !item->isSelected()) {
        btnOpen->setEnabled(false);
        imgPreview->Clear();
        return;
    }
    const auto icon = TIconIndex(item->data(IconRole).toInt());
    // The way up says nothing about the file chosen.
    if (icon != iiParent)
        FCurrentFile = FCurrentPath + item->text();
    // Only sounds, images and options enable the button; a folder's name is still stored in
    // FCurrentFile but leaves it disabled.
    btnOpen->setEnabled(icon == iiSound || icon == iiImage || icon == iiOption);
    if (icon != iiImage) {
        imgPreview->Clear();
        return;
    }
    // A picture that fails to load is reported, and browsing goes on.
    try {
        imgPreview->SetPicture(FCurrentFile);
    } catch (...) {
        ShowException(this, Caption(), std::current_exception());
    }
}

void TfOpenFileDialog::OpenItem(QListWidgetItem *AItem)
{
    if (AItem == nullptr)
        return;
    switch (TIconIndex(AItem->data(IconRole).toInt())) {
    case iiParent: {
        // CanonicalName resolves the ".."; a trailing backslash is added unless the result is ""
        // or already ends in one, keeping FCurrentPath's form.
        QString parent = TScenarioFiles::CanonicalName(FCurrentPath + ParentEntry);
        if (!parent.isEmpty() && !parent.endsWith(QLatin1Char('\\')))
            parent += QLatin1Char('\\');
        ShowFolder(parent);
        break;
    }
    case iiFolder:
        // Descends, keeping the trailing backslash that FCurrentPath always ends with.
        ShowFolder(FCurrentPath + AItem->text() + QLatin1Char('\\'));
        break;
    default:
        // Every other entry is a file: it becomes the result and the dialog is accepted.
        FCurrentFile = FCurrentPath + AItem->text();
        accept();
        break;
    }
}

bool TfOpenFileDialog::eventFilter(QObject *AObject, QEvent *AEvent)
{
    // Space opens the selected entry like a double click; it is consumed even when nothing is
    // selected, so the list never handles it itself.
    if (AObject == lvKnownFiles && AEvent->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(AEvent)->key() == Qt::Key_Space) {
        QListWidgetItem *item = lvKnownFiles->currentItem();
        if (item && item->isSelected())
            OpenItem(item);
        return true;
    }
    return QDialog::eventFilter(AObject, AEvent);
}

void TfOpenFileDialog::AddFile()
{
    const QString source = UserDialogs().OpenFileName(this, btnAddFile->text(), QString(), DiskFilter());
    // An empty name means the disk dialog was cancelled.
    if (source.isEmpty())
        return;
    // Duplicating a standard file needs a Yes; any other answer stops here.
    if (TScenarioFiles::IsStandardFile(source)
        && UserDialogs().Ask(this, Caption(), tr("Это стандартный файл дублировать его?"), false) != TAnswer::Yes)
        return;
    const QFileInfo info(source);
    const QString extension = info.suffix();
    QString name = info.fileName();
    // A clash with an existing file in the folder: Yes overwrites it, any other answer asks for a
    // new name until a free one is given.
    if (TScenarioFiles::ScenarioFileExists(FCurrentPath + name)
        && UserDialogs().Ask(this, Caption(), tr("Файл с таким именем уже есть, заменить?"), false) != TAnswer::Yes) {
        do {
            // The suggestion drops the extension: "boom.wav" offers "boom", and a typed "boom2"
            // becomes "boom2.wav".
            const QString base = extension.isEmpty() ? name : name.left(name.size() - extension.size() - 1);
            const std::optional<QString> answer =
                UserDialogs().AskText(this, tr("Файл с таким именем уже есть, переименовать?"), tr("Новое имя:"), base);
            // Cancelling the rename abandons the copy.
            if (!answer)
                return;
            // A rejected name leaves name unchanged, so the loop's test still finds it taken and
            // the question comes again.
            const QString typed = answer->trimmed();
            // A name with a folder in it would put the file elsewhere: ask again.
            if (typed.isEmpty() || typed.contains(QLatin1Char('\\')) || typed.contains(QLatin1Char('/')) ||
                typed.contains(QLatin1Char(':')) || typed == QLatin1String(".") || typed == ParentEntry)
                continue;
            name = extension.isEmpty() ? typed : typed + QLatin1Char('.') + extension;
        } while (TScenarioFiles::ScenarioFileExists(FCurrentPath + name));
    }
    TScenarioFiles::CopyIntoScenario(source, FCurrentPath + name);
    // The copy becomes the chosen file, so the relisting below selects it.
    FCurrentFile = TScenarioFiles::CanonicalName(FCurrentPath + name);
    ShowFolder(FCurrentPath);
}
