/*
 * Holds the map shared by the views: a territory bitmap that is either owned or borrowed, the
 * full-size picture behind a shared pointer, and the map's size. Load reads picture and bitmap
 * together and only then replaces the old ones, while SetBitMap and SetPicture each swap one part
 * alone. Unique objects are stamped into the picture, each remembering the pixels it covered so
 * that a move or a delete can put them back. Every change ends by notifying Changed with the flags
 * that apply.
 */
#include "map/view/MapImage.h"

#include "map/BitMapFileData.h"
#include "map/BitMapFileDataHelper.h"
#include "map/MapTexts.h"
#include "support/Exceptions.h"
#include "support/SupportTexts.h"
#include "vfs/FileManager.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>

// FPicture starts as a null image, never as a null pointer.
TMapImage::TMapImage() : FPicture(std::make_shared<QImage>()) {}

TMapImage::~TMapImage()
{
    // Passing no bitmap frees an owned one and leaves nothing behind.
    ReplaceBitMap(nullptr, false);
}

void TMapImage::PrepareMapPicture(QImage &APicture)
{
    if (APicture.isNull() || APicture.format() == QImage::Format_RGB32 ||
        APicture.format() == QImage::Format_ARGB32_Premultiplied)
        return;
    APicture.convertTo(APicture.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
}

void TMapImage::ReplaceBitMap(TBitMapFileData *ABitMap, bool AOwner)
{
    // Comparing pointers first keeps a bitmap that is handed in again from being deleted before it
    // is stored.
    if (FBitMap != ABitMap && FBitmapOwner)
        delete FBitMap;
    FBitMap = ABitMap;
    FBitmapOwner = ABitMap != nullptr && AOwner;
}

void TMapImage::Load(const QString &AMap, const QString &ABitMap)
{
    TFileManager *manager = FileManager();
    if (manager == nullptr)
        throw EFileManagerException(MapTexts::NoFileManager());
    // Both files are opened before anything is read, so a missing bitmap file changes nothing.
    std::unique_ptr<QIODevice> map = manager->GetFileStream(AMap, soNeedSize | soNeedSeekBackward);
    if (!map)
        throw EFileNotFoundException(SupportTexts::FileNotFound(AMap));
    std::unique_ptr<QIODevice> bitmap = manager->GetFileStream(ABitMap, soNeedSize | soNeedSeekBackward);
    if (!bitmap)
        throw EFileNotFoundException(SupportTexts::FileNotFound(ABitMap));
    Load(*map, *bitmap, AMap, ABitMap);
}

void TMapImage::Load(QIODevice &AMap, QIODevice &ABitMap, const QString &AMapName, const QString &ABitMapName)
{
    QImageReader reader(&AMap);
    QImage picture = reader.read();
    // An unreadable picture throws before any state is touched.
    if (picture.isNull()) {
        const QString name = AMapName.isEmpty() ? QString() : AMapName + QStringLiteral(": ");
        throw EReadError(name + MapTexts::PictureUnreadable(reader.errorString()));
    }

    // Read into a new bitmap first, so that a damaged file keeps the old one.
    auto bitmap = std::make_unique<TBitMapFileData>();
    bitmap->LoadFromStream(ABitMap, ABitMapName);
    // The saved pixels of the unique objects belong to the old picture, so they are forgotten
    // here.
    FUniqueObjects.clear();
    ReplaceBitMap(bitmap.release(), true);
    FWidth = FBitMap->Width();
    FHeight = FBitMap->Height();
    // On a mismatch, such as a 1024x768 picture over a 1000x768 bitmap, the new bitmap and its
    // size stay in place and the old picture is kept. Views are told of those two changes before
    // the throw.
    if (picture.size() != QSize(FWidth, FHeight)) {
        Changed.Notify(icBitmap | icSize);
        throw EBaseException(MapTexts::SizesDiffer());
    }
    PrepareMapPicture(picture);
    *FPicture = picture;
    Changed.Notify(icPicture | icBitmap | icSize);
}

void TMapImage::SetBitMap(TBitMapFileData *ABitMap)
{
    ReplaceBitMap(ABitMap, false);
    FWidth = ABitMap ? ABitMap->Width() : 0;
    FHeight = ABitMap ? ABitMap->Height() : 0;
    Changed.Notify(icBitmap | icSize);
}

void TMapImage::SetBitMap(const QImage &AMap)
{
    // A borrowed bitmap is rebuilt in place, which changes the scenario's own copy. Only when
    // there is none is an owned one made.
    if (FBitMap == nullptr)
        ReplaceBitMap(new TBitMapFileData, true);
    TBitMapFileDataHelper::SetMap(*FBitMap, AMap);
    FWidth = AMap.width();
    FHeight = AMap.height();
    Changed.Notify(icBitmap | icSize);
}

void TMapImage::SaveBitMap(const QString &FileName, bool UseRLE) const
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    // Writing into memory first means an exception, such as having no bitmap, leaves the file
    // unchanged.
    SaveBitMap(buffer, UseRLE);
    TFileManager *manager = FileManager();
    if (manager == nullptr)
        throw EFileManagerException(MapTexts::NoFileManager());
    manager->ReplaceFileContents(FileName, buffer.data());
}

