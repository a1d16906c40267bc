// The scenario's file chooser: folders and kinds listed, navigation, the
// preview of pictures and animations, and a file added from disk with its
// questions.
#include "../scenario/ProjectFixture.h"

#include "editor/MainData.h"
#include "editor/ProjectOpen.h"
#include "support/MainThread.h"
#include "windows/Accessibility.h"
#include "windows/PicturePreview.h"
#include "windows/TfOpenFileDialog.h"
#include "WindowTestUtils.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

using TFileType = TfOpenFileDialog::TFileType;
using TFileTypes = TfOpenFileDialog::TFileTypes;

class TFileChooserTest : public ::testing::Test
{
protected:
    TFileChooserTest()
    {
        // The two pictures differ in size (6×4 and 3×3), so a preview check can tell by size which
        // file is shown; Oak.PNG is written in mixed case and is later listed as oak.png.
        Picture(Fixture.Data("default/gfx/tree.png"), QSize(6, 4));
        Picture(Fixture.Data("default/gfx/Trees/Oak.PNG"), QSize(3, 3));
        Fixture.Put("default/gfx/sound.wav", "RIFF");
        Fixture.Put("default/gfx/opt.ini", "[main]\r\n");
        Fixture.Put("default/gfx/notes.txt", "x");
        Fixture.Put("default/gfx/sub/readme.txt", "x");
        // The first non-blank line, padded and followed by numbers, names gfx\tree.png, so
        // AnimationPreview expects the 6×4 picture as its first frame.
        Fixture.Put("default/gfx/anim.agr", "\r\n  gfx\\tree.png , 10, 20\r\ngfx\\other.png\r\n");
        // Blank lines only, giving an animation with no frames; broken.agr names a picture that
        // does not exist.
        Fixture.Put("default/gfx/empty.agr", "\r\n  \r\n");
        Fixture.Put("default/gfx/broken.agr", "gfx\\missing.png\r\n");
        Data = std::make_unique<TMainData>();
        OpenProject(*Data, "camp", "s");
        // Runs the main-thread work left by OpenProject before the dialog is built and shown.
        ProcessMainThreadQueue();
        Dialog = std::make_unique<TfOpenFileDialog>();
        Dialog->show();
    }
    ~TFileChooserTest() override
    {
        // Dialog goes before Data, and both go before Dialogs and Fixture, which are destroyed
        // after this body.
        Dialog.reset();
        Data.reset();
    }

    // A failed save ends only this helper; the calling test goes on with the failure recorded.
    static void Picture(const QString &APath, QSize ASize)
    {
        QDir().mkpath(QFileInfo(APath).path());
        QImage image(ASize, QImage::Format_RGB32);
        image.fill(Qt::green);
        ASSERT_TRUE(image.save(APath, "PNG"));
    }

    // Lines in the order the dialog shows them: "..", then folders, then files, as
    // KindsListedAndChoosable expects.
    QStringList Captions() const
    {
        QStringList result;
        for (int i = 0; i < Named<QListWidget>(*Dialog, "lvKnownFiles")->count(); ++i)
            result.append(Named<QListWidget>(*Dialog, "lvKnownFiles")->item(i)->text());
        return result;
    }
    QString Selected() const
    {
        const QListWidgetItem *item = Named<QListWidget>(*Dialog, "lvKnownFiles")->currentItem();
        return item && item->isSelected() ? item->text() : QStringLiteral("<none>");
    }
    // The caption must match exactly one line; a missing or repeated caption fails here rather
    // than selecting the wrong file.
    void Select(const QString &ACaption)
    {
        const QList<QListWidgetItem *> found = Named<QListWidget>(*Dialog, "lvKnownFiles")->findItems(ACaption, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << ACaption.toStdString();
        Named<QListWidget>(*Dialog, "lvKnownFiles")->setCurrentItem(found.first());
    }
    // Space on the selected line, as a user opens a folder with the keyboard.
    void Space()
    {
        Named<QListWidget>(*Dialog, "lvKnownFiles")->setFocus();
        QTest::keyClick(Named<QListWidget>(*Dialog, "lvKnownFiles"), Qt::Key_Space);
    }
    // The on-disk path, with forward slashes, of a file in scenario camp/s; the dialog itself
    // speaks in backslash names such as gfx\tree.png.
    QString Scenario(const QString &APath) const { return Fixture.Data("campanings/camp/s/" + APath); }

    TProjectFixture Fixture;
    // Scripted answers: tests queue FileNames, Answers and Texts, which are taken in order, then
    // read the recorded calls by kind.
    TDialogScript Dialogs;
    std::unique_ptr<TMainData> Data;
    std::unique_ptr<TfOpenFileDialog> Dialog;
};

} // namespace

