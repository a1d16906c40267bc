/*
 * Tracks whether the territory bitmap and terrain picture still match the scenario's folder, using
 * ids drawn from one counter. Each change takes a new id, and a save copies the current ids into
 * the disk ids. ToSave gathers only what differs, WriteTerrain and WriteBitmap put it in the
 * folder, and Saved records it as on disk. State and Restore let an undo put back the ids and any
 * pending terrain.
 */
#include "editor/MapFiles.h"

#include "editor/MainData.h"
#include "editor/MapOperations.h"
#include "vfs/FileManager.h"

#include <QFileInfo>

namespace {

const QString BitmapFile = QStringLiteral(":active:\\map\\map.bt");

} // namespace

void TMapFiles::Loaded()
{
    // Both get fresh ids equal to their disk ids, so nothing counts as edited: with FNextId at 4,
    // the bitmap gets 5 and the terrain 6.
    FBitmapId = FDiskBitmapId = ++FNextId;
    FTerrainId = FDiskTerrainId = ++FNextId;
    FTerrainFile.clear();
    FTerrainBytes.clear();
}

void TMapFiles::TerrainChosen(const QString &AFileName)
{
    FTerrainFile = AFileName;
    FTerrainBytes.clear();
    // A new id makes TerrainEdited true until a save; any bytes held from an earlier swap no
    // longer apply.
    FTerrainId = ++FNextId;
}

TMapFiles::TState TMapFiles::State(bool AKeepDiskTerrain) const
{
    TState state{FTerrainFile, FTerrainBytes, FBitmapId, FTerrainId};
    // The folder's bytes are read only when the terrain is unedited and nothing is pending, since
    // only then is the folder's file the current picture.
    if (AKeepDiskTerrain && FTerrainFile.isEmpty() && FTerrainBytes.isEmpty() && !TerrainEdited() &&
        FData.Scenario() != nullptr)
        if (TFileManager *files = FileManager())
            files->ReadFileContents(QStringLiteral(":active:\\map\\map.") + FData.Scenario()->Map().Extension(),
                                    state.TerrainBytes);
    return state;
}

void TMapFiles::Restore(const TState &AState)
{
    FTerrainFile = AState.TerrainFile;
    FTerrainBytes = AState.TerrainBytes;
    FBitmapId = AState.BitmapId;
    FTerrainId = AState.TerrainId;
}

TMapFilesToSave TMapFiles::ToSave(bool ACodeBitmap) const
{
    TMapFilesToSave result;
    if (ACodeBitmap && BitmapEdited())
        result.Bitmap = TMapOperations::BitMapBytes(FData);
    if (!TerrainEdited())
        return result;
    if (!FTerrainFile.isEmpty()) {
        result.TerrainExtension = QFileInfo(FTerrainFile).suffix();
        // A chosen file is read whole from its disk path and keeps its own suffix as the
        // extension.
        RequireFileManager().ReadFileContents(FTerrainFile, result.Terrain);
    } else if (!FTerrainBytes.isEmpty()) {
        // An undone picture: the file it was read from, as it was.
        result.TerrainExtension = FData.Scenario()->Map().Extension();
        result.Terrain = FTerrainBytes;
    }
    return result;
}

void TMapFiles::WriteTerrain(const TMapFilesToSave &AFiles)
{
    if (AFiles.Terrain.isEmpty())
        return;
    RequireFileManager().ReplaceFileContents(QStringLiteral(":active:\\map\\map.") + AFiles.TerrainExtension,
                                             AFiles.Terrain);
    // Only a copied picture may be named by the map's settings.
    FData.Scenario()->Map().SetExtension(AFiles.TerrainExtension);
}

void TMapFiles::WriteBitmap(const QByteArray &ABytes)
{
    if (!ABytes.isEmpty())
        RequireFileManager().ReplaceFileContents(BitmapFile, ABytes);
}

void TMapFiles::Saved(const TMapFilesToSave &AFiles)
{
    FDiskBitmapId = FBitmapId;
    if (!TerrainEdited())
        return;
    // Once the picture has been written, neither the pending path nor the held bytes are needed.
    if (!AFiles.Terrain.isEmpty()) {
        FTerrainFile.clear();
        FTerrainBytes.clear();
    }
    FDiskTerrainId = FTerrainId;
}

void TMapFiles::MarkRecovered(bool ABitmap, const QByteArray &ATerrain)
{
    // No load gives out 0: the bitmap and picture differ from the disk's.
    if (ABitmap)
        FDiskBitmapId = 0;
    if (!ATerrain.isEmpty()) {
        FTerrainFile.clear();
        FTerrainBytes = ATerrain;
        FDiskTerrainId = 0;
    }
}
