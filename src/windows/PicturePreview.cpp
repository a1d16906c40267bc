#include "windows/PicturePreview.h"

#include "support/Exceptions.h"

#include "map/view/GraphicLoader.h"

#include <QPixmap>
#include <QResizeEvent>

TPicturePreview::TPicturePreview(QWidget *AParent)
    : QLabel(AParent)
{
    setAlignment(Qt::AlignCenter);
    // The picture follows the label's size, never the other way round: the
    // size hints do not depend on it. (A box layout gives a label that
    // ignores its hints no room of its own.)
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setAccessibleName(tr("Preview"));
}

void TPicturePreview::SetPicture(const QString &APath)
{
    Clear();
    if (APath.isEmpty())
        return;
    FPicture = LoadGraphic(APath);
    ShowScaled();
}

void TPicturePreview::ShowName(const QString &APath)
{
    if (FNameShown && APath == FShownName)
        return;
    FShownName = APath;
    FNameShown = true;
    setToolTip(QString());
    try {
        SetPicture(APath);
    } catch (const EBaseException &AError) {
        setToolTip(AError.Message());
    }
}

void TPicturePreview::Clear()
{
    FPicture = QImage();
    QLabel::clear();
}

QSize TPicturePreview::sizeHint() const
{
    return QSize(300, 300);
}

QSize TPicturePreview::minimumSizeHint() const
{
    return QSize(16, 16);
}

void TPicturePreview::resizeEvent(QResizeEvent *AEvent)
{
    QLabel::resizeEvent(AEvent);
    ShowScaled();
}

void TPicturePreview::ShowScaled()
{
    if (FPicture.isNull() || width() <= 0 || height() <= 0)
        return;
    const qreal ratio = devicePixelRatioF();
    QPixmap pixmap = QPixmap::fromImage(
        FPicture.scaled(contentsRect().size() * ratio, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    pixmap.setDevicePixelRatio(ratio);
    setPixmap(pixmap);
}