TEST_F(TFileChooserTest, WindowAndControls)
{
    EXPECT_EQ(Dialog->windowTitle(), "Выбрать файл...");
    EXPECT_EQ(Named<QPushButton>(*Dialog, "btnAddFile")->text(), "Добавить...");
    EXPECT_EQ(Named<QPushButton>(*Dialog, "btnOpen")->text(), "Выбрать");
    EXPECT_EQ(Named<QPushButton>(*Dialog, "btnCancel")->text(), "Отмена");
    EXPECT_TRUE(Named<QPushButton>(*Dialog, "btnOpen")->isDefault());
    EXPECT_TRUE(Named<QLineEdit>(*Dialog, "edtFullPath")->isReadOnly());
    // The preview stands beside the list, inside the window.
    Dialog->SetFileName("gfx\\tree.png");
    QApplication::processEvents();
    // Both rectangles are mapped into the dialog's coordinates, so "beside" and "inside" compare
    // in one frame.
    const QRect list(Named<QListWidget>(*Dialog, "lvKnownFiles")->mapTo(Dialog.get(), QPoint(0, 0)), Named<QListWidget>(*Dialog, "lvKnownFiles")->size());
    const QRect preview(Named<TPicturePreview>(*Dialog, "imgPreview")->mapTo(Dialog.get(), QPoint(0, 0)), Named<TPicturePreview>(*Dialog, "imgPreview")->size());
    EXPECT_EQ(preview.width(), 300);
    EXPECT_LT(list.right(), preview.left());
    EXPECT_TRUE(Dialog->rect().contains(preview));
    EXPECT_EQ(UnnamedControls(Dialog.get()), QStringList());
}

// Mixed case in, the file manager's form out; ".." only below the top, and
// going up selects the folder the file lies in.
TEST_F(TFileChooserTest, NavigationUpAndDown)
{
    EXPECT_FALSE(Captions().contains(".."));
    // Upper case, forward slashes and ".." are all normalised: the result is gfx\tree.png, and the
    // current path keeps its trailing backslash.
    Dialog->SetFileName("GFX/Trees/../Tree.PNG");
    EXPECT_EQ(Dialog->FileName(), "gfx\\tree.png");
    EXPECT_EQ(Dialog->CurrentPath(), "gfx\\");
    EXPECT_EQ(Named<QLineEdit>(*Dialog, "edtFullPath")->text(), "gfx\\");
    EXPECT_EQ(Captions().value(0), "..");
    EXPECT_EQ(Selected(), "tree.png");
    EXPECT_TRUE(Named<QPushButton>(*Dialog, "btnOpen")->isEnabled());
    EXPECT_EQ(Named<TPicturePreview>(*Dialog, "imgPreview")->Picture().size(), QSize(6, 4));

    Select("..");
    // ".." is a folder line, so Open is disabled while it is selected.
    EXPECT_FALSE(Named<QPushButton>(*Dialog, "btnOpen")->isEnabled());
    // Space on ".." goes up to the top, where no ".." is listed, and selects gfx, the folder the
    // dialog came from.
    Space();
    EXPECT_EQ(Dialog->CurrentPath(), "");
    EXPECT_FALSE(Captions().contains(".."));
    EXPECT_EQ(Selected(), "gfx");
    EXPECT_FALSE(Named<QPushButton>(*Dialog, "btnOpen")->isEnabled());
    EXPECT_TRUE(Named<TPicturePreview>(*Dialog, "imgPreview")->Picture().isNull());

    Space();
    EXPECT_EQ(Dialog->CurrentPath(), "gfx\\");
    // The disk folder Trees is listed as trees.
    Select("trees");
    Space();
    EXPECT_EQ(Dialog->CurrentPath(), "gfx\\trees\\");
    EXPECT_EQ(Captions(), QStringList({"..", "oak.png"}));

    // Double click on a file closes with OK and that file.
    const QPoint oak = Named<QListWidget>(*Dialog, "lvKnownFiles")->visualItemRect(Named<QListWidget>(*Dialog, "lvKnownFiles")->item(1)).center();
    QTest::mouseClick(Named<QListWidget>(*Dialog, "lvKnownFiles")->viewport(), Qt::LeftButton, {}, oak);
    QTest::mouseDClick(Named<QListWidget>(*Dialog, "lvKnownFiles")->viewport(), Qt::LeftButton, {}, oak);
    EXPECT_EQ(Dialog->result(), QDialog::Accepted);
    EXPECT_FALSE(Dialog->isVisible());
    EXPECT_EQ(Dialog->FileName(), "gfx\\trees\\oak.png");
}

