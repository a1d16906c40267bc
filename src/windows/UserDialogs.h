#pragma once

#include <QString>

#include <exception>
#include <optional>

class QWidget;

enum class TAnswer { Yes, No, Cancel };

// Every question, prompt and file dialog of the windows goes through this
// interface, so tests answer them from a script instead of blocking.
class IUserDialogs
{
public:
    virtual ~IUserDialogs() = default;
    // Yes/No, or Yes/No/Cancel with AWithCancel; closing the box answers No (Cancel with AWithCancel).
    virtual TAnswer Ask(QWidget *AParent, const QString &ATitle, const QString &AText, bool AWithCancel) = 0;
    // nullopt when cancelled.
    virtual std::optional<QString> AskText(QWidget *AParent, const QString &ATitle, const QString &APrompt,
                                           const QString &ADefault) = 0;
    virtual void Warn(QWidget *AParent, const QString &ATitle, const QString &AText) = 0;
    // ADetails (stack lines) are shown only behind a "Details" button.
    virtual void ShowError(QWidget *AParent, const QString &ATitle, const QString &AText,
                           const QString &ADetails) = 0;
    // "" when cancelled.
    virtual QString OpenFileName(QWidget *AParent, const QString &ATitle, const QString &ADir,
                                 const QString &AFilter) = 0;
    virtual QString SaveFileName(QWidget *AParent, const QString &ATitle, const QString &ADir,
                                 const QString &AFilter) = 0;
    // The scenario's own file chooser over ":active:\" limited to pictures, ACurrent preselected.
    // The chosen path relative to ":active:\", nullopt when cancelled.
    virtual std::optional<QString> ChoosePicture(QWidget *AParent, const QString &ACurrent) = 0;
};

// The Qt implementation unless replaced.
IUserDialogs &UserDialogs();
// nullptr restores the Qt implementation; the caller keeps ownership.
void SetUserDialogs(IUserDialogs *ADialogs);

// The text of AError for a user and its stack lines ("" when it has none).
void ExceptionText(std::exception_ptr AError, QString &AText, QString &ADetails);

// Shows AError through UserDialogs().ShowError: its message, with the stack
// lines (when it carries them) as details.
void ShowException(QWidget *AParent, const QString &ATitle, std::exception_ptr AError);
