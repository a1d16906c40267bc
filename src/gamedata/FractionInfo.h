/*
 * Declares a faction's data in two layers. TFractionInfo keeps the faction-wide rules: actions
 * disabled per zone position, resource limits, locked resources and spy images. It also keeps a
 * map of TFractionIdeologyInfo entries keyed by ideology, where the nullptr key is the default
 * entry. Each entry holds the voices, images, icons, trade flags and AI profile pointer that can
 * differ per ideology, and the getters fall back from an ideology's entry to the default.
 * TFractionInfoMini supplies the identificator and the localized name and description built from
 * it.
 */
#pragma once

#include "gamedata/GameConst.h"
#include "support/GameStream.h"

#include <QHash>
#include <QString>
#include <QVector>

#include <array>
#include <map>
#include <memory>

class TIdeologyInfo;
class TFractionAIInfo;

// TZonePosition indexes TPositionLists; ZonePositionCount assumes zpEnemyEnclave is the last
// enumerator.
enum TZonePosition { zpMain, zpSemiEnclave, zpNeutralEnclave, zpEnemyEnclave };
// These values index the voice arrays of TFractionIdeologyInfo: drMoney is 2, within the 3 request
// rows, and daMoney is 4, within the 5 action voices.
enum TDiplomaticRequest { drNeutral, drAlliance, drMoney };
enum TDiplomaticAction { daWar, daNeutral, daAlliance, daBreakAlliance, daMoney };
constexpr int ZonePositionCount = zpEnemyEnclave + 1;

// Tri-state so an ideology block can leave a flag unset and inherit the default entry's value
// while the faction loads.
struct TPlayerTrade {
    TNullableBool CanTradeIfWar = nbNull;
    TNullableBool CanTradeIfNeutral = nbNull;
    TNullableBool CanTradeIfAlliance = nbNull;
};

// What a faction looks like and says under one ideology (or by default).
class TFractionIdeologyInfo
{
public:
    // Reads the keys of block ASection; true when any of them had a value.
    bool Load(const QString &ASection, TGameStream &AReader);
    // Null when the block does not exist or holds none of the keys.
    static std::unique_ptr<TFractionIdeologyInfo> TryLoad(const QString &ASection, TGameStream &AReader);

    QString TraderImages;
    QString Icon;
    QString MiniIcon;
    std::array<std::array<QString, 2>, 3> DiplomaticRequestAnswersVoice; // [request][refused, accepted]
    std::array<QString, 5> DiplomaticActionVoices;
    // Order: neutral refused, neutral accepted, alliance refused, alliance accepted.
    std::array<QString, 4> ReactionToResponseVoice;
    std::array<QString, 2> ReactionToUnilateralActionVoice;
    // One image per end reason, indexed by TGameEndReason.
    std::array<QString, gerEventFlag + 1> VictoryImages;
    std::array<QString, gerEventFlag + 1> LoseImages;
    TPlayerTrade PlayerTrade;
    // TFractionIdeologyInfo::Load never sets this, and nothing in this class deletes it.
    TFractionAIInfo *AIInfo = nullptr;
    // nbNull until TFractionInfo::Load resolves it; unresolved it reads as no trade.
    TNullableBool CanTradeWithOther = nbNull;
};

class TFractionInfoMini
{
public:
    virtual ~TFractionInfoMini() = default;
    const QString &Identificator() const { return FIdentificator; }
    QString Name() const;
    QString Description() const;

protected:
    QString FIdentificator;
};

// A faction, from ":active:\Groups\" + name + ".ini": the block ":Main" and
// optional blocks per ideology, ":Main" being the default entry.
class TFractionInfo : public TFractionInfoMini
{
public:
    // AIndex becomes ID(); the identificator is set only by Load.
    explicit TFractionInfo(int AIndex) : FID(AIndex) {}

    void Load(const QString &AFraction, const QVector<TIdeologyInfo *> &AIdeologies, TGameStream &AReader);