// Files of other kinds are left out, folders always listed; the button
// chooses only sounds, pictures and options.
TEST_F(TFileChooserTest, KindsListedAndChoosable)
{
    // Captions give the full expected list for Types, with folders first; Choosable names the
    // lines that enable Open.
    struct TCase {
        TFileTypes Types;
        QStringList Captions;
        QStringList Choosable;
    };
    const QStringList folders = {"..", "sub", "trees"};
    const TCase cases[] = {
        {TFileType::ftImage, folders + QStringList {"anim.agr", "broken.agr", "empty.agr", "tree.png"}, {"tree.png"}},
        {TFileType::ftSound, folders + QStringList {"sound.wav"}, {"sound.wav"}},
        {TFileTypes(TFileType::ftSound) | TFileType::ftOption, folders + QStringList {"opt.ini", "sound.wav"},
         {"opt.ini", "sound.wav"}},
        {TFileType::ftUnknown,
         folders + QStringList {"anim.agr", "broken.agr", "empty.agr", "notes.txt", "opt.ini", "sound.wav",
                                "tree.png"},
         {"opt.ini", "sound.wav", "tree.png"}},
    };
    Dialog->SetFileName("gfx\\none");
    for (const TCase &c : cases) {
        Dialog->SetFileTypes(c.Types);
        EXPECT_EQ(Captions(), c.Captions);
        for (const QString &caption : c.Captions) {
            if (caption.endsWith(".agr"))
                continue; // previews of their own below
            Select(caption);
            EXPECT_EQ(Named<QPushButton>(*Dialog, "btnOpen")->isEnabled(), c.Choosable.contains(caption)) << caption.toStdString();
        }
    }
    // In the last case tree.png is the final caption, so the preview still holds its 6×4 picture.
    EXPECT_EQ(Named<TPicturePreview>(*Dialog, "imgPreview")->Picture().size(), QSize(6, 4)) << "tree.png was the last picture selected";
    EXPECT_EQ(Dialogs.Calls().size(), 0);
}

// An animation previews its first frame; one without frames or with a
// missing frame tells why and shows nothing.
TEST_F(TFileChooserTest, AnimationPreview)
{
    Dialog->SetFileName("gfx\\anim.agr");
    EXPECT_EQ(Named<TPicturePreview>(*Dialog, "imgPreview")->Picture().size(), QSize(6, 4));
    // A non-null pixmap shows the frame is actually painted, not only loaded.
    EXPECT_FALSE(Named<TPicturePreview>(*Dialog, "imgPreview")->pixmap().isNull());
    Select("empty.agr");
    EXPECT_TRUE(Named<TPicturePreview>(*Dialog, "imgPreview")->Picture().isNull());
    Select("broken.agr");
    EXPECT_TRUE(Named<TPicturePreview>(*Dialog, "imgPreview")->Picture().isNull());
    // Each error text is prefixed with the window title and ": ".
    EXPECT_EQ(Dialogs.TextsOf(TScriptedDialogs::dkError),
              QStringList({"Выбрать файл...: Анимация не имеет кадров",
                           "Выбрать файл...: Файл анимации повреждён. gfx\\broken.agr"}));
}

