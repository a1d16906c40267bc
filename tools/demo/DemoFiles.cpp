#include "DemoFiles.h"

#include "support/Exceptions.h"
#include "vfs/DiskPathResolver.h"
#include "vfs/FileManager.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileDevice>

void KeepSpelling(const QString &AFileName)
{
    TFileManager *manager = FileManager();
    TDiskPathResolver &resolver = manager->Resolver();
    const QString relative = QString(AFileName).replace(QLatin1Char('\\'), QLatin1Char('/'));
    const qsizetype slash = relative.lastIndexOf(QLatin1Char('/'));
    const QString root = manager->RealRootDirectory();
    const QString folder = resolver.ForceDirectories(root, slash < 0 ? QString() : relative.left(slash));
    if (folder.isEmpty())
        throw EInOutError(QStringLiteral("Cannot create the folder of %1").arg(AFileName));
    const QString name = relative.mid(slash + 1);
    if (resolver.FileExists(folder, name))
        return;
    QFile file(QDir(folder).filePath(name));
    if (!file.open(QIODevice::WriteOnly))
        throw EInOutError(QStringLiteral("Cannot create %1: %2").arg(file.fileName(), file.errorString()));
    file.close();
    resolver.Forget(folder);
}

// Binary files (pictures, the territory bitmap) through the manager's write
// stream: the data root is new, so there is no old file to keep safe and no
// reason to pay for a synced replace per picture.
void SaveBytes(const QString &AFileName, const QByteArray &ABytes)
{
    KeepSpelling(AFileName);
    std::unique_ptr<QIODevice> stream = FileManager()->CreateFileStream(AFileName);
    if (!stream || stream->write(ABytes) != ABytes.size())
        throw EInOutError(QStringLiteral("Cannot write %1").arg(AFileName));
    if (auto *file = qobject_cast<QFileDevice *>(stream.get()))
        file->resize(ABytes.size());
}

void SaveImage(const QString &AFileName, const QImage &AImage, const char *AFormat, int AQuality)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!AImage.save(&buffer, AFormat, AQuality))
        throw EInOutError(QStringLiteral("Cannot encode the picture %1").arg(AFileName));
    SaveBytes(AFileName, bytes);
}

