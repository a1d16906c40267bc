#include "map/view/GlobalMap.h"

#include "map/MapTexts.h"
#include "support/Exceptions.h"
#include "support/SupportTexts.h"
#include "vfs/FileManager.h"

#include <QImageReader>
#include <QPainter>

// ---------------------------------------------------------------------------
// TGlobalMapBase

TGlobalMapBase::~TGlobalMapBase()
{
    ReplaceBitMap(nullptr, false);
}

void TGlobalMapBase::ReplaceBitMap(TBitMapFileData *ABitMap, bool AOwner)
{
    if (FBitMap != ABitMap && FBitmapOwner)
        delete FBitMap;
    FBitMap = ABitMap;
    FBitmapOwner = ABitMap != nullptr && AOwner;
}

void TGlobalMapBase::PathArea(qint32 X, qint32 Y, bool UseAround, const TPathAreaCallback &Callback) const
{
    PathAreaWith(X, Y, UseAround, Callback);
}

void TGlobalMapBase::PathArea(qint32 Area, bool UseAround, const TPathAreaCallback &Callback) const
{
    const QPoint centre = GetAreaCenter(Area);
    PathAreaWith(centre.x(), centre.y(), UseAround, Callback);
}

int TGlobalMapBase::AddCustomBacklight(std::unique_ptr<TBacklightBase> ABacklight)
{
    if (FAutoBacklight < 0) {
        FBacklightList.push_back(std::move(ABacklight));
        return int(FBacklightList.size()) - 1;
    }
    // Custom highlights go under the automatic one, which stays last.
    const int index = int(FBacklightList.size()) - 1;
    FBacklightList.insert(FBacklightList.begin() + index, std::move(ABacklight));
    ++FAutoBacklight;
    return index;
}

TBacklightBase *TGlobalMapBase::GetCustomBacklight(int Index) const
{
    if (Index < 0 || Index >= CustomBacklightCount())
        return nullptr;
    return FBacklightList[size_t(Index)].get();
}

void TGlobalMapBase::SetCustomBacklight(int Index, std::unique_ptr<TBacklightBase> ABacklight)
{
    if (Index < 0 || Index >= CustomBacklightCount())
        return;
    FBacklightList[size_t(Index)] = std::move(ABacklight);
}

std::unique_ptr<TBacklightBase> TGlobalMapBase::ExtractCustomBacklight(int Index)
{
    if (Index < 0 || Index >= CustomBacklightCount())
        return nullptr;
    std::unique_ptr<TBacklightBase> result = std::move(FBacklightList[size_t(Index)]);
    FBacklightList.erase(FBacklightList.begin() + Index);
    if (FAutoBacklight >= 0)
        --FAutoBacklight;
    return result;
}

void TGlobalMapBase::DeleteCustomBacklight(int Index)
{
    ExtractCustomBacklight(Index);
}

TBacklightBase *TGlobalMapBase::Backlight(int AIndex) const
{
    if (AIndex < 0 || AIndex >= BacklightCount())
        throw EArgumentOutOfRangeException();
    return FBacklightList[size_t(AIndex)].get();
}

TBacklightAuto *TGlobalMapBase::AutoBacklight() const
{
    return FAutoBacklight >= 0 ? static_cast<TBacklightAuto *>(FBacklightList[size_t(FAutoBacklight)].get())
                               : nullptr;
}

const TUniqueObject *TGlobalMapBase::UniqueObject(const QString &AID) const
{
    return FUniqueObjects.value(AID.toUpper()).get();
}

// ---------------------------------------------------------------------------
// TGlobalMap

TGlobalMap::TGlobalMap(QPainter *AOutput) : FOutput(AOutput)
{
    FMap.push_back(std::make_shared<QImage>());
}

TGlobalMap::~TGlobalMap() = default;