// A file from disk lands in the scenario's folder; an existing name is
// replaced or renamed, asking again while the new name exists too.
TEST_F(TFileChooserTest, AddFileRenamesUntilFree)
{
    const QString outside = Fixture.Dir.filePath("disk/Tree.png");
    // The disk copy is 5×5 and the scenario's existing tree.png is 2×2, so the image size tells
    // which one survived; pine.png exists so that the first new name collides.
    Picture(outside, QSize(5, 5));
    Picture(Scenario("gfx/tree.png"), QSize(2, 2));
    Picture(Scenario("gfx/pine.png"), QSize(2, 2));
    Dialog->SetFileName("gfx\\");

    // No, then a name that exists too, then one that is free.
    Dialogs.FileNames << outside;
    // Trace: Tree.png clashes with tree.png, No declines replacing, and the prompt proposes
    // "Tree"; "pine" exists, so the prompt asks again proposing "pine" without a second replace
    // question; "Birch" is free and is saved as birch.png.
    Dialogs.Answers << TAnswer::No;
    Dialogs.Texts << QString("pine") << QString("Birch");
    QTest::mouseClick(Named<QPushButton>(*Dialog, "btnAddFile"), Qt::LeftButton);
    EXPECT_EQ(Dialogs.TextsOf(TScriptedDialogs::dkAsk),
              QStringList({"Выбрать файл...: Файл с таким именем уже есть, заменить?"}));
    const QList<TScriptedDialogs::TCall> prompts = Dialogs.CallsOf(TScriptedDialogs::dkAskText);
    ASSERT_EQ(prompts.size(), 2);
    EXPECT_EQ(prompts[0].Title, "Файл с таким именем уже есть, переименовать?");
    EXPECT_EQ(prompts[0].Text, "Новое имя:");
    EXPECT_EQ(prompts[0].Details, "Tree");
    EXPECT_EQ(prompts[1].Details, "pine");
    EXPECT_EQ(QImage(Scenario("gfx/birch.png")).size(), QSize(5, 5));
    EXPECT_EQ(QImage(Scenario("gfx/tree.png")).size(), QSize(2, 2));
    EXPECT_EQ(Dialog->FileName(), "gfx\\birch.png");
    EXPECT_EQ(Selected(), "birch.png");
    EXPECT_EQ(Named<TPicturePreview>(*Dialog, "imgPreview")->Picture().size(), QSize(5, 5));

    // Yes replaces; cancelling the new name copies nothing.
    Dialogs.ClearCalls();
    // First add: Yes replaces tree.png, which becomes 5×5. It is then restored to 2×2; on the
    // second add, No leads to the name prompt, whose cancel leaves it 2×2.
    Dialogs.FileNames << outside << outside;
    Dialogs.Answers << TAnswer::Yes << TAnswer::No;
    Dialogs.Texts << std::nullopt;
    QTest::mouseClick(Named<QPushButton>(*Dialog, "btnAddFile"), Qt::LeftButton);
    EXPECT_EQ(QImage(Scenario("gfx/tree.png")).size(), QSize(5, 5));
    QFile::remove(Scenario("gfx/tree.png"));
    Picture(Scenario("gfx/tree.png"), QSize(2, 2));
    QTest::mouseClick(Named<QPushButton>(*Dialog, "btnAddFile"), Qt::LeftButton);
    EXPECT_EQ(QImage(Scenario("gfx/tree.png")).size(), QSize(2, 2));
    EXPECT_EQ(Dialogs.CallsOf(TScriptedDialogs::dkAskText).size(), 1);

    // Cancelling the disk dialog does nothing.
    Dialogs.ClearCalls();
    // An empty file name is the disk dialog cancelled; the only call recorded is that dialog
    // itself.
    Dialogs.FileNames << QString();
    QTest::mouseClick(Named<QPushButton>(*Dialog, "btnAddFile"), Qt::LeftButton);
    EXPECT_EQ(Dialogs.Calls().size(), 1);
}

