/*
 * Gives widgets accessible names from the text a sighted user sees, and lists the controls still
 * without one. NameControls and UnnamedControls walk ARoot and all its descendants; Plain strips
 * mnemonic ampersands, IsControl decides what a screen reader would announce as a control, and
 * ShownCaption resolves the "[*]" modified mark that NameAfterCaption copies into a window's name.
 */
#include "windows/Accessibility.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QTabBar>
#include <QWidget>

namespace {

// Example: "Save && &Exit" becomes "Save & Exit": the doubled ampersand is parked as \x01 so
// removing the single ones spares it.
QString Plain(QString AText)
{
    // "&Open" shows as "Open"; "&&" is a literal ampersand.
    AText.replace(QLatin1String("&&"), QStringLiteral("\x01"));
    AText.remove(QLatin1Char('&'));
    AText.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    return AText.trimmed();
}

bool IsControl(QWidget *AWidget)
{
    // Viewports and the inner parts of compound controls speak through their owner.
    if (AWidget->parentWidget()) {
        QWidget *parent = AWidget->parentWidget();
        if (qobject_cast<QAbstractSpinBox *>(parent) || qobject_cast<QComboBox *>(parent))
            return false;
        if (auto *area = qobject_cast<QAbstractScrollArea *>(parent))
            if (area->viewport() == AWidget)
                return false;
    }
    // Parts Qt makes itself (scroll bars of a scroll area, a spin box's line edit).
    for (QWidget *w = AWidget; w; w = w->parentWidget())
        if (w->objectName().startsWith(QLatin1String("qt_")))
            return false;
    // Labels, group boxes and plain containers are not in this list, so they are never reported as
    // unnamed.
    return qobject_cast<QAbstractButton *>(AWidget) || qobject_cast<QAbstractSlider *>(AWidget)
        || qobject_cast<QAbstractSpinBox *>(AWidget) || qobject_cast<QComboBox *>(AWidget)
        || qobject_cast<QLineEdit *>(AWidget) || qobject_cast<QAbstractScrollArea *>(AWidget)
        || qobject_cast<QProgressBar *>(AWidget) || qobject_cast<QTabBar *>(AWidget);
}

} // namespace

void NameControls(QWidget *ARoot)
{
    QList<QWidget *> widgets = ARoot->findChildren<QWidget *>();
    // ARoot is prepended so it is handled like its children.
    widgets.prepend(ARoot);
    for (QWidget *widget : widgets) {
        if (auto *label = qobject_cast<QLabel *>(widget)) {
            // A label never names itself; it passes its text to its buddy only while the buddy has
            // no name, so whichever of the buddy and its label comes first in the list decides the
            // name.
            QWidget *buddy = label->buddy();
            if (buddy && buddy->accessibleName().isEmpty())
                buddy->setAccessibleName(Plain(label->text()));
            continue;
        }
        if (!widget->accessibleName().isEmpty())
            continue;
        if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
            const QString text = Plain(button->text());
            // A button with no visible text stays unnamed and is then reported by UnnamedControls.
            if (!text.isEmpty())
                widget->setAccessibleName(text);
        } else if (auto *group = qobject_cast<QGroupBox *>(widget)) {
            widget->setAccessibleName(Plain(group->title()));
        }
    }
}

QStringList UnnamedControls(QWidget *ARoot)
{
    QStringList result;
    QList<QWidget *> widgets = ARoot->findChildren<QWidget *>();
    widgets.prepend(ARoot);
    for (QWidget *widget : widgets)
        if (IsControl(widget) && widget->accessibleName().isEmpty())
            result.append(widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                                         : widget->objectName());
    return result;
}

QString ShownCaption(const QWidget *AWindow)
{
    QString caption = AWindow->windowTitle();
    // "[*][*]" stands for a literal "[*]".
    caption.replace(QLatin1String("[*][*]"), QStringLiteral("\x01"));
    caption.replace(QLatin1String("[*]"), AWindow->isWindowModified() ? QStringLiteral("*") : QString());
    caption.replace(QStringLiteral("\x01"), QStringLiteral("[*]"));
    return caption;
}

void NameAfterCaption(QWidget *AWindow)
{
    // Widgets that are not windows, or have an empty title, keep their accessible name.
    if (AWindow->isWindow() && !AWindow->windowTitle().isEmpty())
        AWindow->setAccessibleName(ShownCaption(AWindow));
}

void SetObjectNames(std::initializer_list<std::pair<QObject *, const char *>> AObjects)
{
    // Names already set are kept; only empty ones are filled.
    for (const auto &[object, name] : AObjects)
        if (object->objectName().isEmpty())
            object->setObjectName(QString::fromLatin1(name));
}
