/*
 * Reads a faction's definition from its ini stream and answers per-ideology questions about it.
 * Load first reads faction-wide rules from block ":Main", then reads the same block again as the
 * default TFractionIdeologyInfo entry (key nullptr), then one entry per ideology that has a
 * non-empty block of its own. Trade flags an ideology block leaves unset take the default entry's
 * value, or a fixed fallback, so the default entry must be stored before the ideology entries are
 * resolved. The voice and image getters go through WithFallback, which prefers the ideology's
 * non-empty string and otherwise uses the default entry's.
 */
#include "gamedata/FractionInfo.h"

#include "gamedata/IdeologyInfo.h"
#include "gamedata/Texts.h"
#include "support/Exceptions.h"

namespace {

// Indexed by r from 0 to gerEventFlag in TFractionIdeologyInfo::Load, so its order must follow
// TGameEndReason.
const char *const EndReasonNames[] = {"Standart", "Step", "EventFlag"};

// Takes a string key only when present and non-empty.
bool TakeString(TGameStream &AReader, const QString &AKey, QString &ATarget)
{
    const QString value = AReader.ReadStrWithDefault(AKey, QString());
    if (value.isEmpty())
        return false;
    ATarget = value;
    return true;
}

// Always overwrites ATarget with whatever ReadNullableBool returns; true only for a non-null
// result.
bool TakeNullable(TGameStream &AReader, const QString &AKey, TNullableBool &ATarget)
{
    ATarget = AReader.ReadNullableBool(AKey);
    return ATarget != nbNull;
}

// Resolves a tri-state flag in two steps: a null value takes *AFrom when AFrom is given, and if
// still null it takes AUnset. A value already set never changes. Example: nbNull with AFrom
// pointing at nbTrue gives nbTrue; nbNull with AFrom null and AUnset nbFalse gives nbFalse.
void Inherit(TNullableBool &AValue, const TNullableBool *AFrom, TNullableBool AUnset)
{
    if (AValue == nbNull && AFrom)
        AValue = *AFrom;
    if (AValue == nbNull)
        AValue = AUnset;
}

} // namespace

// Reads every known key of ASection; "any" turns true once one string key is non-empty or one
// trade flag is non-null, which lets TryLoad drop a block that sets nothing.
bool TFractionIdeologyInfo::Load(const QString &ASection, TGameStream &AReader)
{
    bool any = false;
    {
        // Scopes the reads below to ASection until the inner brace closes, before the result is
        // returned.
        TGameStreamBlock block(AReader, ASection);
        // Both helpers fold each key's outcome into "any", so the order of the reads does not
        // matter for the result.
        auto str = [&](const char *AKey, QString &ATarget) { any |= TakeString(AReader, QString::fromLatin1(AKey), ATarget); };
        auto nb = [&](const char *AKey, TNullableBool &ATarget) {
            any |= TakeNullable(AReader, QString::fromLatin1(AKey), ATarget);
        };
        str("Trader", TraderImages);
        str("Logo-Standart", Icon);
        str("IconMap", MiniIcon);
        // The second index is the one DiplomaticRequestAnswersVoice picks from AConfirmed: 0 for
        // false, 1 for true.
        str("DiplomacyVoice-Ans-1-No", DiplomaticRequestAnswersVoice[drNeutral][0]);
        str("DiplomacyVoice-Ans-1-Yes", DiplomaticRequestAnswersVoice[drNeutral][1]);
        str("DiplomacyVoice-Ans-2-No", DiplomaticRequestAnswersVoice[drAlliance][0]);
        str("DiplomacyVoice-Ans-2-Yes", DiplomaticRequestAnswersVoice[drAlliance][1]);
        str("DiplomacyVoice-RequestMoney-Ans-No", DiplomaticRequestAnswersVoice[drMoney][0]);
        str("DiplomacyVoice-RequestMoney-Ans-Yes", DiplomaticRequestAnswersVoice[drMoney][1]);
        str("DiplomacyVoice-Question-War", DiplomaticActionVoices[daWar]);
        str("DiplomacyVoice-Question-Neutral", DiplomaticActionVoices[daNeutral]);
        str("DiplomacyVoice-Question-Alliance", DiplomaticActionVoices[daAlliance]);
        str("DiplomacyVoice-Question-BreakAlliance", DiplomaticActionVoices[daBreakAlliance]);
        str("DiplomacyVoice-RequestMoney-Ask", DiplomaticActionVoices[daMoney]);
        // Laid out as neutral refused, neutral accepted, alliance refused, alliance accepted; the
        // getter computes the same index as 2 for alliance plus 1 when confirmed.
        str("DiplomacyVoice-Question-Neutral-No", ReactionToResponseVoice[0]);
        str("DiplomacyVoice-Question-Neutral-Yes", ReactionToResponseVoice[1]);
        str("DiplomacyVoice-Question-Alliance-No", ReactionToResponseVoice[2]);
        str("DiplomacyVoice-Question-Alliance-Yes", ReactionToResponseVoice[3]);
        // Index 0 is the reply to a move to war and 1 to a move to neutral, matching
        // ReactionToUnilateralActionVoice.
        str("DiplomacyVoice-Ans-0-Down", ReactionToUnilateralActionVoice[0]);
        str("DiplomacyVoice-Ans-1-Down", ReactionToUnilateralActionVoice[1]);
        // Builds keys such as "Img-End-Step-Victory" and "Img-End-Step-Lose", one pair per end
        // reason.
        for (int r = 0; r <= gerEventFlag; ++r) {
            any |= TakeString(AReader, QStringLiteral("Img-End-%1-Victory").arg(QLatin1String(EndReasonNames[r])),
                              VictoryImages[size_t(r)]);
            any |= TakeString(AReader, QStringLiteral("Img-End-%1-Lose").arg(QLatin1String(EndReasonNames[r])),
                              LoseImages[size_t(r)]);
        }
        // An unset flag stays nbNull here and does not count toward "any"; TFractionInfo::Load
        // resolves it with Inherit.
        nb("CanTradeIfWar", PlayerTrade.CanTradeIfWar);
        nb("CanTradeIfNeutral", PlayerTrade.CanTradeIfNeutral);
        nb("CanTradeIfAlliance", PlayerTrade.CanTradeIfAlliance);
        nb("CanTradeWithOther", CanTradeWithOther);
    }
    return any;
}

