#include "map/view/EditGB.h"

#include "map/BitMapFileDataHelper.h"
#include "map/MapTexts.h"
#include "support/Exceptions.h"
#include "vfs/FileManager.h"

#include <QBuffer>

void TEditGB::SetBitMap(TBitMapFileData *ABitMap)
{
    ReplaceBitMap(ABitMap, false);
    FWidth = ABitMap ? ABitMap->Width() : 0;
    FHeight = ABitMap ? ABitMap->Height() : 0;
}

void TEditGB::SetBitMap(const QImage &AMap)
{
    if (FBitMap == nullptr)
        ReplaceBitMap(new TBitMapFileData, true);
    TBitMapFileDataHelper::SetMap(*FBitMap, AMap);
    FWidth = AMap.width();
    FHeight = AMap.height();
}

void TEditGB::SaveBitMap(const QString &FileName, bool UseRLE) const
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    SaveBitMap(buffer, UseRLE);
    TFileManager *manager = FileManager();
    if (manager == nullptr)
        throw EFileManagerException(MapTexts::NoFileManager());
    manager->ReplaceFileContents(FileName, buffer.data());
}

void TEditGB::SaveBitMap(QIODevice &AStream, bool UseRLE) const
{
    if (FBitMap == nullptr)
        throw EBaseException(MapTexts::NoBitmapToSave());
    FBitMap->SaveToStream(AStream, UseRLE);
}

void TEditGB::SetBacklightForArea(qint32 Area, const QColor &Color)
{
    SetBacklight(GetAreaCenter(Area), Color);
}

void TEditGB::SetUniqueObject(qint32 X, qint32 Y, const QImage &AObject, const QString &ID)
{
    TGlobalMap::SetUniqueObject(X, Y, ID, AObject);
    RefreshScales();
}

void TEditGB::DeleteUniqueObject(const QString &ID)
{
    TGlobalMap::DeleteUniqueObject(ID);
    RefreshScales();
}

void TEditGB::SetSize(qint32 AWidth, qint32 AHeight)
{
    FWidth = AWidth;
    FHeight = AHeight;
}

void TEditGB::SetMapWithoutScale(std::shared_ptr<QImage> AValue)
{
    if (!AValue)
        AValue = std::make_shared<QImage>();
    if (AValue == FMap[0])
        return;
    PrepareMapPicture(*AValue);
    FMap[0] = std::move(AValue);
    RefreshScales();
}
