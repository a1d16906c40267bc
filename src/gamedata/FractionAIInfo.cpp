#include "gamedata/FractionAIInfo.h"

TFractionAIInfo::TFractionAIInfo(const QString &AName, TGameStream *)
    : FAIName(AName)
{
}