void TGlobalMap::PrepareMapPicture(QImage &APicture)
{
    if (APicture.isNull() || APicture.format() == QImage::Format_RGB32 ||
        APicture.format() == QImage::Format_ARGB32_Premultiplied)
        return;
    APicture.convertTo(APicture.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
}

void TGlobalMap::Load(const QString &AMap, const QString &ABitMap, qint32 AOutWidth, qint32 AOutHeight)
{
    TFileManager *manager = FileManager();
    if (manager == nullptr)
        throw EFileManagerException(MapTexts::NoFileManager());
    std::unique_ptr<QIODevice> map = manager->GetFileStream(AMap, soNeedSize | soNeedSeekBackward);
    if (!map)
        throw EFileNotFoundException(SupportTexts::FileNotFound(AMap));
    std::unique_ptr<QIODevice> bitmap = manager->GetFileStream(ABitMap, soNeedSize | soNeedSeekBackward);
    if (!bitmap)
        throw EFileNotFoundException(SupportTexts::FileNotFound(ABitMap));
    Load(*map, *bitmap, AOutWidth, AOutHeight, AMap, ABitMap);
}

void TGlobalMap::Load(QIODevice &AMap, QIODevice &ABitMap, qint32 AOutWidth, qint32 AOutHeight,
                      const QString &AMapName, const QString &ABitMapName)
{
    QImageReader reader(&AMap);
    QImage picture = reader.read();
    if (picture.isNull()) {
        const QString name = AMapName.isEmpty() ? QString() : AMapName + QStringLiteral(": ");
        throw EReadError(name + MapTexts::PictureUnreadable(reader.errorString()));
    }

    // Read into a new bitmap first, so that a damaged file keeps the old one.
    auto bitmap = std::make_unique<TBitMapFileData>();
    bitmap->LoadFromStream(ABitMap, ABitMapName);
    FUniqueObjects.clear();
    ReplaceBitMap(bitmap.release(), true);
    FWidth = FBitMap->Width();
    FHeight = FBitMap->Height();
    SetOutWidth(AOutWidth);
    SetOutHeight(AOutHeight);

    if (picture.size() != QSize(FWidth, FHeight))
        throw EBaseException(MapTexts::SizesDiffer());
    PrepareMapPicture(picture);
    *FMap[0] = picture;
    RefreshScales();
}

void TGlobalMap::SetScale(qint32 Value)
{
    TScrollGraphic::SetScale(Value);
    if (FMap.size() < size_t(Value) + 1)
        FMap.resize(size_t(Value) + 1);
}

qint32 TGlobalMap::ScaleWidth() const
{
    if (FScale == 0)
        return FMap[0]->width();
    return ConvertToCurrentScale(FWidth);
}

qint32 TGlobalMap::ScaleHeight() const
{
    if (FScale == 0)
        return FMap[0]->height();
    return ConvertToCurrentScale(FHeight);
}

const QImage &TGlobalMap::ScaledMap()
{
    std::shared_ptr<QImage> &entry = FMap[size_t(FScale)];
    if (!entry) {
        // One smooth stretch of the whole full-size picture per level.
        const QImage &full = *FMap[0];
        const QSize size(ScaleWidth(), ScaleHeight());
        if (full.isNull() || size.isEmpty())
            entry = std::make_shared<QImage>();
        else
            entry = std::make_shared<QImage>(
                full.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    }
    return *entry;
}

void TGlobalMap::RefreshScales()
{
    for (size_t i = 1; i < FMap.size(); ++i)
        FMap[i].reset();
    SetScale(FScale);
}

void TGlobalMap::UpdateImage()
{
    if (FOutput == nullptr)
        return;
    const QImage &picture = ScaledMap();
    if (picture.isNull())
        return;
    const qint32 sx = ConvertToCurrentScale(FCurrX), sy = ConvertToCurrentScale(FCurrY);
    // Only the part of the window the picture covers; the rest stays as it is.
    const QRect source = QRect(sx, sy, FOutWidth, FOutHeight).intersected(picture.rect());
    if (!source.isEmpty())
        FOutput->drawImage(QPoint(FOffsetX + source.x() - sx, FOffsetY + source.y() - sy), picture, source);
    const QPoint offset(FOffsetX - sx, FOffsetY - sy);
    for (const std::unique_ptr<TBacklightBase> &backlight : FBacklightList)
        backlight->Draw(*FOutput, offset);
}

void TGlobalMap::SetBacklight(const QPoint &Pos, const QColor &Color)
{
    const qint32 area = GetAreaAt(Pos);
    if (area == 0) {
        StopBacklight();
        return;
    }
    if (TBacklightAuto *current = AutoBacklight()) {
        if (current->Area() == area)
            return;
        StopBacklight();
    }
    std::unique_ptr<TBacklightAuto> backlight =
        FBacklightGenerator ? FBacklightGenerator() : std::make_unique<TBacklight>();
    TBacklightAuto *built = backlight.get();
    FBacklightList.push_back(std::move(backlight));
    FAutoBacklight = int(FBacklightList.size()) - 1;
    try {
        built->BuildArea(*this, area, Color);
    } catch (...) {
        StopBacklight();
        throw;
    }
}

void TGlobalMap::StopBacklight()
{
    if (FAutoBacklight < 0)
        return;
    FBacklightList.erase(FBacklightList.begin() + FAutoBacklight);
    FAutoBacklight = -1;
}

void TGlobalMap::SetUniqueObject(qint32 X, qint32 Y, const QString &ID, const QImage &AObject)
{
    QImage &full = *FMap[0];
    const QString key = ID.toUpper();
    std::shared_ptr<TUniqueObject> object = FUniqueObjects.value(key);
    QPainter painter;
    if (object) {
        // Put back what the object covered at its old place.
        if (!full.isNull() && !object->SavedUnder.isNull()) {
            painter.begin(&full);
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
        return;
    }
    // copy() fills what lies beyond the picture with zeros; it is never drawn back there.
    object->SavedUnder = full.copy(X, Y, AObject.width(), AObject.height());
    painter.begin(&full);
    painter.drawImage(X, Y, AObject);
    painter.end();
}

void TGlobalMap::DeleteUniqueObject(const QString &ID)
{
    const QString key = ID.toUpper();
    const std::shared_ptr<TUniqueObject> object = FUniqueObjects.take(key);
    if (!object)
        return;
    QImage &full = *FMap[0];
    if (full.isNull() || object->SavedUnder.isNull())
        return;
    QPainter painter(&full);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(object->X, object->Y, object->SavedUnder);
}
