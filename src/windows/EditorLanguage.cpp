/*
 * Keeps the editor's language choice in QSettings, turns it into "en" or "ru" by way of the
 * locale, and installs the translators for that language. Saved turns any unknown stored value
 * into "system". TEditorTranslators owns both translators and takes them off the application
 * before replacing them or when it is destroyed. TLanguageMenu only saves the choice, so a new
 * language takes effect only when a later start resolves it and installs it.
 */
#include "windows/EditorLanguage.h"

#include "windows/TMapEditorForm.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QMenu>
#include <QSettings>
#include <QTranslator>

namespace {

const QString LanguageKey = QStringLiteral("View/Language");
const QString SystemChoice = QStringLiteral("system");

} // namespace

namespace EditorLanguage {

QString Saved()
{
    const QString choice = QSettings().value(LanguageKey, SystemChoice).toString();
    // A stored value such as "de" reads back as "system".
    return choice == QLatin1String("en") || choice == QLatin1String("ru") ? choice : SystemChoice;
}

void Save(const QString &AChoice)
{
    // The value is stored as given; Saved filters it on the next read.
    QSettings().setValue(LanguageKey, AChoice);
}

QString Resolve(const QString &AChoice, const QString &ALocaleName)
{
    if (AChoice == QLatin1String("en") || AChoice == QLatin1String("ru"))
        return AChoice;
    // Any choice other than "en" or "ru" follows the locale. For example, "uk_UA" gives "en" and
    // "ru_UA" gives "ru".
    return ALocaleName.startsWith(QLatin1String("ru")) ? QStringLiteral("ru") : QStringLiteral("en");
}

QStringList TranslationFolders(const QString &AApplicationDir)
{
    const QDir dir(AApplicationDir);
    // cleanPath folds the ".." into a plain path. The order of the folders decides which file
    // Install loads.
    return {dir.filePath(QStringLiteral("translations")),
            QDir::cleanPath(dir.filePath(QStringLiteral("../share/velmora-editor/translations")))};
}

} // namespace EditorLanguage

TEditorTranslators::TEditorTranslators() = default;

TEditorTranslators::~TEditorTranslators()
{
    Remove();
}

bool TEditorTranslators::Install(const QString &ALanguage, const QStringList &AFolders)
{
    // The old translators go first, so a failed load leaves none installed rather than the
    // previous language.
    Remove();
    auto editor = std::make_unique<QTranslator>();
    bool loaded = false;
    for (const QString &folder : AFolders)
        if ((loaded = editor->load(QStringLiteral("velmora_") + ALanguage, folder)))
            break;
    if (!loaded)
        return false;
    // Installed while the unique_ptr still owns it; the move into FEditor keeps the same pointer
    // the application holds.
    QCoreApplication::installTranslator(editor.get());
    FEditor = std::move(editor);
    // Qt's own texts (dialog buttons, file dialogs) are English without one.
    auto qt = std::make_unique<QTranslator>();
    // English gets no Qt translator. A missing qtbase file does not make Install fail.
    if (ALanguage != QLatin1String("en")
        && qt->load(QStringLiteral("qtbase_") + ALanguage, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(qt.get());
        FQt = std::move(qt);
    }
    return true;
}

void TEditorTranslators::Remove()
{
    // Each reset leaves its pointer null, so a second Remove (such as from the destructor) does
    // nothing.
    for (std::unique_ptr<QTranslator> *translator : {&FQt, &FEditor})
        if (*translator) {
            QCoreApplication::removeTranslator(translator->get());
            translator->reset();
        }
}

TLanguageMenu::TLanguageMenu(TMapEditorForm &AForm, QMenu &AView) : QObject(&AForm), FForm(AForm)
{
    QMenu *menu = AView.addMenu(TMapEditorForm::tr("Language"));
    menu->setObjectName(QStringLiteral("mmLanguage"));
    menu->setAccessibleName(menu->title());
    // QActionGroup is exclusive by default. Since Saved returns one of the three values, exactly
    // one item starts checked.
    auto *group = new QActionGroup(menu);
    const QString saved = EditorLanguage::Saved();
    // QT_TRANSLATE_NOOP only marks the captions; tr() below translates them in the form's context.
    const std::pair<const char *, QString> choices[] = {
        {QT_TRANSLATE_NOOP("TMapEditorForm", "System"), SystemChoice},
        {QT_TRANSLATE_NOOP("TMapEditorForm", "English"), QStringLiteral("en")},
        {QT_TRANSLATE_NOOP("TMapEditorForm", "Russian"), QStringLiteral("ru")},
    };
    for (const auto &[caption, choice] : choices) {
        QAction *action = menu->addAction(TMapEditorForm::tr(caption));
        action->setObjectName(QStringLiteral("aLanguage_") + choice);
        action->setData(choice);
        action->setCheckable(true);
        action->setChecked(choice == saved);
        group->addAction(action);
    }
    connect(group, &QActionGroup::triggered, this, &TLanguageMenu::Choose);
}

void TLanguageMenu::Choose(QAction *AAction)
{
    EditorLanguage::Save(AAction->data().toString());
    // Nothing is reinstalled here; the status line tells the user the change waits for a restart.
    FForm.ShowStatus(TMapEditorForm::tr("The editor changes its language at the next start"), 5000);
}
