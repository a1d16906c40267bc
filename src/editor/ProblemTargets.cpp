/*
 * Decides where going to a problem leads: to a zone when one is named and within the scenario's
 * range, else to a goods item the scenario knows, else to the problem's file. The reporter's own
 * Zone and Item fields take precedence. Otherwise they are read from the place's section, key or
 * file name with regular expressions. Without a scenario only the file can be chosen.
 */
#include "editor/ProblemTargets.h"

#include "config/ProblemReports.h"
#include "gamedata/ScenarioInfo.h"

#include <QRegularExpression>

namespace {

int ZoneOf(const TProblemPlace &APlace)
{
    // "[Zona-12]" of the links, "[Zona12]" of the zone state; keys "Zona12",
    // "Zona12-X", "Zona12-Novice" of the map files, "[Territories.Name].Zona12"
    // of the texts.
    static const QRegularExpression section(QStringLiteral("^Zona-?(\\d+)$"),
                                            QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression key(QStringLiteral("(?:^|\\.)Zona(\\d+)(?:-|$)"),
                                        QRegularExpression::CaseInsensitiveOption);
    // The section is tried before the key. The key needs "Zona" at its start or after a '.', and
    // '-' or the end after the digits, so "Zona12Name" gives nothing.
    QRegularExpressionMatch match = section.match(APlace.Section);
    if (!match.hasMatch())
        match = key.match(APlace.Key);
    // No match gives 0, which the caller treats as no zone.
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

QString ItemOf(const TProblemPlace &APlace)
{
    // The goods file "goods\Sword.ini" or "goods/Sword.ini" gives "Sword", in any letter case. A
    // text key "[Goods.Sword].Name" also gives "Sword". A problem in TraderGoods.ini names its
    // item by its section.
    static const QRegularExpression file(QStringLiteral("(?:^|[\\\\/])goods[\\\\/]([^\\\\/]+)\\.ini$"),
                                         QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression text(QStringLiteral("^\\[Goods\\.(.+)\\]\\."),
                                         QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression trade(QStringLiteral("(?:^|[\\\\/])TraderGoods\\.ini$"),
                                          QRegularExpression::CaseInsensitiveOption);
    if (const QRegularExpressionMatch match = file.match(APlace.File); match.hasMatch())
        return match.captured(1);
    if (const QRegularExpressionMatch match = text.match(APlace.Key); match.hasMatch())
        return match.captured(1);
    if (trade.match(APlace.File).hasMatch())
        return APlace.Section;
    return QString();
}

} // namespace

TProblemTarget ProblemTarget(const TProblem &AProblem, const TScenarioInfo *AScenario)
{
    TProblemTarget target;
    target.File = AProblem.Place.File;
    // A place without a disk path gets one from its virtual file, as that file resolves at this
    // call.
    target.Path = AProblem.Place.Path.isEmpty() ? LayerPathOf(AProblem.Place.File) : AProblem.Place.Path;
    if (AScenario) {
        const int zones = int(AScenario->GetZonesList().size());
        const int zone = AProblem.Zone > 0 ? AProblem.Zone : ZoneOf(AProblem.Place);
        // Zones run from 1 to the list's size. A number outside that range, such as 15 in a
        // scenario of 12 zones, falls through to the item and file tests.
        if (zone >= 1 && zone <= zones) {
            target.Kind = TProblemTarget::tkZone;
            target.Zone = zone;
            return target;
        }
        const QString item = AProblem.Item.isEmpty() ? ItemOf(AProblem.Place) : AProblem.Item;
        // An item name the scenario has no goods for gives no item target. The stored identifier
        // is the goods record's own, not the text that was found.
        if (const TGoodsInfo *goods = item.isEmpty() ? nullptr : AScenario->FindGoods(item)) {
            target.Kind = TProblemTarget::tkItem;
            target.Item = goods->FIdentificator;
            return target;
        }
    }
    // With neither a path nor a file the kind stays tkNone: there is nothing to go to.
    if (!target.Path.isEmpty() || !target.File.isEmpty())
        target.Kind = TProblemTarget::tkFile;
    return target;
}
