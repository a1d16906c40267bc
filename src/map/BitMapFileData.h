#pragma once

#include "map/MapBuffer.h"

#include <QPoint>
#include <QString>
#include <QtGlobal>

#include <functional>

class QIODevice;

enum TDirection { dRight, dBottom, dLeft, dUp };
// Called for every position the outline tracer reports; false stops the trace.
using TPathAreaCallback = std::function<bool(qint32 X, qint32 Y, TDirection Direction)>;
enum TAreaSizeType { astInner, astOuter, astOuterWithUnbound };

// The territory bitmap ("map.bt"): one area number per pixel, 0 for no zone,
// and one centre point per area. Areas are numbered from 1.
class TBitMapFileData
{
public:
    TBitMapFileData() = default;
    virtual ~TBitMapFileData() = default;
    TBitMapFileData(const TBitMapFileData &) = delete;
    TBitMapFileData &operator=(const TBitMapFileData &) = delete;
    // Moving hands the pixels over without copying them and leaves the
    // source empty.
    TBitMapFileData(TBitMapFileData &&AOther) noexcept;
    TBitMapFileData &operator=(TBitMapFileData &&AOther) noexcept;

    // Reads a version 1 or 2 file. On an error the object is left empty
    // (no pixels, no areas), except that a version 1 file whose areas cannot
    // all be given a centre keeps its pixels and the centres computed so far.
    // Errors name AFileName (the name the user knows, when given) and say
    // what was expected where.
    void LoadFromStream(QIODevice &AStream, const QString &AFileName = QString());
    // Writes a version 2 file and cuts the stream off behind it.
    void SaveToStream(QIODevice &AStream, bool AUseRLE) const;

    qint32 GetAreaAt(const QPoint &Pos) const;
    QPoint GetAreaCenter(qint32 Area) const;
    void SetAreaCenter(qint32 Area, qint32 X, qint32 Y);
    // Address of the first pixel of row Y; no bounds check.
    quint8 *GetScanLine(qint32 Y) const;
    // Area count, centre entry width and every centre, from the pixels.
    void RecreateProcessedData();
    // Walks clockwise around the outer edge of the area under (X, Y) and
    // reports each outside position touching it along an edge.
    void PathArea(qint32 X, qint32 Y, bool UseAround, const TPathAreaCallback &Callback) const;

    qint32 Width() const { return FWidth; }
    qint32 Height() const { return FHeight; }
    quint8 BytesPerPixel() const { return FBytesPerPixel; }
    qint32 AreasCount() const { return FAreasCount; }
    // The version byte and run-length flag of the file last read (0 and
    // false when nothing was read).
    quint8 FileVersion() const { return FFileVersion; }
    bool FileRLE() const { return FFileRLE; }
    qint32 ProcessedBytesPerArea() const { return FProcessedBytesPerArea; }
    // Areas 1 to AreasCount that no pixel holds; AFirst gets the lowest.
    qint32 AreasWithoutPixel(qint32 &AFirst) const;

    // A file may describe at most MaxMapSide x MaxMapSide pixels (far beyond
    // any game map); larger headers are refused before anything is allocated.
    static constexpr qint32 MaxMapSide = 16384;
    quint8 *ScanLine(qint32 Y) const { return GetScanLine(Y); }

    // Largest pixel buffer or centre table a file may ask for; 0 (the
    // default) means the memory the system has available at the time.
    static void SetBufferLimit(quint64 ABytes);

private:
    friend class TBitMapFileDataHelper;

    void Clear();
    template <typename TPixel>
    void RecreateProcessedDataOf();
    template <typename TPixel>
    void ComputeAreaCenter(qint32 AArea, qint32 X, qint32 Y);

    qint32 FHeight = 0;
    qint32 FWidth = 0;
    quint8 FBytesPerPixel = 0;
    quint8 FFileVersion = 0;
    bool FFileRLE = false;
    TMapBuffer FBitMap;
    quint64 FBitMapBytes = 0; // size of the block, when it may be reused
    qint32 FProcessedBytesPerArea = 0;
    qint32 FAreasCount = 0;
    TMapBuffer FProcessedData;
};
