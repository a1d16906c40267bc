/*
 * Loads, saves, describes and orders goods items. The reading constructor and Save share
 * ProcessValues, so Cost is handled for every item, Level, PVP and PVM only for the ammunition
 * group, and Range and Consum or AntiRad and Mass only for a weapon or armour category. Titles and
 * descriptions are fetched by key from the localized texts, not stored on the item. Compare gives
 * a total order whose last key is a creation number taken from a shared atomic counter.
 */
#include "gamedata/GoodsInfo.h"

#include "gamedata/Texts.h"
#include "config/IniResource.h"

#include <atomic>

namespace {

// Shared by all threads; each TGoodsInfo takes the next value, so creation numbers are distinct
// and rising.
std::atomic<quint64> GCreationCounter {0};

const char *const GroupTexts[] = {"", "System", "Resource", "Ammunition", "Other"};

} // namespace

QString GoodsGroupText(TGoodsGroup AGroup)
{
    return QString::fromLatin1(GroupTexts[AGroup]);
}

TGoodsGroup GoodsGroupOf(const QString &AText)
{
    // Starts at gtSystem, so an empty text matches no entry and falls through to gtUnknown.
    for (int g = gtSystem; g <= gtOther; ++g)
        if (AText.compare(QLatin1String(GroupTexts[g]), Qt::CaseInsensitive) == 0)
            return TGoodsGroup(g);
    return gtUnknown;
}

int CompareTextAscii(const QString &ALeft, const QString &ARight)
{
    const qsizetype n = qMin(ALeft.size(), ARight.size());
    for (qsizetype i = 0; i < n; ++i) {
        char16_t a = ALeft[i].unicode();
        char16_t b = ARight[i].unicode();
        // Only A to Z are folded, by adding 32; other letters compare by their raw UTF-16 code, so
        // "Ä" and "ä" differ.
        if (a >= 'A' && a <= 'Z')
            a = char16_t(a + 32);
        if (b >= 'A' && b <= 'Z')
            b = char16_t(b + 32);
        if (a != b)
            return a < b ? -1 : 1;
    }
    // When one text is a prefix of the other, the shorter sorts first: "Gun" before "Gunner".
    return ALeft.size() == ARight.size() ? 0 : (ALeft.size() < ARight.size() ? -1 : 1);
}

TGoodsInfo::TGoodsInfo()
    : FCreationNumber(GCreationCounter.fetch_add(1))
{
}

TGoodsInfo::TGoodsInfo(const QString &AName, int AIndex, TGameStream *AReader)
    : TGoodsInfo()
{
    FIdentificator = AName;
    FIndex = AIndex;
    if (AReader == nullptr)
        return;
    TGameStream &r = *AReader;
    r.BeginBlock(QStringLiteral("main"));
    r.ProcessValue(QStringLiteral("Img"), FImageSource, true);
    r.ProcessValue(QStringLiteral("Category"), FCategory, true);
    // SortOrder defaults to 0; an unrecognised Type becomes gtUnknown through GoodsGroupOf.
    FSortOrder = r.ReadInt(QStringLiteral("SortOrder"), 0);
    FGroup = GoodsGroupOf(r.ReadStr(QStringLiteral("Type")));
    // Must come after Category and Type are read, since both decide which keys ProcessValues
    // reads.
    ProcessValues(r, true);
    r.EndBlock();
}

void TGoodsInfo::ProcessValues(TGameStream &AStream, bool ADoRead)
{
    AStream.ProcessValue(QStringLiteral("Cost"), FCost, ADoRead);
    if (FGroup != gtAmmunition)
        return;
    AStream.ProcessValue(QStringLiteral("Level"), FLevel, ADoRead);
    AStream.ProcessValue(QStringLiteral("PVP"), FPVX.PVP, ADoRead);
    AStream.ProcessValue(QStringLiteral("PVM"), FPVX.PVM, ADoRead);
    if (IsWeapon()) {
        AStream.ProcessValue(QStringLiteral("Range"), FRange, ADoRead);
        AStream.ProcessValue(QStringLiteral("Consum"), FConsum, ADoRead);
    } else if (IsArmor()) {
        AStream.ProcessValue(QStringLiteral("AntiRad"), FAntiRad, ADoRead);
        AStream.ProcessValue(QStringLiteral("Mass"), FMass, ADoRead);
    }
}

