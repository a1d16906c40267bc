#pragma once

#include "gamedata/Records.h"

#include <QString>
#include <QVector>

#include <array>

class TBuildInfo;
class TGameStream;
class TGoodsInfo;
class TScenarioInfo;

struct TResourceQuantity {
    // Null when the quantity is not positive (the name is then not read).
    TGoodsInfo *FResource = nullptr;
    int FQuantity = 0;
    // As the file names it: an item added later under this name is the one meant.
    QString FResourceName;
};

using TReceiptList = std::array<TResourceQuantity, 2>;

// A production receipt, from block "main" of a file of ":active:\receipts":
// two upgrade resources give a result in the required buildings.
class TReceipt : public TIndexedObject
{
public:
    int ObjectIndex() const override { return FIndex; }
    // Reads the current block; false when the receipt must be dropped (it
    // names a building the scenario does not have).
    bool Load(const TScenarioInfo &AScenario, TGameStream &AReader);

    const TReceiptList &UpgradeResources() const { return FUpgradeResources; }
    const TResourceQuantity &ResultResource() const { return FResultResource; }
    const QVector<TBuildInfo *> &RequiredBuildings() const { return FRequiredBuildings; }
    int Index() const { return FIndex; }

    TReceiptList FUpgradeResources;
    TResourceQuantity FResultResource;
    QVector<TBuildInfo *> FRequiredBuildings;
    int FIndex = 0;
};
