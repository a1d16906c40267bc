#pragma once

#include "editor/BindSource.h"

class TZoneInfo;
class TGoodsInfo;
class TFractionInfo;
class TLocationInfo;
class TTypeLand;
class TZoneData;
class TRecruits;

template <>
const TBindFieldTable &FieldTableOf<TZoneInfo>();
template <>
const TBindFieldTable &FieldTableOf<TGoodsInfo>();
template <>
const TBindFieldTable &FieldTableOf<TFractionInfo>();
template <>
const TBindFieldTable &FieldTableOf<TLocationInfo>();
template <>
const TBindFieldTable &FieldTableOf<TTypeLand>();
template <>
const TBindFieldTable &FieldTableOf<TZoneData>();
template <>
const TBindFieldTable &FieldTableOf<TRecruits>();
