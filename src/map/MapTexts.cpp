/*
 * Builds each message of the map code as a fresh QString: fixed texts come back verbatim, and the
 * others fill their placeholders in order with QString::arg or append the given text.
 */
#include "map/MapTexts.h"

#include "support/SupportTexts.h"

namespace MapTexts {

QString WrongFormat()
{
    return QStringLiteral("Не верный формат карты!");
}

QString WrongVersion()
{
    return QStringLiteral("Не поддерживаемая версия карты!");
}

QString Corrupted()
{
    return QStringLiteral("bt file corrupted");
}

QString NotAllAreas()
{
    return QStringLiteral("Необработаны все зоны");
}

QString SizesDiffer()
{
    return QStringLiteral("Размеры изображения и битовой карты не совпадают!");
}

// The animation's name follows the fixed sentence and its trailing space directly.
QString AnimationDamaged(const QString &AAnimation)
{
    return QStringLiteral("Файл анимации повреждён. ") + AAnimation;
}

QString AnimationWithoutFrames()
{
    return QStringLiteral("Анимация не имеет кадров");
}

QString HighlightOutside()
{
    return QStringLiteral("Error Message");
}

// For example, ("area count", 100, 96) gives "Stream read error: area count expected at offset
// 100, the file ends at offset 96".
QString StreamReadError(const QString &AWhat, quint64 AOffset, quint64 AEnd)
{
    return QStringLiteral("Stream read error: %1 expected at offset %2, the file ends at offset %3")
        .arg(AWhat)
        .arg(AOffset)
        .arg(AEnd);
}

QString StreamWriteError()
{
    return QStringLiteral("Stream write error");
}

QString StreamCannotBeCut()
{
    return QStringLiteral("Stream cannot be cut off behind the written data");
}

QString NoFileManager()
{
    return QStringLiteral("No file manager");
}

QString NoBitmapToSave()
{
    return QStringLiteral("The map has no territory bitmap to save");
}

QString PictureUnreadable(const QString &AReason)
{
    return QStringLiteral("The map picture cannot be read: ") + AReason;
}

// (5000, 3000) gives "Picture too large: 5000 x 3000 pixels".
QString PictureTooLarge(qint64 AWidth, qint64 AHeight)
{
    return QStringLiteral("Picture too large: %1 x %2 pixels").arg(AWidth).arg(AHeight);
}

QString PictureTooLargeForBmp()
{
    return QStringLiteral("Picture too large for a BMP file");
}

QString TooManyPatches()
{
    return QStringLiteral("Too many patches in the tone map");
}

QString PixelsCannotBeCoded(int ABytesPerPixel)
{
    // ABytesPerPixel is printed in decimal in place of %1.
    return QStringLiteral("Pixels of %1 bytes cannot be run-length coded").arg(ABytesPerPixel);
}

QString NoMemoryForHighlight(int AWidth, int AHeight)
{
    // The wording comes from SupportTexts, with "highlight" as the picture's name.
    return SupportTexts::NoMemoryForPicture(QStringLiteral("highlight"), AWidth, AHeight);
}

} // namespace MapTexts
