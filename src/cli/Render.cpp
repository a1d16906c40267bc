// render: the whole map as the editor paints it, into a picture file.
#include "cli/CliSupport.h"

#include "cli/CliTexts.h"
#include "support/SupportTexts.h"
#include "editor/MainData.h"
#include "editor/MapPainter.h"
#include "editor/MapPictures.h"
#include "editor/MapView.h"
#include "editor/ZoneBorders.h"

#include <QFileInfo>
#include <QImageWriter>
#include <QPainter>
#include <QSaveFile>

QByteArray PictureFormat(const QString &AFileName, const QByteArray &ADefault)
{
    const QString suffix = QFileInfo(AFileName).suffix().toLower();
    if (suffix.isEmpty())
        return ADefault;
    const QByteArray format = suffix.toLatin1();
    if (!QImageWriter::supportedImageFormats().contains(format)) {
        QStringList known;
        for (const QByteArray &name : QImageWriter::supportedImageFormats())
            known.append(QString::fromLatin1(name));
        throw EUsageError(CliTexts::PictureTypeUnknown(suffix, AFileName, known));
    }
    return format;
}

// Writes through QSaveFile, so the target is replaced only at commit. Each failing step raises
// EInOutError with that step's error text: opening, encoding or committing.
void WritePicture(const QImage &APicture, const QString &AFileName, const QByteArray &AFormat)
{
    QSaveFile file(AFileName);
    if (!file.open(QIODevice::WriteOnly))
        throw EInOutError(SupportTexts::InOutError(SupportTexts::ioWrite, AFileName, file.errorString()));
    QImageWriter writer(&file, AFormat);
    if (!writer.write(APicture))
        throw EInOutError(SupportTexts::InOutError(SupportTexts::ioWrite, AFileName, writer.errorString()));
    if (!file.commit())
        throw EInOutError(SupportTexts::InOutError(SupportTexts::ioWrite, AFileName, file.errorString()));
}

void RenderMap(TMainData &AData, const QString &AOutput, const QByteArray &AFormat, const TRenderOptions &AOptions)
{
    // Zones are numbered from 1 to the scenario's zone count. With no scenario the count is 0, so
    // any requested zone gets the no-zones text instead of a range.
    const int zones = AData.Scenario() ? int(AData.Scenario()->GetZonesList().size()) : 0;
    if (AOptions.HasZone && (AOptions.Zone < 1 || AOptions.Zone > zones))
        throw EUsageError(zones == 0 ? CliTexts::NoZones() : CliTexts::ZoneOutOfRange(zones, AOptions.Zone));

    TMapPictures &pictures = AData.Pictures();
    pictures.MapLoaded();
    if (!pictures.MapReady())
        throw EBaseException(CliTexts::NoMapToRender());
    // The scale is set before the view size is reset. The picture's size is then read from the
    // view's scaled width and height.
    TMapView view(pictures);
    view.SetScale(AOptions.Zoom);
    view.ResetViewSize();
    if (AOptions.HasZone)
        view.HighlightZone(AOptions.Zone);

    const QSize size(view.ScaleWidth(), view.ScaleHeight());
    // A view with zero width or zero height leaves nothing to paint and is an error, not an empty
    // file.
    if (size.isEmpty())
        throw EBaseException(CliTexts::NoPictureToRender());
    QImage picture(size, QImage::Format_RGB32);
    // A null QImage means the pixel buffer could not be allocated, for example at a very large
    // zoom. The size is reported with the error.
    if (picture.isNull())
        throw EBaseException(SupportTexts::NoMemoryForPicture(QStringLiteral("picture"), size.width(), size.height()));
    // A Format_RGB32 image starts uninitialised, so anything the painter leaves untouched is
    // black.
    picture.fill(Qt::black);
    {
        QPainter painter(&picture);
        TMapPainter mapPainter;
        TZoneBorders borders;
        if (AOptions.Borders)
            mapPainter.SetZoneBorders(&borders);
        mapPainter.SetDeclutter(AOptions.Declutter);
        mapPainter.Paint(painter, view, AOptions.Labels);
    }
    WritePicture(picture, AOutput, AFormat);
}
