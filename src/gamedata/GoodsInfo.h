#pragma once

#include "gamedata/GameConst.h"
#include "gamedata/Records.h"

#include <QString>

class TGameStream;
class TIniResource;

// One item of the game; its file is the identificator + ".ini" in the
// scenario's goods folder, its title and description are localized texts.
class TGoodsInfo : public TIndexedObject
{
public:
    struct TPVX {
        qint32 PVM = 0;
        qint32 PVP = 0;
    };

    TGoodsInfo();
    // Reads the goods file's block "main" (null reader: an empty goods).
    TGoodsInfo(const QString &AName, int AIndex, TGameStream *AReader);

    int ObjectIndex() const override { return FIndex; }
    static int Compare(const TGoodsInfo *ALeft, const TGoodsInfo *ARight);
    qint32 GetPVX(bool AIsParts) const { return AIsParts ? FPVX.PVP : FPVX.PVM; }
    bool IsWeapon() const;
    bool IsArmor() const;

    QString Title() const;
    void SetTitle(const QString &AValue);
    QString Description() const;
    void SetDescription(const QString &AValue);
    // The description with the statistics line, built from the current
    // texts and values on every read, so it follows every edit.
    QString FullDescription() const;

    // Writes block "main" of the goods file as the editor saves it (through
    // the load's own routine for the values, hence not const).
    void Save(TIniResource &AWriter);

    int FIndex = 0;
    QString FIdentificator;
    QString FImageSource;
    qint32 FCost = 0;
    qint32 FLevel = 0;
    TPVX FPVX;
    qint32 FRange = 0;
    qint32 FAntiRad = 0;
    qint32 FMass = 0;
    qint32 FConsum = 0;
    QString FCategory;
    TGoodsGroup FGroup = gtUnknown;
    qint32 FSortOrder = 0;

    // The fixed identity order of the last tie-break: creation order.
    quint64 CreationNumber() const { return FCreationNumber; }

private:
    // Cost and the statistics of the item's group and category: the load and
    // the save go through this one routine, so they agree on which keys a
    // kind of item has.
    void ProcessValues(TGameStream &AStream, bool ADoRead);

    quint64 FCreationNumber;
};

// "System", "Resource", "Ammunition", "Other"; gtUnknown is the empty text.
QString GoodsGroupText(TGoodsGroup AGroup);
TGoodsGroup GoodsGroupOf(const QString &AText);

// Letters folded in the ASCII range only, as the data files are compared.
int CompareTextAscii(const QString &ALeft, const QString &ARight);

// The one shared empty goods returned for unknown names; created on first
// use, the same object from every thread.
TGoodsInfo *EmptyGoods();
