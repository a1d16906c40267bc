/*
 * A modal, frameless progress window: a plain-text line over an indeterminate bar, centred on its
 * owner each time it is shown. FFinishing is the only switch that lets it close: Finish raises it
 * around done, and both reject and closeEvent refuse while it is down. Escape and window close
 * requests therefore leave it open.
 */
#include "windows/TfMarquee.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

TfMarquee::TfMarquee(QWidget *AParent)
    : QDialog(AParent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("fMarquee"));
    setModal(true);
    setAccessibleName(tr("Progress"));

    auto *frame = new QFrame(this);
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    auto *inner = new QVBoxLayout(frame);
    inner->setContentsMargins(10, 8, 10, 10);
    inner->setSpacing(6);

    FText = new QLabel(frame);
    FText->setObjectName(QStringLiteral("lblText"));
    FText->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    FText->setTextFormat(Qt::PlainText);
    inner->addWidget(FText);

    pb1 = new QProgressBar(frame);
    pb1->setObjectName(QStringLiteral("pb1"));
    pb1->setRange(0, 0); // indeterminate
    pb1->setTextVisible(false);
    pb1->setMinimumHeight(18);
    inner->addWidget(pb1);
    // SetText also names the bar with the same text, so the label and its buddy describe the same
    // step.
    FText->setBuddy(pb1);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);
    setFixedWidth(651);
}

void TfMarquee::SetText(const QString &AText)
{
    FText->setText(AText);
    pb1->setAccessibleName(AText);
    // The text doubles as window title, which is what a frameless window's task entry and
    // assistive tools show.
    setWindowTitle(AText);
}

QString TfMarquee::Text() const
{
    return FText->text();
}

void TfMarquee::Finish()
{
    FFinishing = true;
    done(QDialog::Accepted);
    // Lowered again at once, so any later Escape or close request is refused as before.
    FFinishing = false;
}

void TfMarquee::reject()
{
    if (FFinishing)
        QDialog::reject();
}

void TfMarquee::closeEvent(QCloseEvent *AEvent)
{
    if (!FFinishing)
        AEvent->ignore();
    else
        QDialog::closeEvent(AEvent);
}

void TfMarquee::showEvent(QShowEvent *AEvent)
{
    // Sized first, so rect() holds the final size when centring. E.g. an owner frame at 0,0 of
    // 1000x800 has centre (499,399); a 651x60 window has centre (325,29) and moves to (174,370).
    adjustSize();
    QRect area;
    if (QWidget *owner = parentWidget())
        area = owner->window()->frameGeometry();
    else if (QScreen *screen = QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    // With neither an owner nor a screen the area stays invalid and the window keeps its position.
    if (area.isValid())
        move(area.center() - rect().center());
    QDialog::showEvent(AEvent);
}
