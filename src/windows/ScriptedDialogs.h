#pragma once

#include "windows/UserDialogs.h"

#include <QList>
#include <QQueue>
#include <QStringList>

#include <functional>

// Answers questions from queues a test fills beforehand and records every
// call, so windows can be driven without a modal box ever blocking. A
// question with no answer queued is unexpected: it is recorded in
// Unexpected(), reported to OnUnexpected and answered Cancel / No / "".
class TScriptedDialogs : public IUserDialogs
{
public:
    enum TKind { dkAsk, dkAskText, dkWarn, dkError, dkOpenFile, dkSaveFile, dkChoosePicture };
    struct TCall {
        TKind Kind;
        QString Title;
        QString Text;    // the question, prompt or message; a file dialog's folder; the picture preselected
        QString Details; // ShowError's details; AskText's default; a file dialog's filter
    };

    // Installs itself as UserDialogs() for its lifetime; the one before comes back after it.
    TScriptedDialogs();
    ~TScriptedDialogs() override;

    QQueue<TAnswer> Answers;
    QQueue<std::optional<QString>> Texts; // nullopt answers Cancel
    QQueue<QString> FileNames;
    QQueue<std::optional<QString>> Pictures; // ChoosePicture's answers, nullopt answers Cancel
    // Runs inside the question, before it returns (a test can look at the windows then).
    std::function<void(const TCall &)> OnCall;
    std::function<void(const QString &)> OnUnexpected;

    const QList<TCall> &Calls() const { return FCalls; }
    QList<TCall> CallsOf(TKind AKind) const;
    // "title: text" of every call of AKind, in order.
    QStringList TextsOf(TKind AKind) const;
    const QStringList &Unexpected() const { return FUnexpected; }
    void ClearCalls() { FCalls.clear(); }

    TAnswer Ask(QWidget *AParent, const QString &ATitle, const QString &AText, bool AWithCancel) override;
    std::optional<QString> AskText(QWidget *AParent, const QString &ATitle, const QString &APrompt,
                                   const QString &ADefault) override;
    void Warn(QWidget *AParent, const QString &ATitle, const QString &AText) override;
    void ShowError(QWidget *AParent, const QString &ATitle, const QString &AText, const QString &ADetails) override;
    QString OpenFileName(QWidget *AParent, const QString &ATitle, const QString &ADir,
                         const QString &AFilter) override;
    QString SaveFileName(QWidget *AParent, const QString &ATitle, const QString &ADir,
                         const QString &AFilter) override;
    std::optional<QString> ChoosePicture(QWidget *AParent, const QString &ACurrent) override;

private:
    void Record(TKind AKind, const QString &ATitle, const QString &AText, const QString &ADetails = QString());
    void Unanswered(const QString &AWhat);

    QList<TCall> FCalls;
    QStringList FUnexpected;
    IUserDialogs *FPrevious;
};
