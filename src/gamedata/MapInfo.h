#pragma once

#include "map/BitMapFileData.h"

#include <QPoint>
#include <QString>
#include <QVector>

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
    // Reads ":active:\map\Settings.ini", "BackgroundObjects.ini" and "map.bt".
    void Load();
    // Writes "Settings.ini" and "BackgroundObjects.ini" as the editor saves them.
    void SaveSettings() const;

    const QString &Extension() const { return FExtension; }
    void SetExtension(const QString &AValue) { FExtension = AValue; }

    int BackgroundObjectsCount() const { return int(FBackgroundObjects.size()); }
    TBackgroundMapElement GetBackgroundObject(int AIndex) const;
    int AddBackgroundObject(const TBackgroundMapElement &AElement);
    void DeleteBackgroundObject(int AIndex);
    void SetBackgroundObject(int AIndex, const TBackgroundMapElement &AElement);

private:
    QString FExtension;
    QVector<TBackgroundMapElement> FBackgroundObjects;
};