// A block that exists but gives no value is thrown away here, so a caller never stores an entry
// left wholly at its defaults.
std::unique_ptr<TFractionIdeologyInfo> TFractionIdeologyInfo::TryLoad(const QString &ASection, TGameStream &AReader)
{
    if (!AReader.HasBlock(ASection))
        return nullptr;
    auto info = std::make_unique<TFractionIdeologyInfo>();
    if (!info->Load(ASection, AReader))
        return nullptr;
    return info;
}

// The key is built from the identificator; identificator X gives "[Groups.X.:main].Name".
QString TFractionInfoMini::Name() const
{
    return GetLocalizedText(QStringLiteral("[Groups.%1.:main].Name").arg(FIdentificator));
}

QString TFractionInfoMini::Description() const
{
    return GetLocalizedText(QStringLiteral("[Groups.%1.:main].Description").arg(FIdentificator));
}

// Order matters: faction-wide rules, then the default entry, then ideology entries that inherit
// from it, and last the checks on what was loaded.
void TFractionInfo::Load(const QString &AFraction, const QVector<TIdeologyInfo *> &AIdeologies, TGameStream &AReader)
{
    FIdentificator = AFraction;
    // Used only to label reported problems; all reading goes through AReader.
    const QString fileName = QStringLiteral("Groups\\") + AFraction + QStringLiteral(".ini");

    {
        TGameStreamBlock block(AReader, QStringLiteral(":Main"));
        // positions and positionOf are parallel, so the key word at index p picks the slot:
        // "Enemy" fills zpEnemyEnclave even though that enumerator comes last.
        const char *const positions[] = {"Enemy", "Neutral", "Semi", "Main"};
        const TZonePosition positionOf[] = {zpEnemyEnclave, zpNeutralEnclave, zpSemiEnclave, zpMain};
        struct {
            const char *name;
            TPositionLists *lists;
        } actions[] = {{"AutoSearch", &FDisableAutoSearch},       {"ManualSearch", &FDisableManualSearch},
                       {"Recruting", &FDisableRecruting},         {"Building", &FDisableBuilding},
                       {"AttackingFrom", &FDisableAttackingFrom}, {"ArmyMove", &FDisableArmyMove}};
        // 4 positions times 6 actions give 24 keys; for example
        // "RulesBranchWithDisabledAutoSearchForEnemyEnclave" fills
        // FDisableAutoSearch[zpEnemyEnclave].
        for (int p = 0; p < 4; ++p)
            for (const auto &action : actions) {
                // The qint32 list is copied into the slot's QVector<int> element by element.
                const QVector<qint32> list = AReader.ReadIntArray(
                    QStringLiteral("RulesBranchWithDisabled%1For%2Enclave")
                        .arg(QLatin1String(action.name), QLatin1String(positions[p])));
                (*action.lists)[positionOf[p]] = QVector<int>(list.begin(), list.end());
            }
        FRatingShow = AReader.ReadBool(QStringLiteral("RatingShow"));
        // Any TypeBooty other than "Parts" (case ignored), an empty one included, leaves this
        // false.
        FTypeBootyIsParts =
            AReader.ReadStr(QStringLiteral("TypeBooty")).compare(QLatin1String("Parts"), Qt::CaseInsensitive) == 0;
        FCanGiveDiplomacyMoney = AReader.ReadBool(QStringLiteral("CanGiveDiplomacyMoney"));
        FCanOrderDiplomacyMoney = AReader.ReadBool(QStringLiteral("CanOrderDiplomacyMoney"));
        FImmunityForMutantsRampage = AReader.ReadBool(QStringLiteral("ImmunityForMutantsRampage"));
        FUnitImagesFolder = AReader.ReadStr(QStringLiteral("UnitWayFace"));
        FCommandResourceGrowth = AReader.ReadInt(QStringLiteral("BaseUpCR"));
        // flrCommands takes the command limit; the recruit-level limits fill the slots from
        // flrNovice on, one per TypeRecruitNames entry, with keys like "BaseLimit-" plus that
        // name.
        FLimitResources[flrCommands] = AReader.ReadInt(QStringLiteral("BaseLimit-Comands"));
        for (int i = 0; i < TypeRecruitCount; ++i)
            FLimitResources[size_t(flrNovice + i)] =
                AReader.ReadInt(QStringLiteral("BaseLimit-") + QLatin1String(TypeRecruitNames[size_t(i)]));
        // Names are lower-cased so a lookup in FLocked can ignore case; a repeated name just sets
        // the same key to 0 again.
        for (const QString &locked : AReader.ReadStrArray(QStringLiteral("LockedResources")))
            FLocked.insert(locked.toLower(), 0);
        // Keys count from 1 ("Spy1-Face") while FSpyImage counts from 0.
        for (int k = 1; k <= 4; ++k)
            FSpyImage[size_t(k - 1)] = AReader.ReadStr(QStringLiteral("Spy%1-Face").arg(k));
    }

    // With no AFrom, unset flags of the default entry fall straight to the fixed values: no trade
    // at war, neutral or in alliance, but trade with others allowed.
    if (auto main = TFractionIdeologyInfo::TryLoad(QStringLiteral(":Main"), AReader)) {
        Inherit(main->PlayerTrade.CanTradeIfWar, nullptr, nbFalse);
        Inherit(main->PlayerTrade.CanTradeIfNeutral, nullptr, nbFalse);
        Inherit(main->PlayerTrade.CanTradeIfAlliance, nullptr, nbFalse);
        Inherit(main->CanTradeWithOther, nullptr, nbTrue);
        FIdeologyInfo[nullptr] = std::move(main);
    }
    // Taken after the default entry is stored and before any ideology is read, so every ideology
    // inherits from it; null when ":Main" sets none of the entry keys.
    const TFractionIdeologyInfo *byDefault = GetIdeologyInfo(nullptr);
    // Only an ideology with a non-empty block of its own gets an entry; the getters send the
    // others to the default entry.
    for (TIdeologyInfo *ideology : AIdeologies) {
        if (auto info = TFractionIdeologyInfo::TryLoad(ideology->Identificator(), AReader)) {
            Inherit(info->PlayerTrade.CanTradeIfWar, byDefault ? &byDefault->PlayerTrade.CanTradeIfWar : nullptr,
                    nbFalse);
            Inherit(info->PlayerTrade.CanTradeIfNeutral,
                    byDefault ? &byDefault->PlayerTrade.CanTradeIfNeutral : nullptr, nbFalse);
            Inherit(info->PlayerTrade.CanTradeIfAlliance,
                    byDefault ? &byDefault->PlayerTrade.CanTradeIfAlliance : nullptr, nbFalse);
            Inherit(info->CanTradeWithOther, byDefault ? &byDefault->CanTradeWithOther : nullptr, nbTrue);
            // Stored before the icon check so MiniIcon sees this entry; the report then fires only
            // when both this entry's icon and the default's are empty.
            FIdeologyInfo[ideology] = std::move(info);
            // Only a block the file has can lack its icon; an ideology
            // without one simply uses the faction's own.
            if (MiniIcon(ideology).isEmpty())
                ReportException(76, {QStringLiteral("[%1]IconMap").arg(ideology->Identificator()), fileName},
                                AReader.PlaceOf(ideology->Identificator(), QStringLiteral("IconMap")));
        }
    }
    // No entry at all is reported; with exactly one entry, a report is made whenever the default
    // entry is missing or has no MiniIcon, whichever entry that one is.
    if (FIdeologyInfo.empty())
        ReportException(77, {fileName}, AReader.PlaceOf(QString(), QString()));
    else if (FIdeologyInfo.size() == 1 && (byDefault == nullptr || byDefault->MiniIcon.isEmpty()))
        ReportException(78, {QStringLiteral("[%1]IconMap").arg(QStringLiteral(":Main")), fileName},
                        AReader.PlaceOf(QStringLiteral(":Main"), QStringLiteral("IconMap")));
}

