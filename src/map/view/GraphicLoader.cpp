#include "map/view/GraphicLoader.h"

#include "vfs/FileManager.h"

#include <QFileInfo>
#include <QImageReader>
#include <QRegularExpression>

namespace {

const QString ActivePrefix = QStringLiteral(":active:\\");

TFileManager &Manager()
{
    TFileManager *manager = FileManager();
    if (manager == nullptr)
        throw EFileManagerException(QStringLiteral("No file manager"));
    return *manager;
}

QString KindOf(const QString &APath)
{
    return QFileInfo(QString(APath).replace(QLatin1Char('\\'), QLatin1Char('/'))).suffix().toLower();
}

// The path of an animation's first frame.
QString FirstFrame(const QString &AAnimation)
{
    std::unique_ptr<QIODevice> stream = Manager().GetFileStream(ActivePrefix + AAnimation);
    if (!stream)
        throw EFileNotFoundException(QStringLiteral("Файл не найден: ") + AAnimation);
    const QString text = QString::fromUtf8(stream->readAll());
    const QStringList lines = text.split(QRegularExpression(QStringLiteral("[\r\n]")));
    for (const QString &line : lines) {
        QString trimmed = line.trimmed();
        if (trimmed.startsWith(QChar(0xFEFF)))
            trimmed = trimmed.mid(1).trimmed();
        if (trimmed.isEmpty())
            continue;
        const QString frame = trimmed.section(QLatin1Char(','), 0, 0).trimmed();
        if (frame.isEmpty() || !Manager().FileExists(ActivePrefix + frame))
            throw EInvalidGraphic(QStringLiteral("Файл анимации повреждён. ") + AAnimation);
        return frame;
    }
    throw EInvalidGraphic(QStringLiteral("Анимация не имеет кадров"));
}

} // namespace

QImage LoadGraphic(const QString &APath)
{
    QString path = APath;
    QString kind = KindOf(path);
    if (kind == QLatin1String("agr")) {
        path = FirstFrame(APath);
        kind = KindOf(path);
    }
    std::unique_ptr<QIODevice> stream =
        Manager().GetFileStream(ActivePrefix + path, soNeedSize | soNeedSeekForward | soNeedSeekBackward);
    if (!stream)
        throw EFileNotFoundException(QStringLiteral("Файл не найден: ") + path);
    // Terrain pictures of large maps pass the readers' default 256 MB limit.
    if (QImageReader::allocationLimit() < 2048)
        QImageReader::setAllocationLimit(2048);
    QImageReader reader(stream.get(), kind.toLatin1());
    QImage picture = reader.read();
    if (picture.isNull() && stream->seek(0)) {
        // A file whose extension names another format: let the contents decide.
        QImageReader byContents(stream.get());
        picture = byContents.read();
    }
    if (picture.isNull())
        throw EInvalidGraphic(QStringLiteral("%1: %2").arg(path, reader.errorString()));
    return picture;
}
