#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

class QAction;
class QMenu;
class QTranslator;
class TMapEditorForm;

// The editor speaks one language at a time: English or Russian, chosen in
// View > Language and kept in the settings; "System" follows the locale.
namespace EditorLanguage {

// The setting's values: "system", "en", "ru".
QString Saved();
void Save(const QString &AChoice);
// The language a choice stands for under ALocaleName ("ru_RU", "en_US"):
// "ru" for ru_*, "en" otherwise.
QString Resolve(const QString &AChoice, const QString &ALocaleName);
// Where the editor's .qm files may lie: beside the program (the build tree),
// then the installed share folder.
QStringList TranslationFolders(const QString &AApplicationDir);

} // namespace EditorLanguage

// The translators of one language (the editor's own and Qt's dialog
// buttons), installed on the application for as long as this lives.
class TEditorTranslators
{
public:
    TEditorTranslators();
    ~TEditorTranslators();
    // Installs ALanguage's translators ("en" or "ru"), replacing those of
    // before; false when the editor's file for it is in none of AFolders.
    bool Install(const QString &ALanguage, const QStringList &AFolders);
    void Remove();

private:
    std::unique_ptr<QTranslator> FEditor, FQt;
};

// View > Language: English, Russian or System; the choice takes effect at
// the next start. A part of the map window.
class TLanguageMenu : public QObject
{
    Q_OBJECT
public:
    TLanguageMenu(TMapEditorForm &AForm, QMenu &AView);

private:
    void Choose(QAction *AAction);

    TMapEditorForm &FForm;
};
