#include "DemoFiles.h"

#include "support/Exceptions.h"
#include "vfs/DiskPathResolver.h"
#include "vfs/FileManager.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QFileInfo>

void KeepSpelling(const QString &AFileName)
{
    TFileManager *manager = FileManager();
    TDiskPathResolver &resolver = manager->Resolver();
    const QString relative = QString(AFileName).replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString root = manager->RealRootDirectory();
    // Every name of the demo is spelt one way and made here first, so the
    // spelling as written is the one on disk; the resolver, which re-reads a
    // folder after each change, is asked only for folders not made yet.
    const QString path = root + relative;
    if (QFileInfo::exists(path))
        return;
    const qsizetype slash = relative.lastIndexOf(QLatin1Char('/'));
    QString folder = QFileInfo(path).path();
    if (!QFileInfo(folder).isDir()) {
        folder = resolver.ForceDirectories(root, slash < 0 ? QString() : relative.left(slash));
        if (folder.isEmpty())
            throw EInOutError(QStringLiteral("Cannot create the folder of %1").arg(AFileName));
        if (resolver.FileExists(folder, relative.mid(slash + 1)))
            return;
    }
    QFile file(QDir(folder).filePath(relative.mid(slash + 1)));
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

void SaveImage(const QString &AFileName, QImage AImage, const char *AFormat, int AQuality)
{
    // A new QImage takes its resolution from the screen (none without a GUI
    // application), and the encoders write it into the file: fix it at 96 dpi.
    AImage.setDotsPerMeterX(3780);
    AImage.setDotsPerMeterY(3780);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!AImage.save(&buffer, AFormat, AQuality))
        throw EInOutError(QStringLiteral("Cannot encode the picture %1").arg(AFileName));
    SaveBytes(AFileName, bytes);
}