// A missing key gives null and, unlike EnsureIdeologyInfo, adds nothing to the map; nullptr finds
// the default entry.
TFractionIdeologyInfo *TFractionInfo::GetIdeologyInfo(const TIdeologyInfo *AIdeology) const
{
    auto it = FIdeologyInfo.find(AIdeology);
    return it == FIdeologyInfo.end() ? nullptr : it->second.get();
}

// operator[] inserts an empty slot for a new key, which then gets a default-constructed entry; an
// existing entry is returned as it is.
TFractionIdeologyInfo &TFractionInfo::EnsureIdeologyInfo(const TIdeologyInfo *AIdeology)
{
    auto &slot = FIdeologyInfo[AIdeology];
    if (!slot)
        slot = std::make_unique<TFractionIdeologyInfo>();
    return *slot;
}

// Keys come out in the map's pointer order, not in load order.
QVector<const TIdeologyInfo *> TFractionInfo::IdeologyInfoKeys() const
{
    QVector<const TIdeologyInfo *> keys;
    for (const auto &entry : FIdeologyInfo)
        keys.append(entry.first);
    return keys;
}

// Falls back only when the ideology has no entry at all; an existing entry wins even if its fields
// are unset.
const TFractionIdeologyInfo *TFractionInfo::EntryOrDefault(const TIdeologyInfo *AIdeology) const
{
    if (const TFractionIdeologyInfo *entry = GetIdeologyInfo(AIdeology))
        return entry;
    return GetIdeologyInfo(nullptr);
}

