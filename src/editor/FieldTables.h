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
// The goods fields the item list shows as its columns, in order; each
// column's caption is its field's title.
const QStringList &GoodsListFields();
template <>
const TBindFieldTable &FieldTableOf<TLocationInfo>();
template <>
const TBindFieldTable &FieldTableOf<TTypeLand>();
template <>
const TBindFieldTable &FieldTableOf<TZoneData>();
template <>
const TBindFieldTable &FieldTableOf<TRecruits>();
