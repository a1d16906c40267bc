/*
 * Records each dialog call and answers it from the queues a test filled, for as long as the object
 * lives: the constructor makes it the current UserDialogs() and the destructor puts back the one
 * it replaced. Every dialog method goes through Record first, so OnCall sees the call before an
 * answer is taken. An empty queue goes through Unanswered and gives the answer a cancelled dialog
 * would. OpenFileName and SaveFileName take from the same FileNames queue, so their answers must
 * be queued in the order both kinds are asked.
 */
#include "windows/ScriptedDialogs.h"

// Read before SetUserDialogs below, so FPrevious is the object that was current before this one.
TScriptedDialogs::TScriptedDialogs()
    : FPrevious(&UserDialogs())
{
    SetUserDialogs(this);
}

TScriptedDialogs::~TScriptedDialogs()
{
    // Restores only while still current: a later instance installed on top and still alive stays
    // in place.
    if (&UserDialogs() == this)
        SetUserDialogs(FPrevious);
}

QList<TScriptedDialogs::TCall> TScriptedDialogs::CallsOf(TKind AKind) const
{
    QList<TCall> result;
    for (const TCall &call : FCalls)
        if (call.Kind == AKind)
            result.append(call);
    return result;
}

// A Warn titled "Scripts" with the text "Open a scenario first." gives "Scripts: Open a scenario
// first.".
QStringList TScriptedDialogs::TextsOf(TKind AKind) const
{
    QStringList result;
    for (const TCall &call : CallsOf(AKind))
        result.append(call.Title + QStringLiteral(": ") + call.Text);
    return result;
}

void TScriptedDialogs::Record(TKind AKind, const QString &ATitle, const QString &AText, const QString &ADetails)
{
    FCalls.append({AKind, ATitle, AText, ADetails});
    // OnCall runs after the append, so Calls().last() inside it is this very call.
    if (OnCall)
        OnCall(FCalls.last());
}

void TScriptedDialogs::Unanswered(const QString &AWhat)
{
    FUnexpected.append(AWhat);
    if (OnUnexpected)
        OnUnexpected(AWhat);
}

TAnswer TScriptedDialogs::Ask(QWidget *, const QString &ATitle, const QString &AText, bool AWithCancel)
{
    Record(dkAsk, ATitle, AText);
    if (Answers.isEmpty()) {
        Unanswered(QStringLiteral("question ") + ATitle + QStringLiteral(": ") + AText);
        return AWithCancel ? TAnswer::Cancel : TAnswer::No;
    }
    const TAnswer answer = Answers.dequeue();
    // Without a Cancel button a queued Cancel answers No, as the empty queue above does.
    return !AWithCancel && answer == TAnswer::Cancel ? TAnswer::No : answer;
}

std::optional<QString> TScriptedDialogs::AskText(QWidget *, const QString &ATitle, const QString &APrompt,
                                                 const QString &ADefault)
{
    Record(dkAskText, ATitle, APrompt, ADefault);
    if (Texts.isEmpty()) {
        Unanswered(QStringLiteral("prompt ") + ATitle + QStringLiteral(": ") + APrompt);
        return std::nullopt;
    }
    return Texts.dequeue();
}

void TScriptedDialogs::Warn(QWidget *, const QString &ATitle, const QString &AText)
{
    Record(dkWarn, ATitle, AText);
}

void TScriptedDialogs::ShowError(QWidget *, const QString &ATitle, const QString &AText, const QString &ADetails)
{
    Record(dkError, ATitle, AText, ADetails);
}

QString TScriptedDialogs::OpenFileName(QWidget *, const QString &ATitle, const QString &ADir, const QString &AFilter)
{
    Record(dkOpenFile, ATitle, ADir, AFilter);
    if (FileNames.isEmpty()) {
        Unanswered(QStringLiteral("open file ") + ATitle);
        return QString();
    }
    return FileNames.dequeue();
}

QString TScriptedDialogs::SaveFileName(QWidget *, const QString &ATitle, const QString &ADir, const QString &AFilter)
{
    Record(dkSaveFile, ATitle, ADir, AFilter);
    if (FileNames.isEmpty()) {
        Unanswered(QStringLiteral("save file ") + ATitle);
        return QString();
    }
    return FileNames.dequeue();
}

std::optional<QString> TScriptedDialogs::ChoosePicture(QWidget *, const QString &ACurrent)
{
    Record(dkChoosePicture, QString(), ACurrent);
    if (Pictures.isEmpty()) {
        Unanswered(QStringLiteral("choose picture ") + ACurrent);
        return std::nullopt;
    }
    return Pictures.dequeue();
}