// A null AIdeology goes straight to the default entry, and an ideology value that is empty also
// falls through to it. The default's value is returned even when empty; with no default entry the
// result is an empty string.
template <typename Get>
QString TFractionInfo::WithFallback(const TIdeologyInfo *AIdeology, Get AGet) const
{
    if (AIdeology != nullptr)
        if (const TFractionIdeologyInfo *entry = GetIdeologyInfo(AIdeology)) {
            const QString value = AGet(*entry);
            if (!value.isEmpty())
                return value;
        }
    if (const TFractionIdeologyInfo *byDefault = GetIdeologyInfo(nullptr))
        return AGet(*byDefault);
    return QString();
}

// Same fallback on the AI pointer: the ideology's own profile when set, else the default entry's,
// else null.
TFractionAIInfo *TFractionInfo::GetAI(const TIdeologyInfo *AIdeology) const
{
    if (const TFractionIdeologyInfo *entry = GetIdeologyInfo(AIdeology))
        if (entry->AIInfo)
            return entry->AIInfo;
    if (const TFractionIdeologyInfo *byDefault = GetIdeologyInfo(nullptr))
        return byDefault->AIInfo;
    return nullptr;
}

// Only nbTrue allows trade; Load resolves the flags, but an entry made by EnsureIdeologyInfo can
// still hold nbNull, which reads as no trade.
bool TFractionInfo::CanTradeWithOther(const TIdeologyInfo *AIdeology) const
{
    const TFractionIdeologyInfo *entry = EntryOrDefault(AIdeology);
    return entry && entry->CanTradeWithOther == nbTrue;
}

// War and AlwaysWar share one flag, as do Ally and AlwaysAlly; any other status allows trade even
// without an entry, while the listed ones give false without one.
bool TFractionInfo::GetCanTradeByDiplomacy(const TIdeologyInfo *AIdeology, TDiplomacyStatus AStatus) const
{
    const TFractionIdeologyInfo *entry = EntryOrDefault(AIdeology);
    switch (AStatus) {
    case dsWar:
    case dsAlwaysWar:
        return entry && entry->PlayerTrade.CanTradeIfWar == nbTrue;
    case dsNeutral:
        return entry && entry->PlayerTrade.CanTradeIfNeutral == nbTrue;
    case dsAlly:
    case dsAlwaysAlly:
        return entry && entry->PlayerTrade.CanTradeIfAlliance == nbTrue;
    default:
        return true;
    }
}

