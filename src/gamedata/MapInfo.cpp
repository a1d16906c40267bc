#include "gamedata/MapInfo.h"

#include "config/IniResource.h"
#include "config/ProblemReports.h"
#include "gamedata/DataFiles.h"
#include "gamedata/Texts.h"
#include "support/Exceptions.h"
#include "support/SupportTexts.h"

#include <QSemaphore>
#include <QThreadPool>

#include <atomic>
#include <exception>

struct TMapInfo::TPendingBitmap {
    // Whoever sets it first reads the file: the pool's task, or the waiter
    // when the task has not started yet (the pool may be busy elsewhere, and
    // a waiter must never wait for a thread that may be waiting for it).
    std::atomic<bool> Claimed {false};
    QSemaphore Done;
    TBitMapFileData Bitmap;
    bool Found = false;
    std::exception_ptr Error;
    // Areas no pixel holds (zones without territory), the lowest of them.
    qint32 Unpainted = 0;
    qint32 FirstUnpainted = 0;

    void Read()
    {
        try {
            if (std::unique_ptr<QIODevice> bitmap = OpenDataStream(BitmapFileName)) {
                Found = true;
                Bitmap.LoadFromStream(*bitmap, BitmapFileName);
                Unpainted = Bitmap.AreasWithoutPixel(FirstUnpainted);
            } else if (DataFolderExists(BitmapFileName)) {
                // Not "no map": the scenario would load without its zones.
                throw EReadError(SupportTexts::IsAFolder(BitmapFileName));
            }
        } catch (const std::exception &E) {
            Error = NamedError(E);
        } catch (...) {
            Error = std::current_exception();
        }
        Done.release();
    }

    // The bitmap's own errors name the file; those of the file manager
    // (a folder in its place, a disk error) get the name the user knows.
    static std::exception_ptr NamedError(const std::exception &E)
    {
        const QString message = ExceptionMessage(E);
        if (message.startsWith(BitmapFileName))
            return std::current_exception();
        return std::make_exception_ptr(EReadError(BitmapFileName + QStringLiteral(": ") + message));
    }
    static const QString BitmapFileName;
};

const QString TMapInfo::TPendingBitmap::BitmapFileName = QStringLiteral(":active:\\map\\map.bt");

TMapInfo::TMapInfo() = default;

TMapInfo::~TMapInfo()
{
    // The reader uses the file manager: it must be finished before the
    // caller goes on to change or free it.
    TakePending();
}

std::shared_ptr<TMapInfo::TPendingBitmap> TMapInfo::TakePending()
{
    std::shared_ptr<TPendingBitmap> pending = std::move(FPending);
    if (!pending)
        return pending;
    if (!pending->Claimed.exchange(true))
        pending->Read();
    pending->Done.acquire();
    return pending;
}

void TMapInfo::BeginLoad()
{
    TakePending();
    FPending = std::make_shared<TPendingBitmap>();
    QThreadPool::globalInstance()->start([pending = FPending] {
        if (!pending->Claimed.exchange(true))
            pending->Read();
    });
}

void TMapInfo::Load()
{
    {
        TIniResource settings(QStringLiteral(":active:\\map\\Settings.ini"));
        FExtension = settings.ReadStr(QStringLiteral("main"), QStringLiteral("MapFormat"));
    }
    {
        TIniResource objects(QStringLiteral(":active:\\map\\BackgroundObjects.ini"));
        objects.BeginBlock(QStringLiteral("main"));
        // Each element is a block of its own.
        const int count = objects.ReadCount(QStringLiteral("Count"), int(objects.GetBlocksList().size()), [&](int AEntry) {
            return objects.HasBlock(QStringLiteral("Element%1").arg(AEntry));
        });
        objects.EndBlock();
        for (int i = 1; i <= count; ++i) {
            // A missing value is reported; the element keeps 0 or an empty name.
            objects.BeginBlock(QStringLiteral("Element%1").arg(i));
            TBackgroundMapElement element;
            element.Position.setX(objects.ReadInt(QStringLiteral("X")));
            element.Position.setY(objects.ReadInt(QStringLiteral("Y")));
            element.FileName = objects.ReadStr(QStringLiteral("File"));
            objects.EndBlock();
            FBackgroundObjects.append(element);
        }
    }
    std::shared_ptr<TPendingBitmap> pending = TakePending();
    if (!pending) { // no BeginLoad: read it here
        pending = std::make_shared<TPendingBitmap>();
        pending->Read();
    }
    // Also on an error: the bitmap is left as reading it left it.
    if (pending->Found)
        static_cast<TBitMapFileData &>(*this) = std::move(pending->Bitmap);
    if (pending->Error)
        std::rethrow_exception(pending->Error);
    if (pending->Unpainted > 0) {
        ReportProblem(ProblemCode::MapAreaWithoutPixel,
                      GameDataTexts::AreasWithoutPixel(TPendingBitmap::BitmapFileName, pending->Unpainted, AreasCount(),
                                                       pending->FirstUnpainted),
                      TProblemPlace(TPendingBitmap::BitmapFileName));
    }
}

void TMapInfo::SaveSettings() const
{
    {
        TIniResource settings(QStringLiteral(":active:\\map\\Settings.ini"));
        settings.BeginBlock(QStringLiteral("main"));
        settings.WriteValue(QStringLiteral("MapFormat"), FExtension);
        settings.EndBlock();
        settings.UpdateFile();
    }
    TIniResource objects(QStringLiteral(":active:\\map\\BackgroundObjects.ini"));
    objects.BeginBlock(QStringLiteral("main"));
    objects.WriteValue(QStringLiteral("Count"), qint64(FBackgroundObjects.size()));
    objects.EndBlock();
    for (int i = 0; i < FBackgroundObjects.size(); ++i) {
        const TBackgroundMapElement &element = FBackgroundObjects[i];
        objects.BeginBlock(QStringLiteral("Element%1").arg(i + 1));
        objects.WriteValue(QStringLiteral("X"), qint64(element.Position.x()));
        objects.WriteValue(QStringLiteral("Y"), qint64(element.Position.y()));
        objects.WriteValue(QStringLiteral("File"), element.FileName);
        objects.EndBlock();
    }
    objects.UpdateFile();
}

TBackgroundMapElement TMapInfo::GetBackgroundObject(int AIndex) const
{
    if (AIndex < 0 || AIndex >= FBackgroundObjects.size())
        throw EArgumentOutOfRangeException();
    return FBackgroundObjects[AIndex];
}

int TMapInfo::AddBackgroundObject(const TBackgroundMapElement &AElement)
{
    FBackgroundObjects.append(AElement);
    return int(FBackgroundObjects.size()) - 1;
}

void TMapInfo::DeleteBackgroundObject(int AIndex)
{
    if (AIndex < 0 || AIndex >= FBackgroundObjects.size())
        throw EArgumentOutOfRangeException();
    FBackgroundObjects.removeAt(AIndex);
}

void TMapInfo::InsertBackgroundObject(int AIndex, const TBackgroundMapElement &AElement)
{
    if (AIndex < 0 || AIndex > FBackgroundObjects.size())
        throw EArgumentOutOfRangeException();
    FBackgroundObjects.insert(AIndex, AElement);
}

void TMapInfo::SetBackgroundObject(int AIndex, const TBackgroundMapElement &AElement)
{
    if (AIndex < 0 || AIndex >= FBackgroundObjects.size())
        throw EArgumentOutOfRangeException();
    FBackgroundObjects[AIndex] = AElement;
}
