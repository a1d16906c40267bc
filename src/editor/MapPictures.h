#pragma once

#include "editor/MapFiles.h"
#include "editor/MapPicturesEvents.h"
#include "map/view/MapImage.h"
#include "support/ObserversList.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QByteArray>
#include <QString>

#include <memory>
#include <vector>

class TBitMapFileData;
class TMainData;
class TPendingWork;

// What loading a tone map or a terrain picture replaced; TMapPictures::Swap
// puts it back and keeps what it replaced in its place.
struct TReplacedMap {
    std::unique_ptr<TBitMapFileData> Bitmap; // null: the load kept the bitmap
    std::shared_ptr<QImage> ToneMap;
    std::shared_ptr<QImage> RealMap;
    // Which files a save writes (the terrain picture's bytes when it came
    // from the scenario's files, which a later save may overwrite).
    TMapFiles::TState Files;
    QString Extension;
    QSize Size;
    bool WrongSizes = false;
    bool HasTerrain = false;
    bool MapReady = false;
    bool ToneMapShown = false;
    TReplacedMap();
    ~TReplacedMap();
    TReplacedMap(TReplacedMap &&) noexcept;
    TReplacedMap &operator=(TReplacedMap &&) noexcept;
};

// The editor's record of one background object: a picture stamped into the
// shown map as a unique object of the view.
class TBackgroundObjectEditor
{
public:
    // Map pixels: left and top are the object's position, width and height
    // those of its picture.
    QRect Rectangle;
    // The unique object's identifier: the object's number in order of
    // creation since the maps were last released, from "1".
    QString ID;
    // The picture's file name without folder.
    QString Name;
    // Null when the picture could not be loaded.
    QImage Image;
    // The picture at the current zoom, drawn while the object is dragged.
    QImage Scaled;

    // The line of the objects list: "X: %d; Y: %d; %s".
    QString GetTitle() const;
    // Makes Scaled the picture resized to the size given, keeping its alpha;
    // an existing Scaled of that size is kept.
    void GenerateScale(int ANewWidth, int ANewHeight);
};

// The open project's map pictures, owned by the data module and made when
// a window first shows the map; which picture is shown and how the
// pictures stay consistent with the territory bitmap: the terrain picture
// (the real map) when it fits the bitmap, else the tone map generated from
// the bitmap; the background objects stamped into them. No widget code and
// no view state: each window (and the command line's render) shows it
// through a TMapView of its own.
class TMapPictures
{
public:
    explicit TMapPictures(TMainData &AData);
    ~TMapPictures();
    TMapPictures(const TMapPictures &) = delete;
    TMapPictures &operator=(const TMapPictures &) = delete;

    // Before a project loads: nothing may be drawn until its map is there.
    void BeforeProjectLoaded() { FMapReady = false; }
    // Once a loading project's folders are connected (the data module tells
    // it): the terrain picture is decoded on a pool thread beside the rest
    // of the load, and MapLoaded takes it from there.
    void BeginTerrainLoad();
    // After the data module announced a loaded map: releases the pictures of
    // the previous map, gives the view the scenario's territory bitmap,
    // loads the terrain picture ("map\map." + extension) with the graphic
    // loader, generates the tone map when the picture does not fit the
    // bitmap, shows one of them and stamps the background objects.
    // A background object whose picture cannot be loaded keeps its place in
    // the list (without picture) and gives a line in the load-error list; so
    // does a terrain picture that cannot be read, and the map is shown as
    // without one. Runs on the thread that announced the map.
    void MapLoaded();

    // Gives the view the tone map (generated first when there is none) or
    // the real map.
    void ShowToneMap(bool AToneMap);
    bool ShowsToneMap() const { return FToneMap && FImage->Picture() == FToneMap; }

    // Creates the record of a background element: loads its picture first
    // (through the graphic loader; errors propagate and nothing is changed),
    // then appends the record and stamps the picture under a new identifier.
    TBackgroundObjectEditor &CreateBackgroundObject(const QPoint &APosition, const QString &AFileName);

    // The pictures a modder chooses. Each raises before it changes anything,
    // so a picture that cannot be used leaves the pictures and flags as they
    // were; the caller asks the question first when the ...Question
    // function gives one, and goes on only on Yes.

