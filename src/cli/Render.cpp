// render: the whole map as the editor paints it, into a PNG file.
#include "editor/MainData.h"
#include "editor/MapPainter.h"
#include "editor/MapPictures.h"
#include "support/Exceptions.h"

#include <QHash>
#include <QImageWriter>
#include <QPainter>
#include <QSaveFile>
#include <QStringList>

namespace {

int IntegerOption(const QHash<QString, QString> &AOptions, const QString &AName, int AMin, int AMax,
                  int ADefault, const QString &AWhat)
{
    if (!AOptions.contains(AName))
        return ADefault;
    bool ok = false;
    const int value = AOptions.value(AName).trimmed().toInt(&ok);
    if (!ok || value < AMin || value > AMax)
        throw EBaseException(QStringLiteral("%1 takes %2 from %3 to %4, not \"%5\"")
                                 .arg(AName, AWhat)
                                 .arg(AMin)
                                 .arg(AMax)
                                 .arg(AOptions.value(AName)));
    return value;
}

} // namespace

int RenderCommand(TMainData &AData, const QStringList &APositional, const QHash<QString, QString> &AOptions)
{
    const QString output = APositional.value(2);
    const int zoom = IntegerOption(AOptions, QStringLiteral("--zoom"), 0, 4, 0, QStringLiteral("a zoom level"));
    const TMapLabels labels = AOptions.contains(QStringLiteral("--labels"))
                                  ? TMapPainter::ParseLabels(AOptions.value(QStringLiteral("--labels")))
                                  : TMapPainter::Defaults();
    const int zones = AData.Scenario() ? int(AData.Scenario()->GetZonesList().size()) : 0;
    int zone = 0;
    if (AOptions.contains(QStringLiteral("--zone"))) {
        if (zones == 0)
            throw EBaseException(QStringLiteral("--zone: the scenario has no zones"));
        zone = IntegerOption(AOptions, QStringLiteral("--zone"), 1, zones, 0, QStringLiteral("a zone number"));
    }

    TMapPictures pictures(AData);
    pictures.MapLoaded();
    if (!pictures.MapReady())
        throw EBaseException(QStringLiteral("The scenario has no map to render"));
    TEditGB &view = pictures.View();
    view.SetScale(zoom);
    pictures.ResetViewSize();
    if (zone > 0)
        pictures.HighlightZone(zone);

    const QSize size(view.ScaleWidth(), view.ScaleHeight());
    if (size.isEmpty())
        throw EBaseException(QStringLiteral("The scenario's map has no picture to render"));
    QImage picture(size, QImage::Format_RGB32);
    if (picture.isNull())
        throw EBaseException(QStringLiteral("Not enough memory for a picture of %1 x %2 pixels")
                                 .arg(size.width())
                                 .arg(size.height()));
    picture.fill(Qt::black);
    {
        QPainter painter(&picture);
        TMapPainter().Paint(painter, pictures, labels);
    }

    QSaveFile file(output);
    if (!file.open(QIODevice::WriteOnly))
        throw EInOutError(QStringLiteral("Cannot write %1: %2").arg(output, file.errorString()));
    QImageWriter writer(&file, "png");
    if (!writer.write(picture))
        throw EInOutError(QStringLiteral("Cannot write %1: %2").arg(output, writer.errorString()));
    if (!file.commit())
        throw EInOutError(QStringLiteral("Cannot write %1: %2").arg(output, file.errorString()));
    return 0;
}