// A file of the game itself is copied only when the modder says so; a name
// with a folder in it is asked again.
TEST_F(TFileChooserTest, AddStandardFileAsksFirst)
{
    Dialog->SetFileName("gfx\\trees\\");
    // A file from the game's default data, not from the scenario. The first add is answered No and
    // copies nothing; the second, answered Yes, copies it into the current folder gfx\trees\.
    const QString standard = Fixture.Data("default/gfx/tree.png");
    Dialogs.FileNames << standard << standard;
    Dialogs.Answers << TAnswer::No << TAnswer::Yes;
    QTest::mouseClick(Named<QPushButton>(*Dialog, "btnAddFile"), Qt::LeftButton);
    EXPECT_FALSE(QFile::exists(Scenario("gfx/trees/tree.png")));
    QTest::mouseClick(Named<QPushButton>(*Dialog, "btnAddFile"), Qt::LeftButton);
    EXPECT_TRUE(QFile::exists(Scenario("gfx/trees/tree.png")));
    EXPECT_EQ(Dialogs.TextsOf(TScriptedDialogs::dkAsk),
              QStringList(2, "Выбрать файл...: Это стандартный файл дублировать его?"));
    EXPECT_EQ(Captions(), QStringList({"..", "oak.png", "tree.png"}));
    EXPECT_EQ(Dialog->FileName(), "gfx\\trees\\tree.png");

    Dialogs.FileNames << standard;
    Dialogs.Answers << TAnswer::Yes << TAnswer::No;
    // Trace: Yes duplicates the standard file and No declines replacing the trees copy.
    // "..\..\main" holds a folder and is asked again, "tree" exists and is asked again, and "elm"
    // becomes elm.png; nothing reaches the scenario root.
    Dialogs.Texts << QString("..\\..\\main") << QString("tree") << QString("elm");
    QTest::mouseClick(Named<QPushButton>(*Dialog, "btnAddFile"), Qt::LeftButton);
    EXPECT_TRUE(QFile::exists(Scenario("gfx/trees/elm.png")));
    EXPECT_FALSE(QFile::exists(Scenario("main.png")));
    EXPECT_EQ(Dialog->FileName(), "gfx\\trees\\elm.png");
}

// The picture question of the windows runs the chooser on pictures.
TEST_F(TFileChooserTest, ChoosePictureRunsTheChooser)
{
    // The test's own dialog is removed so the modal chooser found below is the one ChoosePicture
    // opens. The scripted dialogs are set aside until the last line puts them back.
    Dialog.reset();
    SetUserDialogs(nullptr);
    // A zero timer fires once ChoosePicture's modal loop is running. It checks that the chooser
    // was opened on pictures in the lower-cased folder of the given name, picks row 1 (oak.png
    // after ".."), and presses Open.
    QTimer::singleShot(0, [] {
        auto *chooser = qobject_cast<TfOpenFileDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(chooser, nullptr);
        EXPECT_EQ(chooser->FileTypes(), TFileTypes(TFileType::ftImage));
        EXPECT_EQ(chooser->CurrentPath(), "gfx\\trees\\");
        Named<QListWidget>(*chooser, "lvKnownFiles")->setCurrentRow(1);
        Named<QPushButton>(*chooser, "btnOpen")->click();
    });
    // x.png does not exist; only its folder is used, and the result is the file picked in the
    // chooser.
    EXPECT_EQ(UserDialogs().ChoosePicture(nullptr, "Gfx\\Trees\\x.png"), std::optional<QString>("gfx\\trees\\oak.png"));
    SetUserDialogs(&Dialogs);
}
