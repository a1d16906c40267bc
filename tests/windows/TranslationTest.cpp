// The editor's two translations: every text of the windows is translated in
// both .ts files (the build's lupdate would add or drop nothing), each file
// in its own language, and the windows started with one of them show no
// text of the other; View > Language keeps the choice.
#include "TestUtils.h"
#include "WindowTestUtils.h"
#include "../scenario/ProjectFixture.h"

#include "editor/MainData.h"
#include "windows/EditorLanguage.h"
#include "windows/EditorWindows.h"
#include "windows/TItemEditorForm.h"
#include "windows/TfTerritorySettings.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QDockWidget>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QXmlStreamReader>

namespace {

const QRegularExpression Cyrillic(QStringLiteral("[\\x{0400}-\\x{04FF}]"));
// Latin words a Russian text may hold: names and abbreviations kept as they are.
const QRegularExpression LatinWord(QStringLiteral("[A-Za-z]{2,}"));
const QStringList KeptLatin = {"ID", "PvP", "PvM", "FAQ", "Discord", "Velmora", "Ctrl", "Shift", "mods"};

// The Latin words of AText other than the kept ones.
QStringList EnglishWords(const QString &AText)
{
    QStringList words;
    for (auto it = LatinWord.globalMatch(AText); it.hasNext();) {
        const QString word = it.next().captured();
        if (!KeptLatin.contains(word))
            words.append(word);
    }
    return words;
}

// File masks ("(*.png *.bmp)") and switches ("/data") are the same in both.
const QRegularExpression MasksAndSwitches(QStringLiteral("\\([^)]*\\*[^)]*\\)|/\\w+"));

// A text of the other language than ALanguage's, or "" when there is none.
QString OtherLanguage(const QString &ALanguage, const QString &AText)
{
    if (ALanguage == QLatin1String("en"))
        return AText.contains(Cyrillic) ? AText : QString();
    return EnglishWords(QString(AText).remove(MasksAndSwitches)).isEmpty() ? QString() : AText;
}

struct TMessage {
    QString Context, Source;
    QString Type; // the translation's type: "" when finished, "unfinished", "vanished", "obsolete"
    QStringList Translations;
    QString Text() const { return Context + QStringLiteral(": ") + Source; }
};

std::vector<TMessage> ReadTs(const QString &APath)
{
    QFile file(APath);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << APath.toStdString();
    std::vector<TMessage> messages;
    QXmlStreamReader xml(&file);
    QString context, text;
    bool inTranslation = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (xml.name() == QLatin1String("name"))
                context = xml.readElementText();
            else if (xml.name() == QLatin1String("message"))
                messages.push_back({context, {}, {}, {}});
            else if (xml.name() == QLatin1String("source") && !messages.empty())
                messages.back().Source = xml.readElementText();
            else if (xml.name() == QLatin1String("translation") && !messages.empty()) {
                messages.back().Type = xml.attributes().value(QLatin1String("type")).toString();
                inTranslation = true;
                text.clear();
            } else if (xml.name() == QLatin1String("numerusform"))
                text.clear();
        } else if (xml.isCharacters() && inTranslation) {
            text += xml.text();
        } else if (xml.isEndElement() && inTranslation) {
            // Plural forms come as <numerusform> children, one text each.
            if (xml.name() == QLatin1String("numerusform")) {
                messages.back().Translations.append(text);
            } else if (xml.name() == QLatin1String("translation")) {
                if (messages.back().Translations.isEmpty())
                    messages.back().Translations.append(text);
                inTranslation = false;
            }
        }
    }
    EXPECT_FALSE(xml.hasError()) << APath.toStdString() << ": " << xml.errorString().toStdString();
    return messages;
}

QStringList Texts(const std::vector<TMessage> &AMessages)
{
    QStringList texts;
    for (const TMessage &message : AMessages)
        texts.append(message.Text());
    return texts;
}

class Translations : public ::testing::TestWithParam<const char *>
{ };

// The committed file, brought up to date by the build's own lupdate in a
// copy: what lupdate adds comes in unfinished, what it drops has vanished
// from the sources. Either way the file is out of date: build the target
// velmora-editor_lupdate and translate what it adds.
TEST_P(Translations, EveryWindowTextHasAFinishedTranslation)
{
    const QString language = QString::fromLatin1(GetParam());
    const QString name = QStringLiteral("velmora_%1.ts").arg(language);
    const QString committed = QStringLiteral(VELMORA_TS_DIR "/") + name;
    QTemporaryDir folder;
    const QString updated = folder.filePath(name);
    ASSERT_TRUE(QFile::copy(committed, updated));
    QProcess lupdate;
    lupdate.setProcessChannelMode(QProcess::MergedChannels);
    lupdate.start(QStringLiteral(VELMORA_LUPDATE),
                  QString::fromLatin1(VELMORA_LUPDATE_OPTIONS).split(QLatin1Char(' '), Qt::SkipEmptyParts)
                      << QStringLiteral("@" VELMORA_LUPDATE_LIST) << QStringLiteral("-ts") << updated);
    ASSERT_TRUE(lupdate.waitForFinished(120000));
    ASSERT_EQ(lupdate.exitCode(), 0) << lupdate.readAll().toStdString();

    const std::vector<TMessage> before = ReadTs(committed), after = ReadTs(updated);
    const QStringList now = Texts(after);
    QStringList untranslated, vanished, wrongLanguage;
    for (const TMessage &message : after) {
        if (!message.Type.isEmpty() || message.Translations.contains(QString()))
            untranslated.append(message.Text());
        // Each file speaks its own language; the other file's sources in
        // it are translated, its own are kept as they are.
        for (const QString &translation : message.Translations)
            if (!OtherLanguage(language, translation).isEmpty())
                wrongLanguage.append(message.Text() + QStringLiteral(" -> ") + translation);
    }
    for (const TMessage &message : before)
        if (!now.contains(message.Text()))
            vanished.append(message.Text());
    EXPECT_EQ(untranslated, QStringList()) << "not translated in " << name.toStdString();
    EXPECT_EQ(vanished, QStringList()) << "in " << name.toStdString() << " but no longer in the sources";
    EXPECT_EQ(wrongLanguage, QStringList()) << "translated into the other language in " << name.toStdString();
    // Nothing else would change either (the order, a context).
    EXPECT_EQ(ReadFile(updated), ReadFile(committed)) << name.toStdString() << " is not as lupdate writes it";
}

