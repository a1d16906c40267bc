#pragma once

#include <QIODevice>
#include <QVector>

#include <memory>

enum TSeekOrigin { soBeginning, soCurrent, soEnd };

// A read-only window onto another stream, starting where that stream stood
// when it was attached and keeping its own offset, so that several users may
// move the underlying stream in between.
class TStreamCover : public QIODevice
{
public:
    TStreamCover(QIODevice *AStream, bool AOwned);
    ~TStreamCover() override;

    virtual void ReconectStream(QIODevice *AStream, bool AOwned);
    // Copies all fields; both covers then share the underlying stream.
    virtual void Assign(const TStreamCover &AStream);
    void FixPosition();
    virtual qint64 Seek(qint64 AOffset, TSeekOrigin AOrigin);

    bool isSequential() const override { return false; }
    qint64 size() const override;
    bool seek(qint64 APos) override;
    qint64 CurrentOffset() const { return FCurrentOffset; }

protected:
    qint64 readData(char *AData, qint64 AMaxSize) override;
    qint64 writeData(const char *AData, qint64 ASize) override;
    qint64 CoverRead(char *AData, qint64 AMaxSize);
    void SyncBasePosition();

    QIODevice *FOwnStream = nullptr;
    bool FOwned = false;
    qint64 FBeginPosition = 0;
    qint64 FCurrentOffset = 0;
};

// A cover that exposes a fixed number of bytes.
class TPartialStream : public TStreamCover
{
public:
    TPartialStream(QIODevice *AMainStream, qint64 ASize, bool AOwned);

    qint64 Seek(qint64 AOffset, TSeekOrigin AOrigin) override;
    qint64 size() const override { return FBoundSize; }

protected:
    qint64 readData(char *AData, qint64 AMaxSize) override;

    qint64 FBoundSize = 0;
};

// Forwards everything to its main stream and owns further streams (and
// shared holders, such as an archive) that must live as long as it does.
class TStreamAgregator : public QIODevice
{
public:
    TStreamAgregator(QIODevice *AMainStream, const QVector<QIODevice *> &AStreams,
                     const QVector<std::shared_ptr<void>> &AKeepAlive = {});
    ~TStreamAgregator() override;

    bool isSequential() const override { return FMainStream->isSequential(); }
    qint64 size() const override { return FMainStream->size(); }
    bool seek(qint64 APos) override;
    bool SetSize(qint64 ASize);
    QIODevice *MainStream() const { return FMainStream; }

protected:
    qint64 readData(char *AData, qint64 AMaxSize) override;
    qint64 writeData(const char *AData, qint64 ASize) override;

private:
    QIODevice *FMainStream;
    QVector<QIODevice *> FStreams;
    QVector<std::shared_ptr<void>> FKeepAlive;
};