void TMapImage::SaveBitMap(QIODevice &AStream, bool UseRLE) const
{
    if (FBitMap == nullptr)
        throw EBaseException(MapTexts::NoBitmapToSave());
    FBitMap->SaveToStream(AStream, UseRLE);
}

qint32 TMapImage::GetAreaAt(const QPoint &Pos) const
{
    return FBitMap ? FBitMap->GetAreaAt(Pos) : 0;
}

QPoint TMapImage::GetAreaCenter(qint32 Area) const
{
    return FBitMap ? FBitMap->GetAreaCenter(Area) : QPoint(0, 0);
}

qint32 TMapImage::AreasCount() const
{
    return FBitMap ? FBitMap->AreasCount() : 0;
}

void TMapImage::SetSize(qint32 AWidth, qint32 AHeight)
{
    FWidth = AWidth;
    FHeight = AHeight;
    Changed.Notify(icSize);
}

void TMapImage::SetPicture(std::shared_ptr<QImage> AValue)
{
    // A null pointer becomes an empty image so FPicture stays non-null. The same pointer again
    // does nothing and notifies no one.
    if (!AValue)
        AValue = std::make_shared<QImage>();
    if (AValue == FPicture)
        return;
    // The conversion also changes the caller's shared image.
    PrepareMapPicture(*AValue);
    FPicture = std::move(AValue);
    Changed.Notify(icPicture);
}

const TUniqueObject *TMapImage::UniqueObject(const QString &AID) const
{
    // An unknown identifier yields an empty shared pointer, so null is returned.
    return FUniqueObjects.value(AID.toUpper()).get();
}

void TMapImage::SetUniqueObject(qint32 X, qint32 Y, const QString &ID, const QImage &AObject)
{
    QImage &full = *FPicture;
    const QString key = ID.toUpper();
    std::shared_ptr<TUniqueObject> object = FUniqueObjects.value(key);
    QPainter painter;
    if (object) {
        // Put back what the object covered at its old place.
        if (!full.isNull() && !object->SavedUnder.isNull()) {
            painter.begin(&full);
            // Source mode copies the saved pixels, alpha included, instead of blending them.
            // Restoring before the new copy keeps the object's old pixels out of SavedUnder when
            // its old and new places overlap.
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            painter.drawImage(object->X, object->Y, object->SavedUnder);
            painter.end();
        }
    } else {
        object = std::make_shared<TUniqueObject>();
        FUniqueObjects.insert(key, object);
    }
    object->X = X;
    object->Y = Y;
    if (full.isNull() || AObject.isNull()) {
        object->SavedUnder = QImage(); // nothing stamped, nothing to put back
        Changed.Notify(icPicture);
        return;
    }
    // copy() fills what lies beyond the picture with zeros; it is never drawn back there.
    object->SavedUnder = full.copy(X, Y, AObject.width(), AObject.height());
    painter.begin(&full);
    // Default blending here lets the transparent parts of AObject show the map through.
    painter.drawImage(X, Y, AObject);
    painter.end();
    Changed.Notify(icPicture);
}

void TMapImage::DeleteUniqueObject(const QString &ID)
{
    const QString key = ID.toUpper();
    const std::shared_ptr<TUniqueObject> object = FUniqueObjects.take(key);
    if (!object)
        return;
    QImage &full = *FPicture;
    if (!full.isNull() && !object->SavedUnder.isNull()) {
        QPainter painter(&full);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(object->X, object->Y, object->SavedUnder);
    }
    Changed.Notify(icPicture);
}
