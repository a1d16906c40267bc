#pragma once

#include <QByteArray>
#include <QString>

class TMainData;

// The map's files a save writes besides the project's: each empty when the
// save leaves it as it is.
struct TMapFilesToSave {
    // map.bt, as written.
    QByteArray Bitmap;
    // The terrain picture's bytes and the extension its file ("map\map." +
    // extension) and the map's settings then have.
    QByteArray Terrain;
    QString TerrainExtension;
};

// Which territory bitmap and terrain picture the open scenario has and
// which of them its folder holds: a save writes what differs. Kept by the
// data module whether or not a window shows the map, so that every save
// (the window's, the command line's, save-as and the recovery's) writes the
// same files.
class TMapFiles
{
public:
    explicit TMapFiles(TMainData &AData) : FData(AData) {}

    // What an undo of a map change puts back.
    struct TState {
        // Disk path of a terrain picture not yet copied into the scenario.
        QString TerrainFile;
        // The terrain picture's bytes, when a swap made it the one to save
        // and the scenario's file may have been overwritten since.
        QByteArray TerrainBytes;
        int BitmapId = 0;
        int TerrainId = 0;
    };

    // The map was read from the scenario's files (a load, a shared map).
    void Loaded();
    // The territory bitmap is no longer the one on disk (rebuilt from a tone
    // map, or discarded by a terrain picture of another size).
    void BitmapReplaced() { FBitmapId = ++FNextId; }
    // A terrain picture chosen from the disk path AFileName.
    void TerrainChosen(const QString &AFileName);
    // A chosen terrain picture that is not to be copied after all.
    void ForgetChosenTerrain() { FTerrainFile.clear(); }
    // The state now; with AKeepDiskTerrain the bytes of the picture the
    // scenario's folder holds are read, as a later save may overwrite them.
    TState State(bool AKeepDiskTerrain) const;
    void Restore(const TState &AState);

    // The bitmap is not the one on disk and is written at the next save,
    // also without areas: an older map.bt of the scenario or of a layer
    // below must not come back at the next load.
    bool BitmapEdited() const { return FBitmapId != FDiskBitmapId; }
    bool TerrainEdited() const { return FTerrainId != FDiskTerrainId; }
    const QString &TerrainFile() const { return FTerrainFile; }
    // Which terrain picture is the scenario's now (as TState::TerrainId).
    int TerrainId() const { return FTerrainId; }

    // What a save writes, nothing changed; map.bt left out (for the caller
    // to code beside other work) unless ACodeBitmap.
    TMapFilesToSave ToSave(bool ACodeBitmap = true) const;
    // The terrain picture copied into the scenario's map folder (the map's
    // settings then name its extension); map.bt is written by WriteBitmap.
    void WriteTerrain(const TMapFilesToSave &AFiles);
    void WriteBitmap(const QByteArray &ABytes);
    // After a save wrote AFiles: they are the ones on disk now.
    void Saved(const TMapFilesToSave &AFiles);
    // The map was opened with files a recovery held over the scenario's own
    // (map.bt when ABitmap, the terrain picture's bytes when ATerrain is not
    // empty): the next save writes them.
    void MarkRecovered(bool ABitmap, const QByteArray &ATerrain);

private:
    TMainData &FData;
    int FBitmapId = 0;
    int FDiskBitmapId = 0;
    int FTerrainId = 0;
    int FDiskTerrainId = 0;
    int FNextId = 0;
    QString FTerrainFile;
    QByteArray FTerrainBytes;
};
