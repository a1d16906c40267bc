/*
 * Lets readers share one underlying QIODevice while each keeps its own offset. TStreamCover
 * remembers where the device stood when attached and counts FCurrentOffset from there. Before each
 * read it moves the device back to that start plus the offset. TPartialStream adds an upper bound,
 * and SyncBasePosition keeps QIODevice's own pos equal to FCurrentOffset. TStreamAgregator
 * forwards reads, writes and seeks to a main stream and deletes it and its extra streams on
 * destruction.
 */
#include "vfs/StreamExtensions.h"

#include <QFileDevice>

TStreamCover::TStreamCover(QIODevice *AStream, bool AOwned)
{
    ReconectStream(AStream, AOwned);
    // Opening comes after ReconectStream, so the sync there does nothing and open's position 0
    // matches an offset of 0. Unbuffered mode sends every read through readData.
    QIODevice::open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

TStreamCover::~TStreamCover()
{
    if (FOwned)
        delete FOwnStream;
}

void TStreamCover::ReconectStream(QIODevice *AStream, bool AOwned)
{
    FOwnStream = AStream;
    FOwned = AOwned;
    FBeginPosition = AStream ? AStream->pos() : 0;
    FCurrentOffset = 0;
    SyncBasePosition();
}

void TStreamCover::Assign(const TStreamCover &AStream)
{
    FOwnStream = AStream.FOwnStream;
    FOwned = AStream.FOwned;
    FBeginPosition = AStream.FBeginPosition;
    FCurrentOffset = AStream.FCurrentOffset;
    SyncBasePosition();
}

void TStreamCover::SyncBasePosition()
{
    // Calls the base seek rather than the override, which would route back through Seek and here
    // again.
    if (isOpen() && QIODevice::pos() != FCurrentOffset)
        QIODevice::seek(FCurrentOffset);
}

void TStreamCover::FixPosition()
{
    // Another user may have moved the shared stream, so the device is moved whenever it stands
    // elsewhere.
    const qint64 wanted = FBeginPosition + FCurrentOffset;
    if (FOwnStream->pos() != wanted)
        FOwnStream->seek(wanted);
}

qint64 TStreamCover::CoverRead(char *AData, qint64 AMaxSize)
{
    if (!FOwnStream || AMaxSize <= 0)
        return 0;
    FixPosition();
    const qint64 count = FOwnStream->read(AData, AMaxSize);
    if (count <= 0)
        return count < 0 ? -1 : 0;
    FCurrentOffset += count;
    return count;
}

qint64 TStreamCover::readData(char *AData, qint64 AMaxSize)
{
    return CoverRead(AData, AMaxSize);
}

qint64 TStreamCover::writeData(const char *, qint64)
{
    return -1; // covers serve reading only
}

qint64 TStreamCover::size() const
{
    // Measured from the attach point: a 1000-byte stream attached at 200 gives 800.
    return FOwnStream ? FOwnStream->size() - FBeginPosition : 0;
}

qint64 TStreamCover::Seek(qint64 AOffset, TSeekOrigin AOrigin)
{
    switch (AOrigin) {
    case soBeginning:
        FCurrentOffset = AOffset < 0 ? 0 : AOffset;
        break;
    case soCurrent:
        if (AOffset <= 0) {
            FCurrentOffset += AOffset;
            if (FCurrentOffset < 0)
                FCurrentOffset = 0;
        } else {
            // Forward moves go through the underlying stream, which may only
            // be able to skip forward (a decompressing stream).
            FixPosition();
            if (FOwnStream->isSequential())
                FOwnStream->skip(AOffset);
            else
                FOwnStream->seek(FOwnStream->pos() + AOffset);
            // The offset follows where the stream actually got to, so a skip cut short at the end
            // is reflected.
            FCurrentOffset = FOwnStream->pos() - FBeginPosition;
        }
        break;
    case soEnd:
        FOwnStream->seek(FOwnStream->size() + AOffset);
        // Measured from the underlying stream's end: with size 1000 and begin 200, Seek(-100,
        // soEnd) leaves the device at 900 and the offset at 700.
        FCurrentOffset = FOwnStream->pos() - FBeginPosition;
        break;
    }
    SyncBasePosition();
    return FCurrentOffset;
}

bool TStreamCover::seek(qint64 APos)
{
    // Succeeds only if the offset lands exactly on APos; a negative APos clamps to 0 and so fails.
    return Seek(APos, soBeginning) == APos;
}

TPartialStream::TPartialStream(QIODevice *AMainStream, qint64 ASize, bool AOwned)
    : TStreamCover(AMainStream, AOwned)
    , FBoundSize(ASize)
{
}

qint64 TPartialStream::readData(char *AData, qint64 AMaxSize)
{
    // Reads stop at the bound: with bound 100 and offset 90, asking for 50 reads at most 10, and
    // at or past the bound reads give 0.
    const qint64 left = FBoundSize - FCurrentOffset;
    return CoverRead(AData, qMin(AMaxSize, left > 0 ? left : 0));
}

qint64 TPartialStream::Seek(qint64 AOffset, TSeekOrigin AOrigin)
{
    qint64 target = AOffset;
    if (AOrigin == soCurrent)
        target = FCurrentOffset + AOffset;
    else if (AOrigin == soEnd)
        target = FBoundSize + AOffset;
    // A target outside 0 to the bound leaves the offset as it is and returns it, so seek(150) with
    // bound 100 reports false. The device is not moved here; the next read repositions it.
    if (target < 0 || target > FBoundSize)
        return FCurrentOffset;
    FCurrentOffset = target;
    SyncBasePosition();
    return FCurrentOffset;
}

TStreamAgregator::TStreamAgregator(QIODevice *AMainStream, const QVector<QIODevice *> &AStreams,
                                   const QVector<std::shared_ptr<void>> &AKeepAlive)
    : FMainStream(AMainStream)
    , FStreams(AStreams)
    , FKeepAlive(AKeepAlive)
{
    QIODevice::open(AMainStream->openMode() | QIODevice::Unbuffered);
    // open starts at 0, so the position of a random-access main stream that has already advanced
    // is mirrored here.
    if (!AMainStream->isSequential() && AMainStream->pos() != 0)
        QIODevice::seek(AMainStream->pos());
}

TStreamAgregator::~TStreamAgregator()
{
    delete FMainStream;
    for (QIODevice *stream : FStreams)
        delete stream;
    // The holders are released only after the streams that may read from them have been deleted.
    FKeepAlive.clear();
}

bool TStreamAgregator::seek(qint64 APos)
{
    if (!FMainStream->seek(APos))
        return false;
    return QIODevice::seek(APos);
}

bool TStreamAgregator::SetSize(qint64 ASize)
{
    if (auto file = qobject_cast<QFileDevice *>(FMainStream))
        return file->resize(ASize);
    return false;
}

qint64 TStreamAgregator::readData(char *AData, qint64 AMaxSize)
{
    return FMainStream->read(AData, AMaxSize);
}

qint64 TStreamAgregator::writeData(const char *AData, qint64 ASize)
{
    return FMainStream->write(AData, ASize);
}
