/*
 * Sends the windows' questions, prompts, warnings, error boxes and file choosers through one
 * replaceable object. A file-local Qt implementation answers until SetUserDialogs installs
 * another, and UserDialogs() returns whichever is current at each call. The Qt version builds
 * modal boxes and blocks until they are answered. ExceptionText turns a stored exception into user
 * text plus optional stack lines. ShowException passes that text to ShowError of the current
 * object, so a replaced implementation receives errors as well.
 */
#include "windows/UserDialogs.h"

#include "support/Exceptions.h"
#include "windows/TfOpenFileDialog.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

namespace {

class TQtUserDialogs : public IUserDialogs
{
public:
    TAnswer Ask(QWidget *AParent, const QString &ATitle, const QString &AText, bool AWithCancel) override
    {
        // Yes and No are always offered; Cancel is added only on request.
        QMessageBox::StandardButtons buttons = QMessageBox::Yes | QMessageBox::No;
        if (AWithCancel)
            buttons |= QMessageBox::Cancel;
        QMessageBox box(QMessageBox::Question, ATitle, AText, buttons, AParent);
        box.setDefaultButton(QMessageBox::Yes);
        // Escape answers Cancel when it is offered and No otherwise, so dismissing the box never
        // gives Yes.
        box.setEscapeButton(AWithCancel ? QMessageBox::Cancel : QMessageBox::No);
        switch (box.exec()) {
        case QMessageBox::Yes:
            return TAnswer::Yes;
        case QMessageBox::No:
            return TAnswer::No;
        default:
            // Any other result, such as the box closed without a button, becomes Cancel or,
            // without Cancel, No. This matches the escape button chosen above.
            return AWithCancel ? TAnswer::Cancel : TAnswer::No;
        }
    }

    std::optional<QString> AskText(QWidget *AParent, const QString &ATitle, const QString &APrompt,
                                   const QString &ADefault) override
    {
        bool ok = false;
        const QString text = QInputDialog::getText(AParent, ATitle, APrompt, QLineEdit::Normal, ADefault, &ok);
        // ok is false only when the dialog was cancelled. An accepted empty text still comes back
        // as an empty string, which is not the same as nullopt.
        if (!ok)
            return std::nullopt;
        return text;
    }

    void Warn(QWidget *AParent, const QString &ATitle, const QString &AText) override
    {
        QMessageBox::warning(AParent, ATitle, AText);
    }

    void ShowError(QWidget *AParent, const QString &ATitle, const QString &AText, const QString &ADetails) override
    {
        QMessageBox box(QMessageBox::Critical, ATitle, AText, QMessageBox::Ok, AParent);
        // With empty details the box gets no details section at all.
        if (!ADetails.isEmpty())
            box.setDetailedText(ADetails);
        box.exec();
    }

    QString OpenFileName(QWidget *AParent, const QString &ATitle, const QString &ADir,
                         const QString &AFilter) override
    {
        return QFileDialog::getOpenFileName(AParent, ATitle, ADir, AFilter);
    }

    QString SaveFileName(QWidget *AParent, const QString &ATitle, const QString &ADir,
                         const QString &AFilter) override
    {
        return QFileDialog::getSaveFileName(AParent, ATitle, ADir, AFilter);
    }

    std::optional<QString> ChoosePicture(QWidget *AParent, const QString &ACurrent) override
    {
        TfOpenFileDialog dialog(AParent);
        dialog.SetFileTypes(TfOpenFileDialog::TFileType::ftImage);
        dialog.SetFileName(ACurrent);
        if (!dialog.Execute())
            return std::nullopt;
        return dialog.FileName();
    }
};

TQtUserDialogs GQtDialogs;
// Non-owning. Null means the Qt implementation answers.
IUserDialogs *GDialogs = nullptr;

} // namespace

IUserDialogs &UserDialogs()
{
    return GDialogs ? *GDialogs : GQtDialogs;
}

void SetUserDialogs(IUserDialogs *ADialogs)
{
    GDialogs = ADialogs;
}

void ExceptionText(std::exception_ptr AError, QString &AText, QString &ADetails)
{
    AText.clear();
    ADetails.clear();
    if (!AError)
        return;
    // Rethrowing is how the type inside an exception_ptr is inspected. EBaseException is checked
    // first so that its symbolized trace reaches ADetails. Other standard exceptions give only a
    // message, and anything else gives a generic text.
    try {
        std::rethrow_exception(AError);
    } catch (const EBaseException &E) {
        AText = E.Message();
        ADetails = E.SymbolizedTrace();
    } catch (const std::exception &E) {
        AText = ExceptionMessage(E);
    } catch (...) {
        AText = QCoreApplication::translate("UserDialogs", "Unknown error");
    }
}

void ShowException(QWidget *AParent, const QString &ATitle, std::exception_ptr AError)
{
    // A null pointer shows no box, whereas ExceptionText only clears its outputs.
    if (!AError)
        return;
    QString text, details;
    ExceptionText(AError, text, details);
    UserDialogs().ShowError(AParent, ATitle, text, details);
}