    // Asked before a tone map of ASize replaces the territory bitmap: when a
    // terrain picture of another size is there ("" when nothing is asked).
    QString ToneMapQuestion(const QSize &ASize) const;
    // The territory bitmap and the zones rebuilt from a tone map (one flat
    // colour per territory): the zone count follows its areas, every icon
    // goes to its area's centre, and map.bt is written at the next save. The
    // tone map is shown unless a terrain picture of its size is there.
    // AReplaced, when given, receives what the load replaced (see Swap).
    void LoadToneMap(const QImage &APicture, std::shared_ptr<struct TReplacedMap> *AReplaced = nullptr);
    // The same with the tone map read and its bitmap built already
    // (TMapOperations::ReadToneMap).
    void LoadToneMap(struct TBuiltToneMap &&ABuilt, std::shared_ptr<struct TReplacedMap> *AReplaced = nullptr);
    // Asked before a terrain picture of ASize is accepted: when it does not
    // fit a territory bitmap that has areas ("" when nothing is asked).
    QString TerrainQuestion(const QSize &ASize) const;
    // The terrain picture (the real map), copied into the scenario's map
    // folder at the next save. One of another size discards the territory
    // bitmap: the map has no areas then and map.bt is not written.
    void LoadTerrainPicture(const QImage &APicture, const QString &AFileName,
                            std::shared_ptr<struct TReplacedMap> *AReplaced = nullptr);
    // Exchanges the map's pictures, flags and (when the load replaced it)
    // territory bitmap with AReplaced: undo of a load, and again its redo.
    // The zones are not touched (the undo puts them back itself).
    void Swap(TReplacedMap &AReplaced);
    // Counts the loads and swaps of pictures: a window shows them again
    // when it changed.
    int Generation() const { return FGeneration; }
    // A tone map generated beforehand (on another thread) for ShowToneMap;
    // ignored when there is one already.
    void UseToneMap(QImage AToneMap);
    // A terrain picture is there (the real map is more than a placeholder).
    bool HasRealMap() const { return FRealMap && !FRealMap->isNull(); }

    // The map the windows' views show (TMapView): the territory bitmap and
    // the shown picture with the background objects stamped into it.
    TMapImage &Image() const { return *FImage; }
    const std::shared_ptr<TMapImage> &SharedImage() const { return FImage; }
    TMainData &Data() const { return FData; }
    const std::shared_ptr<QImage> &ToneMap() const { return FToneMap; }
    const std::shared_ptr<QImage> &RealMap() const { return FRealMap; }
    bool WrongSizes() const { return FWrongSizes; }
    // A terrain picture is there and its size is not the territory
    // bitmap's: the save asks first. Without any terrain picture there are
    // no sizes to disagree.
    bool SizesDisagree() const { return FWrongSizes && FHasTerrain; }
    bool MapReady() const { return FMapReady; }
    const std::vector<std::unique_ptr<TBackgroundObjectEditor>> &BackgroundObjects() const
    {
        return FBackgroundObjects;
    }
    // The object being dragged (drawn on its own), or none.
    TBackgroundObjectEditor *ActiveBackgroundObject() const { return FActiveBackgroundObject; }
    void SetActiveBackgroundObject(TBackgroundObjectEditor *AObject) { FActiveBackgroundObject = AObject; }

    // Told by the loads and swaps here and by TBackgroundObjectEdits.
    TMapPicturesEvents Events;

private:
    // Adds, deletes, moves and re-images the entries, keeping them in step
    // with the map's elements and the view.
    friend class TBackgroundObjectEdits;

    // The picture becomes the real map: the bitmap the view shows when that
    // is not the tone map, else the kept or a new real map.
    void MakeRealMap(const QImage &APicture);
    void StampBackgroundObject(const TBackgroundObjectEditor &AObject);

    // The terrain picture BeginTerrainLoad is decoding, or none.
    struct TPendingTerrain {
        QString Path;
        QImage Picture;
        std::unique_ptr<TPendingWork> Work;
    };
    // Waits for the pending terrain picture and hands it over (none when
    // there is none for APath); raises what decoding it raised.
    QImage TakeTerrain(const QString &APath);

    TMainData &FData;
    std::unique_ptr<TPendingTerrain> FPendingTerrain;
    TSubscription FProjectConnected;
    std::shared_ptr<TMapImage> FImage;
    std::shared_ptr<QImage> FToneMap;
    std::shared_ptr<QImage> FRealMap;
    bool FWrongSizes = false;
    // The scenario has a terrain picture (loaded or chosen), of any size.
    bool FHasTerrain = false;
    bool FMapReady = false;
    int FGeneration = 0;
    // What a load replaces, before it changes anything. ATerrainGoes: the
    // terrain picture is replaced too, so the bytes of its file are kept
    // (a later save may overwrite that file).
    std::shared_ptr<TReplacedMap> Keep(bool ATerrainGoes) const;
    void Unstamp();
    std::vector<std::unique_ptr<TBackgroundObjectEditor>> FBackgroundObjects;
    int FObjectId = 0;
    TBackgroundObjectEditor *FActiveBackgroundObject = nullptr;
};
