#pragma once

#include "editor/BackgroundObjectEdits.h"
#include "editor/EditHistory.h"
#include "editor/MapOperations.h"
#include "editor/ZonesSnapshot.h"

#include <QImage>
#include <QPoint>
#include <QString>
#include <QVector>

#include <memory>
#include <optional>

class TMapPictures;
struct TReplacedMap;

// The edits of the map a scenario uses, of its pictures and of its
// background objects, as commands for TEditHistory::Push. Those on the
// pictures refer to them: whoever owns the pictures empties the history
// before they go.

// Makes the scenario use the shared map AChoice (TZoneEdits::LocalMap: its
// own; see TZoneEdits::ChooseSharedMap); undo chooses the map before and
// puts back every zone's values and the background objects (the new map
// may have had fewer zones).
class TChooseSharedMapCommand : public TEditCommand
{
public:
    TChooseSharedMapCommand(TMainData &AData, const QString &AChoice);
    bool Changes() const override;

protected:
    void Redo() override;
    void Undo() override;

private:
    // What the map and its zones were: a map chosen again is read from its
    // files, which do not hold the edits not saved yet.
    struct TState {
        QString Map;
        std::optional<TZonesSnapshot> Zones;
        QVector<TBackgroundMapElement> Objects;
    };
    TState State() const;
    void Choose(const TState &AState);
    QString FChoice;
    TState FBefore, FAfter;
};

// A load that replaces the map's pictures (and perhaps its territory
// bitmap); undo puts back the pictures, the territory bitmap and every
// zone's values (TMapPictures::Swap).
class TReplaceMapCommand : public TEditCommand
{
public:
    ~TReplaceMapCommand() override;

protected:
    TReplaceMapCommand(TMapPictures &APictures, const QString &AText);
    void Redo() override;
    void Undo() override;
    // The load, the first time, keeping what it replaced in AReplaced.
    virtual void Load(std::shared_ptr<TReplacedMap> *AReplaced) = 0;
    TMapPictures &Pictures() const { return FPictures; }

private:
    void Swap(const TZonesSnapshot &AZones);
    TMapPictures &FPictures;
    std::shared_ptr<TReplacedMap> FReplaced;
    std::optional<TZonesSnapshot> FBefore, FAfter;
};

// A tone map read and made into a territory bitmap (on any thread, by
// TMapOperations::ReadToneMap) becomes the map's (see
// TMapPictures::LoadToneMap).
class TLoadToneMapCommand : public TReplaceMapCommand
{
public:
    TLoadToneMapCommand(TMapPictures &APictures, TBuiltToneMap &&ABuilt);

protected:
    void Load(std::shared_ptr<TReplacedMap> *AReplaced) override;

private:
    TBuiltToneMap FBuilt;
};

// The terrain picture APicture, read from AFileName (see
// TMapPictures::LoadTerrainPicture). A picture drawn on black already
// (TMapOperations::Flattened, on any thread) is not copied again.
class TLoadTerrainPictureCommand : public TReplaceMapCommand
{
public:
    TLoadTerrainPictureCommand(TMapPictures &APictures, const QImage &APicture, const QString &AFileName);

protected:
    void Load(std::shared_ptr<TReplacedMap> *AReplaced) override;

private:
    QImage FPicture;
    QString FFileName;
};

// A background object with the picture AFileName at APosition (see
// TBackgroundObjectEdits::Add: a picture that cannot be loaded raises).
class TAddBackgroundObjectCommand : public TEditCommand
{
public:
    TAddBackgroundObjectCommand(TMapPictures &APictures, const QPoint &APosition, const QString &AFileName);
    // The new object's index once pushed.
    int Index() const { return FIndex; }

protected:
    void Redo() override;
    void Undo() override;

private:
    TMapPictures &FPictures;
    QPoint FPosition;
    QString FFileName;
    int FIndex = -1;
    TBackgroundObjectEdits::TSaved FSaved;
};

// Deletes background object AIndex; undo puts it back at its place.
class TDeleteBackgroundObjectCommand : public TEditCommand
{
public:
    TDeleteBackgroundObjectCommand(TMapPictures &APictures, int AIndex);
    bool Changes() const override;

protected:
    void Redo() override;
    void Undo() override;

private:
    TMapPictures &FPictures;
    int FIndex;
    TBackgroundObjectEdits::TSaved FSaved;
};

// Gives background object AIndex the picture AFileName (see
// TBackgroundObjectEdits::SetPicture); its own file name again is no step.
class TSetBackgroundObjectPictureCommand : public TEditCommand
{
public:
    TSetBackgroundObjectPictureCommand(TMapPictures &APictures, int AIndex, const QString &AFileName);
    bool Changes() const override;

protected:
    void Redo() override;
    void Undo() override;

private:
    TMapPictures &FPictures;
    int FIndex;
    QString FFileName;
    std::optional<TBackgroundObjectEdits::TSaved> FBefore, FAfter;
};

// Puts background object AIndex at ATo (map pixels); undo at AFrom. A step
// also where the position stays (a press on an object without a move).
class TMoveBackgroundObjectCommand : public TEditCommand
{
public:
    TMoveBackgroundObjectCommand(TMapPictures &APictures, int AIndex, const QPoint &AFrom, const QPoint &ATo);
    // Ends the drag of the object being dragged (see
    // TBackgroundObjectEdits::BeginDrag), which started at AFrom: the step
    // that puts it where it was dragged, null when none was dragged.
    static TMoveBackgroundObjectCommand *EndDrag(TMapPictures &APictures, const QPoint &AFrom);
    int Index() const { return FIndex; }

protected:
    void Redo() override;
    void Undo() override;

private:
    TMapPictures &FPictures;
    int FIndex;
    QPoint FFrom, FTo;
};