    int ID() const { return FID; }
    // The entry of an ideology (null: the default entry); created on demand.
    TFractionIdeologyInfo *GetIdeologyInfo(const TIdeologyInfo *AIdeology) const;
    // Unlike the entries Load creates, a new entry made here inherits no trade flags and keeps
    // them at nbNull.
    TFractionIdeologyInfo &EnsureIdeologyInfo(const TIdeologyInfo *AIdeology);
    int IdeologyInfoCount() const { return int(FIdeologyInfo.size()); }
    QVector<const TIdeologyInfo *> IdeologyInfoKeys() const;

    TFractionAIInfo *GetAI(const TIdeologyInfo *AIdeology) const;
    bool CanTradeWithOther(const TIdeologyInfo *AIdeology) const;
    bool GetCanTradeByDiplomacy(const TIdeologyInfo *AIdeology, TDiplomacyStatus AStatus) const;
    QString DiplomaticRequestAnswersVoice(const TIdeologyInfo *AIdeology, TDiplomaticRequest ARequest,
                                          bool AConfirmed) const;
    QString DiplomaticVoice(const TIdeologyInfo *AIdeology, TDiplomaticAction AStatus) const;
    QString DiplomaticVoice(const TIdeologyInfo *AIdeology, TDiplomacyStatus AStatus) const;
    QString ReactionToResponseVoice(const TIdeologyInfo *AIdeology, TDiplomacyStatus AStatus, bool AConfirmed) const;
    QString ReactionToUnilateralActionVoice(const TIdeologyInfo *AIdeology, TDiplomacyStatus AStatus) const;
    QString GetVictoryImage(const TIdeologyInfo *AIdeology, TGameEndReason AType) const;
    QString GetLoseImage(const TIdeologyInfo *AIdeology, TGameEndReason AType) const;
    QString GetTraderImage(const TIdeologyInfo *AIdeology) const;
    QString MiniIcon(const TIdeologyInfo *AIdeology) const;
    QString GetSpyName(TTypeRecruit AIndex) const;

    const QVector<int> &GetDisableAutoSearch(TZonePosition APosition) const { return FDisableAutoSearch[APosition]; }
    const QVector<int> &GetDisableManualSearch(TZonePosition APosition) const { return FDisableManualSearch[APosition]; }
    const QVector<int> &GetDisableRecruting(TZonePosition APosition) const { return FDisableRecruting[APosition]; }
    const QVector<int> &GetDisableBuilding(TZonePosition APosition) const { return FDisableBuilding[APosition]; }
    const QVector<int> &GetDisableAttackingFrom(TZonePosition APosition) const
    {
        return FDisableAttackingFrom[APosition];
    }
    const QVector<int> &GetDisableArmyMove(TZonePosition APosition) const { return FDisableArmyMove[APosition]; }

    using TPositionLists = std::array<QVector<int>, ZonePositionCount>;

    // Public, so loading code writes these directly; the getters above only read them.
    int FID;
    TPositionLists FDisableAutoSearch;
    TPositionLists FDisableManualSearch;
    TPositionLists FDisableRecruting;
    TPositionLists FDisableBuilding;
    TPositionLists FDisableAttackingFrom;
    TPositionLists FDisableArmyMove;
    bool FRatingShow = false;
    bool FTypeBootyIsParts = false;
    bool FCanGiveDiplomacyMoney = false;
    bool FCanOrderDiplomacyMoney = false;
    QString FUnitImagesFolder;
    bool FImmunityForMutantsRampage = false;
    int FCommandResourceGrowth = 0;
    std::array<QString, TypeRecruitCount> FSpyImage;
    // Zero-initialized; Load fills flrCommands and the recruit-level slots that start at
    // flrNovice.
    std::array<int, FractionLimitedResourcesCount> FLimitResources {};
    QHash<QString, int> FLocked; // lower-case names of locked resources

private:
    // Voice and image fallback: the ideology's non-empty value, else the default entry's.
    template <typename Get>
    QString WithFallback(const TIdeologyInfo *AIdeology, Get AGet) const;
    const TFractionIdeologyInfo *EntryOrDefault(const TIdeologyInfo *AIdeology) const;

    // Owns the entries. A pointer from GetIdeologyInfo stays valid while its key remains, since
    // std::map does not move its nodes.
    std::map<const TIdeologyInfo *, std::unique_ptr<TFractionIdeologyInfo>> FIdeologyInfo;
};
