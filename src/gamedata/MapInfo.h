#pragma once

#include "map/BitMapFileData.h"

#include <QPoint>
#include <QString>
#include <QVector>

#include <memory>

struct TBackgroundMapElement {
    QPoint Position;
    QString FileName;
    bool operator==(const TBackgroundMapElement &) const = default;
};

// The scenario's map: the territory bitmap (its area count is the number of
// zones), the picture format and the background objects drawn over it.
class TMapInfo : public TBitMapFileData
{
public:
    TMapInfo();
    ~TMapInfo() override;
    TMapInfo(const TMapInfo &) = delete;
    TMapInfo &operator=(const TMapInfo &) = delete;

    // Starts reading "map.bt" on a pool thread, so that decoding the large
    // bitmap overlaps the reading of the other files; Load() waits for it.
    // The folders it reads from must not change until Load() or the end of
    // the object.
    void BeginLoad();
    // Reads ":active:\map\Settings.ini", "BackgroundObjects.ini" and "map.bt"
    // (or takes the bitmap BeginLoad read, raising its error if it failed).
    void Load();
    // Writes "Settings.ini" and "BackgroundObjects.ini" as the editor saves them.
    void SaveSettings() const;

    const QString &Extension() const { return FExtension; }
    void SetExtension(const QString &AValue) { FExtension = AValue; }

    int BackgroundObjectsCount() const { return int(FBackgroundObjects.size()); }
    TBackgroundMapElement GetBackgroundObject(int AIndex) const;
    int AddBackgroundObject(const TBackgroundMapElement &AElement);
    void DeleteBackgroundObject(int AIndex);
    // Puts AElement at AIndex (0..count), the ones from there moving up.
    void InsertBackgroundObject(int AIndex, const TBackgroundMapElement &AElement);
    void SetBackgroundObject(int AIndex, const TBackgroundMapElement &AElement);

private:
    struct TPendingBitmap;
    // Waits for the reading BeginLoad started, if any, and takes it over.
    std::shared_ptr<TPendingBitmap> TakePending();

    std::shared_ptr<TPendingBitmap> FPending;
    QString FExtension;
    QVector<TBackgroundMapElement> FBackgroundObjects;
};
