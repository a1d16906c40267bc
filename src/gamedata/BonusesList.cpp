/*
 * Reads and writes a bonuses list as named integer keys. The VisitBonuses template names each key
 * and the member it belongs to, in the same order for both directions. TReader fills each member
 * from the game stream, with 0 as the default. The local TWriter writes each member through
 * WriteValueDef, also with 0 as the default. A key added to VisitBonuses is therefore loaded and
 * saved at once.
 */
#include "gamedata/BonusesList.h"

#include "config/IniResource.h"

namespace {

// One routine visits the keys in file order for both reading and writing.
template <typename List, typename Visit>
void VisitBonuses(List &ABonuses, Visit AVisit)
{
    AVisit("LimitComands", ABonuses.CommandsLimit);
    // Each recruit type gives two keys, "LimitRecruit-" and "Recruit-" followed by its name, both
    // for element i of their TRecruits.
    for (int i = 0; i < TypeRecruitCount; ++i) {
        const QString name = QString::fromLatin1(TypeRecruitNames[size_t(i)]);
        AVisit(QStringLiteral("LimitRecruit-") + name, ABonuses.RecruitsLimit, i);
        AVisit(QStringLiteral("Recruit-") + name, ABonuses.Recruits, i);
    }
    AVisit("BonusForSpy", ABonuses.SpyBonus);
    AVisit("BonusSearchArts", ABonuses.SearchArtsBonus);
    AVisit("BonusForEnemySpy", ABonuses.EnemySpyBonus);
    AVisit("BonusDamagePVPForAtackers", ABonuses.BonusForAtackers.PVP);
    AVisit("BonusDamagePVMForAtackers", ABonuses.BonusForAtackers.PVM);
    AVisit("BonusRangeForAtackers", ABonuses.BonusForAtackers.Range);
    AVisit("Comands", ABonuses.Commands);
    AVisit("BonusDamagePVPForDefenders", ABonuses.BonusForDefenders.PVP);
    AVisit("BonusDamagePVMForDefenders", ABonuses.BonusForDefenders.PVM);
    AVisit("BonusRangeForDefenders", ABonuses.BonusForDefenders.Range);
    AVisit("BootyCash", ABonuses.BootyCash);
    AVisit("BootyParts", ABonuses.BootyParts);
    AVisit("BonusForCostCPSpy", ABonuses.BonusForCostCPSpy);
    AVisit("BonusForCostCPAdvisor", ABonuses.BonusForCostCPAdvisor);
    AVisit("BonusForCostCPMainBase", ABonuses.BonusForCostCPMainBase);
    AVisit("BonusPercentLostResources", ABonuses.BonusPercentLostResources);
}

struct TReader {
    TGameStream &s;
    void operator()(const QString &AKey, qint32 &AValue) { AValue = s.ReadInt(AKey, 0); }
    // Literal keys are turned into QString as Latin-1, so every key reaches one overload.
    void operator()(const char *AKey, qint32 &AValue) { (*this)(QString::fromLatin1(AKey), AValue); }
    void operator()(const QString &AKey, TRecruits &ARecruits, int AIndex)
    {
        // Only element AIndex is set, so the calls for the other recruit types fill the other
        // elements.
        ARecruits.SetValues(AIndex, s.ReadInt(AKey, 0));
    }
};

} // namespace

void TBonusesList::Load(TGameStream &AReader)
{
    VisitBonuses(*this, TReader {AReader});
}

void TBonusesList::Save(TIniResource &AWriter) const
{
    struct TWriter {
        TIniResource &s;
        void Put(const QString &AKey, qint32 AValue)
        {
            // The value is widened to 64 bits to match the writer's call, and its default is 0,
            // the same default the reader uses.
            s.WriteValueDef(AKey, qint64(AValue), qint64(0));
        }
        void operator()(const QString &AKey, const qint32 &AValue) { Put(AKey, AValue); }
        void operator()(const char *AKey, const qint32 &AValue) { Put(QString::fromLatin1(AKey), AValue); }
        void operator()(const QString &AKey, const TRecruits &ARecruits, int AIndex)
        {
            Put(AKey, ARecruits.GetValues(AIndex));
        }
    };
    VisitBonuses(*this, TWriter {AWriter});
}
