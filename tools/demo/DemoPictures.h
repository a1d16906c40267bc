#pragma once

#include <QImage>

// Small pictures drawn from shapes (no text: no fonts are needed), so the
// demo carries nothing taken from elsewhere.
namespace DemoPictures {

enum TGoodsShape { gsCoin, gsStar, gsBox, gsCross, gsCan, gsArtifact, gsGear, gsGun, gsSuit, gsTool };

QImage GoodsIcon(TGoodsShape AShape, int AHue);
// A head and shoulders; AVariant changes the hair and the collar.
QImage Portrait(int AHue, int AVariant);
QImage FactionLogo(int AHue, int ASymbol);
QImage MapIcon(int AHue, int ASymbol);
// The map editor's zone marker: 30 x 30, a neutral flag on a round base.
QImage ZoneMarker();
QImage BuildingLogo(int AHue, int AVariant, bool AActive);
// A round badge with ALevel notches.
QImage Badge(int AHue, int ALevel, bool AActive, bool ASelected);
// A soldier; ALevel (1 to 4) adds stripes.
QImage Unit(int AHue, int ALevel);
// A small landscape: sky, ground and silhouettes picked by AKind.
enum TSceneKind {
    skVillage,
    skFactory,
    skForest,
    skSwamp,
    skHills,
    skLab,
    skCamp,
    skRuins,
    skBridge,
    skDepot,
    skEvent,
    skVictory,
    skLose
};
QImage Scene(int AWidth, int AHeight, TSceneKind AKind, quint32 ASeed);
// Pictures drawn over the map, with transparency.
enum TObjectKind { okTower, okWreck, okAnomaly, okCrater };
QImage MapObject(TObjectKind AKind);
QImage ScenarioLogo(bool AActive);

} // namespace DemoPictures
