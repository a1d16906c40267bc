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
// The goods fields the command line's "goods" listing writes, in table
// order: all but the picture's file name, which the listing has never
// carried (scripts read its keys as they are).
QVector<const TBindFieldTable::TField *> GoodsListingFields();
// A field's key in JSON output: its name with the leading capitals lower-cased
// ("SortOrder" -> "sortOrder", "PVP" -> "pvp").
QString JsonKeyOf(const QString &AFieldName);
template <>
const TBindFieldTable &FieldTableOf<TLocationInfo>();
template <>
const TBindFieldTable &FieldTableOf<TTypeLand>();
template <>
const TBindFieldTable &FieldTableOf<TZoneData>();
template <>
const TBindFieldTable &FieldTableOf<TRecruits>();