bool TGoodsInfo::IsWeapon() const
{
    return FCategory.compare(QLatin1String("Weapon"), Qt::CaseInsensitive) == 0;
}

bool TGoodsInfo::IsArmor() const
{
    return FCategory.compare(QLatin1String("Armor"), Qt::CaseInsensitive) == 0;
}

QString TGoodsInfo::FullDescription() const
{
    if (FGroup != gtAmmunition)
        return Description();
    QString stats;
    if (IsWeapon())
        stats = FormatText(GetLocalizedText(QStringLiteral("[Common_Strings].WeaponDescriptionShort")),
                           {FPVX.PVP, FPVX.PVM, FRange, FConsum});
    else if (IsArmor())
        stats = FormatText(GetLocalizedText(QStringLiteral("[Common_Strings].UniformDescriptionShort")),
                           {FPVX.PVP, FPVX.PVM, FAntiRad, FMass});
    else
        return QString(); // neither weapon nor armour: no statistics, no text
    const QString description = Description();
    // Joined by a carriage return; when either part is empty the other is returned alone, with no
    // separator.
    if (description.isEmpty())
        return stats;
    if (stats.isEmpty())
        return description;
    return description + QLatin1Char('\r') + stats;
}

int TGoodsInfo::Compare(const TGoodsInfo *ALeft, const TGoodsInfo *ARight)
{
    if (ALeft == ARight)
        return 0;
    // Keys in turn: group ascending, category descending, sort order ascending, title ascending,
    // then creation order.
    if (ALeft->FGroup != ARight->FGroup)
        return ALeft->FGroup < ARight->FGroup ? -1 : 1;
    if (int c = CompareTextAscii(ALeft->FCategory, ARight->FCategory))
        return -c; // categories descending
    if (ALeft->FSortOrder != ARight->FSortOrder)
        return ALeft->FSortOrder < ARight->FSortOrder ? -1 : 1;
    if (int c = CompareTextAscii(ALeft->Title(), ARight->Title()))
        return c;
    // Distinct objects never compare equal because their creation numbers differ; only the same
    // pointer gives 0.
    return ALeft->FCreationNumber < ARight->FCreationNumber ? -1 : 1;
}

QString TGoodsInfo::Title() const
{
    return GetLocalizedText(QStringLiteral("[Goods.%1].Name").arg(FIdentificator));
}

void TGoodsInfo::SetTitle(const QString &AValue)
{
    SetLocalizedText(QStringLiteral("[Goods.%1].Name").arg(FIdentificator), AValue);
}

QString TGoodsInfo::Description() const
{
    return GetLocalizedText(QStringLiteral("[Goods.%1].Desc").arg(FIdentificator));
}

void TGoodsInfo::SetDescription(const QString &AValue)
{
    SetLocalizedText(QStringLiteral("[Goods.%1].Desc").arg(FIdentificator), AValue);
}

void TGoodsInfo::Save(TIniResource &AWriter)
{
    AWriter.BeginBlock(QStringLiteral("main"));
    AWriter.ProcessValue(QStringLiteral("Img"), FImageSource, false);
    AWriter.ProcessValue(QStringLiteral("Category"), FCategory, false);
    // Passes 0, the same default the reading constructor uses for SortOrder.
    AWriter.WriteValueDef(QStringLiteral("SortOrder"), qint64(FSortOrder), qint64(0));
    AWriter.WriteValue(QStringLiteral("Type"), GoodsGroupText(FGroup));
    ProcessValues(AWriter, false);
    AWriter.EndBlock();
}

TGoodsInfo *EmptyGoods()
{
    static std::atomic<TGoodsInfo *> instance {nullptr};
    TGoodsInfo *current = instance.load();
    if (current)
        return current;
    auto *created = new TGoodsInfo();
    TGoodsInfo *expected = nullptr;
    // When two threads create the first instance at once, only the one whose exchange succeeds
    // publishes its object; the other deletes its own and returns the winner's, which the failed
    // exchange left in expected.
    if (instance.compare_exchange_strong(expected, created))
        return created; // kept until exit
    delete created;
    return expected;
}