// What the windows show a user and a screen reader: accessible names, hints,
// captions and the texts of labels, buttons, groups, menus and actions.
// Lists of the open scenario (recent scenarios, its localizations) are data.
QStringList ShownTexts(QWidget &ARoot)
{
    QStringList texts;
    QList<QWidget *> widgets = ARoot.findChildren<QWidget *>();
    widgets.prepend(&ARoot);
    for (QWidget *widget : widgets) {
        if (widget->objectName() == QLatin1String("mmRecent") || widget->objectName() == QLatin1String("mmLocale"))
            continue;
        texts << widget->accessibleName() << widget->toolTip() << widget->statusTip();
        if (widget->isWindow() || qobject_cast<QDockWidget *>(widget))
            texts << widget->windowTitle();
        if (auto *label = qobject_cast<QLabel *>(widget))
            texts << label->text();
        if (auto *button = qobject_cast<QAbstractButton *>(widget))
            texts << button->text();
        if (auto *group = qobject_cast<QGroupBox *>(widget))
            texts << group->title();
        if (auto *menu = qobject_cast<QMenu *>(widget))
            texts << menu->title();
        if (auto *edit = qobject_cast<QLineEdit *>(widget))
            texts << edit->placeholderText();
        if (auto *status = qobject_cast<QStatusBar *>(widget))
            texts << status->currentMessage();
        if (auto *view = qobject_cast<QAbstractItemView *>(widget); view && view->model())
            for (int c = 0; c < view->model()->columnCount(); ++c)
                texts << view->model()->headerData(c, Qt::Horizontal).toString();
        for (QAction *action : widget->actions())
            texts << action->text() << action->toolTip() << action->statusTip();
    }
    texts.removeAll(QString());
    texts.removeDuplicates();
    return texts;
}

TEST_P(Translations, WindowsShowNoTextOfTheOtherLanguage)
{
    const QString language = QString::fromLatin1(GetParam());
    TEditorTranslators translators;
    ASSERT_TRUE(translators.Install(language, {QStringLiteral(VELMORA_QM_DIR)}));
    TProjectFixture fixture;
    TMainData data;
    TEditorWindows windows(data);
    TItemEditorForm items(data);
    windows.MapEditor.show();
    items.show();
    Settle();

    QStringList shown;
    for (QWidget *window :
         std::initializer_list<QWidget *>{&windows.MapEditor, &items, &windows.ErrorsList, &windows.Tools})
        shown << ShownTexts(*window);
    QStringList other;
    for (const QString &text : shown)
        if (!OtherLanguage(language, text).isEmpty())
            other.append(text);
    EXPECT_EQ(other, QStringList());
    // The windows were looked at, in the language asked for.
    const QString panel = windows.MapEditor.TerritorySettings().windowTitle();
    EXPECT_EQ(panel, language == QLatin1String("en") ? "Territory settings" : "Настройки территории");
    EXPECT_GT(shown.size(), 100);
}

INSTANTIATE_TEST_SUITE_P(Languages, Translations, ::testing::Values("en", "ru"));

TEST(EditorLanguage, SystemFollowsTheLocaleAndAChoiceWins)
{
    const struct {
        const char *Choice, *Locale, *Language;
    } cases[] = {
        {"system", "ru_RU", "ru"}, {"system", "ru_UA", "ru"}, {"system", "en_US", "en"}, {"system", "de_DE", "en"},
        {"system", "C", "en"},     {"en", "ru_RU", "en"},     {"ru", "en_GB", "ru"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(EditorLanguage::Resolve(c.Choice, c.Locale), c.Language) << c.Choice << " " << c.Locale;
}

TEST(EditorLanguage, ViewMenuKeepsTheChoiceForTheNextStart)
{
    TProjectFixture fixture;
    QSettings().remove(QStringLiteral("View/Language"));
    EXPECT_EQ(EditorLanguage::Saved(), "system");
    {
        TMainData data;
        TMapEditorForm form(data);
        EXPECT_TRUE(ActionNamed(form, "aLanguage_system")->isChecked());
        ActionNamed(form, "aLanguage_ru")->trigger();
        EXPECT_TRUE(ActionNamed(form, "aLanguage_ru")->isChecked());
        EXPECT_FALSE(ActionNamed(form, "aLanguage_system")->isChecked());
    }
    EXPECT_EQ(EditorLanguage::Saved(), "ru");
    TMainData data;
    TMapEditorForm form(data);
    EXPECT_TRUE(ActionNamed(form, "aLanguage_ru")->isChecked());
    QSettings().remove(QStringLiteral("View/Language"));
}

// A translator that cannot be found leaves the source texts.
TEST(EditorLanguage, MissingTranslationInstallsNothing)
{
    TEditorTranslators translators;
    QTemporaryDir empty;
    EXPECT_FALSE(translators.Install(QStringLiteral("ru"), {empty.path()}));
    EXPECT_EQ(TMapEditorForm::InitCaptionText(), "Map Editor");
}

} // namespace
