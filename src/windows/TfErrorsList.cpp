#include "windows/TfErrorsList.h"

#include "support/Global.h"

#include <QPlainTextEdit>
#include <QShortcut>
#include <QVBoxLayout>

TfErrorsList::TfErrorsList(QWidget *AParent)
    : QWidget(AParent, Qt::Window)
{
    setObjectName(QStringLiteral("fErrorsList"));
    setWindowTitle(QStringLiteral("Список ошибок загрузки"));
    setAccessibleName(windowTitle());
    resize(635, 299);

    mmoList = new QPlainTextEdit(this);
    mmoList->setObjectName(QStringLiteral("mmoList"));
    mmoList->setAccessibleName(QStringLiteral("Load errors"));
    // Read-only still lets the user select and copy (Ctrl+C, context menu).
    mmoList->setReadOnly(true);
    mmoList->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    mmoList->setLineWrapMode(QPlainTextEdit::NoWrap);
    mmoList->setPlaceholderText(QStringLiteral("No problems were reported while the scenario was loaded."));
    mmoList->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mmoList->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(mmoList);

    // A window beside the editor: Escape puts it away as in a dialog.
    auto *close = new QShortcut(QKeySequence::Cancel, this);
    connect(close, &QShortcut::activated, this, &QWidget::close);

    for (const QString &line : TLoadErrorList::Instance().Lines())
        LineAdded(line);
    FSubscriptions += TLoadErrorList::Instance().OnLineAdded.Subscribe(
        [this](const QString &ALine) { LineAdded(ALine); });
    FSubscriptions += TLoadErrorList::Instance().OnCleared.Subscribe([this] { Cleared(); });
}

int TfErrorsList::LineCount() const
{
    return FLineCount;
}

QStringList TfErrorsList::Lines() const
{
    if (FLineCount == 0)
        return {};
    return mmoList->toPlainText().split(QLatin1Char('\n'));
}

void TfErrorsList::ShowIfLines()
{
    if (FLineCount > 0)
        ShowList();
}

void TfErrorsList::ShowList()
{
    show();
    raise();
}

void TfErrorsList::LineAdded(const QString &ALine)
{
    // One report is one line, even when its text holds line breaks.
    QString line = ALine;
    line.replace(QLatin1String("\r\n"), QLatin1String(" ")).replace(QLatin1Char('\n'), QLatin1Char(' '));
    mmoList->appendPlainText(line);
    ++FLineCount;
}

void TfErrorsList::Cleared()
{
    mmoList->clear();
    FLineCount = 0;
}