// Example: drAlliance with AConfirmed true reads [drAlliance][1], the value of
// "DiplomacyVoice-Ans-2-Yes".
QString TFractionInfo::DiplomaticRequestAnswersVoice(const TIdeologyInfo *AIdeology, TDiplomaticRequest ARequest,
                                                     bool AConfirmed) const
{
    return WithFallback(AIdeology, [&](const TFractionIdeologyInfo &AInfo) {
        return AInfo.DiplomaticRequestAnswersVoice[ARequest][AConfirmed ? 1 : 0];
    });
}

QString TFractionInfo::DiplomaticVoice(const TIdeologyInfo *AIdeology, TDiplomaticAction AStatus) const
{
    return WithFallback(AIdeology,
                        [&](const TFractionIdeologyInfo &AInfo) { return AInfo.DiplomaticActionVoices[AStatus]; });
}

// Maps a target status to its proposal voice; a status that cannot be proposed, the "always" ones
// included, throws instead of giving an empty string.
QString TFractionInfo::DiplomaticVoice(const TIdeologyInfo *AIdeology, TDiplomacyStatus AStatus) const
{
    switch (AStatus) {
    case dsWar:
        return DiplomaticVoice(AIdeology, daWar);
    case dsNeutral:
        return DiplomaticVoice(AIdeology, daNeutral);
    case dsAlly:
        return DiplomaticVoice(AIdeology, daAlliance);
    default:
        throw EBaseException(GameDataTexts::NotAProposal());
    }
}

QString TFractionInfo::ReactionToResponseVoice(const TIdeologyInfo *AIdeology, TDiplomacyStatus AStatus,
                                               bool AConfirmed) const
{
    if (AStatus != dsNeutral && AStatus != dsAlly)
        throw EBaseException(GameDataTexts::NotAProposal());
    // Example: dsAlly confirmed gives 2 + 1 = 3, the "Question-Alliance-Yes" voice; dsNeutral
    // refused gives 0.
    const int index = (AStatus == dsAlly ? 2 : 0) + (AConfirmed ? 1 : 0);
    return WithFallback(AIdeology,
                        [&](const TFractionIdeologyInfo &AInfo) { return AInfo.ReactionToResponseVoice[size_t(index)]; });
}

// Only war and neutral count as unilateral here; any other status throws.
QString TFractionInfo::ReactionToUnilateralActionVoice(const TIdeologyInfo *AIdeology, TDiplomacyStatus AStatus) const
{
    if (AStatus != dsWar && AStatus != dsNeutral)
        throw EBaseException(GameDataTexts::NotUnilateral());
    const size_t index = AStatus == dsWar ? 0 : 1;
    return WithFallback(AIdeology,
                        [&](const TFractionIdeologyInfo &AInfo) { return AInfo.ReactionToUnilateralActionVoice[index]; });
}

// AType indexes the array directly, so it must lie between 0 and gerEventFlag.
QString TFractionInfo::GetVictoryImage(const TIdeologyInfo *AIdeology, TGameEndReason AType) const
{
    return WithFallback(AIdeology, [&](const TFractionIdeologyInfo &AInfo) { return AInfo.VictoryImages[AType]; });
}

QString TFractionInfo::GetLoseImage(const TIdeologyInfo *AIdeology, TGameEndReason AType) const
{
    return WithFallback(AIdeology, [&](const TFractionIdeologyInfo &AInfo) { return AInfo.LoseImages[AType]; });
}

QString TFractionInfo::GetTraderImage(const TIdeologyInfo *AIdeology) const
{
    return WithFallback(AIdeology, [&](const TFractionIdeologyInfo &AInfo) { return AInfo.TraderImages; });
}

QString TFractionInfo::MiniIcon(const TIdeologyInfo *AIdeology) const
{
    return WithFallback(AIdeology, [&](const TFractionIdeologyInfo &AInfo) { return AInfo.MiniIcon; });
}

// The text keys count from 1, so int(AIndex) 0 reads "Spy1-Name".
QString TFractionInfo::GetSpyName(TTypeRecruit AIndex) const
{
    return GetLocalizedText(QStringLiteral("[Groups.%1.:main].Spy%2-Name").arg(FIdentificator).arg(int(AIndex) + 1));
}
