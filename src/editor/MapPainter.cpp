#include "editor/MapPainter.h"

#include "editor/EditorTexts.h"
#include "editor/MainData.h"
#include "editor/MapPictures.h"
#include "editor/ZoneBorders.h"
#include "map/view/GraphicLoader.h"
#include "support/Exceptions.h"

#include <QFontMetrics>
#include <QPainter>

#include <array>

namespace {

struct TLabelName {
    TMapLabel Label;
    const char *Identifier;
};

// Drawing order, with the command line's identifiers.
constexpr std::array<TLabelName, 11> LabelNames = {{
    {mlID, "id"},
    {mlName, "name"},
    {mlLocation, "location"},
    {mlControl, "control"},
    {mlUnits, "units"},
    {mlTerrainType, "terrain"},
    {mlRecruits, "recruits"},
    {mlArtifacts, "artifacts"},
    {mlMutants, "mutants"},
    {mlMutantsActivity, "activity"},
    {mlUnitsToBlock, "block"},
}};

QString Counts(const TRecruits &ACounts)
{
    return EditorTexts::LabelCounts(ACounts.V1(), ACounts.V2(), ACounts.V3(), ACounts.V4());
}

QString TitleAndIdentificator(const QString &ATitle, const QString &AIdentificator)
{
    return EditorTexts::LabelTitleAndIdentificator(ATitle, AIdentificator);
}

// The stand-in for a missing zone icon: a dark disc with a light ring.
QImage RoundMarker()
{
    QImage marker(TMapPainter::IconSize, TMapPainter::IconSize, QImage::Format_ARGB32_Premultiplied);
    marker.fill(Qt::transparent);
    QPainter painter(&marker);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(240, 240, 240), 2));
    painter.setBrush(QColor(30, 30, 30, 220));
    painter.drawEllipse(QRectF(3, 3, 24, 24));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(240, 240, 240));
    painter.drawEllipse(QRectF(12, 12, 6, 6));
    return marker;
}

// A frame of a background object at the view's zoom, in output pixels.
QRect DisplayRect(const TEditGB &AView, const QRect &ARect, const QPoint &AOrigin)
{
    if (AView.Scale() == 0)
        return ARect.translated(AOrigin);
    const int left = AView.ConvertToCurrentScale(ARect.left());
    const int top = AView.ConvertToCurrentScale(ARect.top());
    const int right = AView.ConvertToCurrentScale(ARect.left() + ARect.width());
    const int bottom = AView.ConvertToCurrentScale(ARect.top() + ARect.height());
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)).translated(AOrigin);
}

void DrawFrame(QPainter &APainter, const QRect &ARect)
{
    APainter.setBrush(Qt::NoBrush);
    APainter.drawRect(ARect.adjusted(0, 0, -1, -1));
    APainter.setBrush(Qt::black);
}

} // namespace

const QString TMapPainter::LogoIconPath = QStringLiteral("gfx\\icons\\map\\Unknown-Neutral.png");

TMapPainter::TMapPainter()
{
    LoadLogoIcon();
}

void TMapPainter::LoadLogoIcon()
{
    try {
        FLogoIcon = LoadGraphic(LogoIconPath);
        FLogoIconLoaded = !FLogoIcon.isNull();
    } catch (const std::exception &) {
        FLogoIconLoaded = false;
    }
    if (!FLogoIconLoaded)
        FLogoIcon = RoundMarker();
    else if (FLogoIcon.format() != QImage::Format_ARGB32_Premultiplied)
        FLogoIcon.convertTo(QImage::Format_ARGB32_Premultiplied);
}

TMapLabels TMapPainter::Defaults()
{
    TMapLabels labels;
    for (TMapLabel label : DefaultLabels)
        labels |= label;
    return labels;
}

QString TMapPainter::LabelIdentifiers()
{
    QStringList names;
    for (const TLabelName &name : LabelNames)
        names.append(QString::fromLatin1(name.Identifier));
    return names.join(QLatin1Char(','));
}

TMapLabels TMapPainter::ParseLabels(const QString &AIdentifiers)
{
    TMapLabels labels;
    for (const QString &part : AIdentifiers.split(QLatin1Char(','))) {
        const QString identifier = part.trimmed().toLower();
        if (identifier.isEmpty())
            continue;
        bool known = false;
        for (const TLabelName &name : LabelNames)
            if (identifier == QLatin1String(name.Identifier)) {
                labels |= name.Label;
                known = true;
            }
        if (!known)
            throw EBaseException(EditorTexts::UnknownLabel(part.trimmed(), LabelIdentifiers()));
    }
    return labels;
}

QStringList TMapPainter::ZoneLabels(const TMainData &AData, int AZone, TMapLabels ALabels)
{
    QStringList lines;
    const TScenarioInfo *scenario = AData.Scenario();
    if (scenario == nullptr || AZone < 1 || AZone > scenario->GetZonesList().size())
        return lines;
    const TZoneInfo *zone = scenario->GetZonesList()[AZone - 1];
    const TGameData *game = AData.GameData();
    const TZoneData *state = game && AZone <= game->ZonesCount() ? game->GetZoneData(AZone) : nullptr;
    for (const TLabelName &name : LabelNames) {
        if (!ALabels.testFlag(name.Label))
            continue;
        QString text;
        switch (name.Label) {
        case mlID:
            text = QString::number(AZone);
            break;
        case mlName:
            text = zone->Title();
            break;
        case mlLocation:
            if (zone->FLocation)
                text = TitleAndIdentificator(zone->FLocation->Title(), zone->FLocation->Identificator());
            break;
        case mlControl:
            if (state && state->Owner())
                text = TitleAndIdentificator(state->Owner()->Info()->Name(), state->Owner()->Identificator());
            break;
        case mlUnits:
            if (state)
                text = EditorTexts::LabelUnits(Counts(state->Troops()));
            break;
        case mlTerrainType:
            if (zone->FTerrainType)
                text = TitleAndIdentificator(zone->FTerrainType->Title(), zone->FTerrainType->Identificator());
            break;
        case mlRecruits:
            text = EditorTexts::LabelRecruits(Counts(zone->FRecruits));
            break;
        case mlArtifacts:
            if (zone->FArtifacts.Contains(atLow))
                text += EditorTexts::LabelArtifactLow();
            if (zone->FArtifacts.Contains(atMedium))
                text += EditorTexts::LabelArtifactMedium();
            if (zone->FArtifacts.Contains(atHigh))
                text += EditorTexts::LabelArtifactHigh();
            break;
        case mlMutants:
            if (state)
                text = EditorTexts::LabelMutants(Counts(state->Mutants()));
            break;
        case mlMutantsActivity:
            if (state)
                text = EditorTexts::LabelMutantsActivity(state->FActiveMutantsPercent);
            break;
        case mlUnitsToBlock:
            if (state)
                text = EditorTexts::LabelUnitsToBlock(state->FNeedUnitsForBlockUpActiveMutants);
            break;
        }
        // An empty line still takes its place, so the lines below stay put.
        lines.append(text);
    }
    return lines;
}

const TMapPainter::TLabelText &TMapPainter::LabelText(const QString &ALine, const QFont &AFont) const
{
    if (AFont != FLabelFont) {
        FLabelTexts.clear();
        FLabelFont = AFont;
    }
    auto found = FLabelTexts.find(ALine);
    if (found == FLabelTexts.end()) {
        TLabelText text;
        text.Text.setText(ALine);
        text.Text.setTextFormat(Qt::PlainText);
        text.Text.prepare(QTransform(), AFont);
        text.Width = QFontMetrics(AFont).horizontalAdvance(ALine);
        found = FLabelTexts.insert(ALine, text);
    }
    return found.value();
}

QPoint TMapPainter::OutputPoint(const TMapPictures &APictures, const QPoint &AMapPoint)
{
    const TEditGB &view = APictures.View();
    return QPoint(view.OutX() - view.ConvertToCurrentScale(view.CurrX()) + view.ConvertToCurrentScale(AMapPoint.x()),
                  view.OutY() - view.ConvertToCurrentScale(view.CurrY()) + view.ConvertToCurrentScale(AMapPoint.y()));
}

QRect TMapPainter::ZoneBounds(const TMapPictures &APictures, TMapLabels ALabels, int AZone) const
{
    const TScenarioInfo *scenario = APictures.Data().Scenario();
    if (scenario == nullptr || AZone < 1 || AZone > scenario->GetZonesList().size())
        return QRect();
    const QPoint p = OutputPoint(APictures, scenario->GetZonesList()[AZone - 1]->FPosition);
    QRect bounds(p - QPoint(IconSize / 2, IconSize / 2), QSize(IconSize, IconSize));
    QFont font;
    font.setPixelSize(LabelPixelSize);
    const QFontMetrics metrics(font);
    int y = p.y();
    for (const QString &line : ZoneLabels(APictures.Data(), AZone, ALabels)) {
        if (!line.isEmpty())
            // The band reaches 2 pixels either side; a few more allow for
            // the painter's font differing slightly from the default one.
            bounds |= QRect(p.x() - 2, y, metrics.horizontalAdvance(line) + 12, metrics.height() + 2);
        y += LabelStep;
    }
    return bounds;
}

void TMapPainter::Paint(QPainter &APainter, TMapPictures &APictures, TMapLabels ALabels, int ASelectedObject,
                        const QRect &AExposed) const
{
    if (!APictures.MapReady())
        return;
    TEditGB &view = APictures.View();
    QPainter *previous = view.Output();
    view.SetOutput(&APainter);
    view.UpdateImage();
    view.SetOutput(previous);

    APainter.save();
    APainter.setBrush(Qt::black);
    APainter.setPen(QColor(0, 255, 255));
    // Display pixels to output pixels.
    const QPoint origin(view.OutX() - view.ConvertToCurrentScale(view.CurrX()),
                        view.OutY() - view.ConvertToCurrentScale(view.CurrY()));
    if (FZoneBorders)
        FZoneBorders->Paint(APainter, view, origin, AExposed);

    // The background object being moved is drawn on its own.
    const auto &objects = APictures.BackgroundObjects();
    if (TBackgroundObjectEditor *active = APictures.ActiveBackgroundObject()) {
        const QRect frame = DisplayRect(view, active->Rectangle, origin);
        if (view.Scale() == 0) {
            APainter.drawImage(frame.topLeft(), active->Image);
        } else {
            active->GenerateScale(view.ConvertToCurrentScale(active->Image.width()),
                                  view.ConvertToCurrentScale(active->Image.height()));
            APainter.drawImage(frame.topLeft(), active->Scaled);
        }
        DrawFrame(APainter, frame);
    } else if (ASelectedObject >= 0 && size_t(ASelectedObject) < objects.size()) {
        DrawFrame(APainter, DisplayRect(view, objects[size_t(ASelectedObject)]->Rectangle, origin));
    }

    const TScenarioInfo *scenario = APictures.Data().Scenario();
    if (scenario == nullptr) {
        APainter.restore();
        return;
    }
    // White on a dark translucent band: legible on any terrain while the
    // map still shows through.
    QFont font = APainter.font();
    font.setPixelSize(LabelPixelSize);
    APainter.setFont(font);
    const QFontMetrics metrics(font);
    const QColor band(0, 0, 0, 150);
    const int zones = std::min<int>(view.AreasCount(), int(scenario->GetZonesList().size()));
    // Everything of a zone lies right of and below its icon's top-left corner,
    // at most this far below its position.
    const int labelsBottom =
        std::max(IconSize / 2, int(qPopulationCount(quint16(ALabels.toInt()))) * LabelStep + metrics.height());
    for (int k = 1; k <= zones; ++k) {
        const QPoint position = scenario->GetZonesList()[k - 1]->FPosition;
        const QPoint p = QPoint(view.ConvertToCurrentScale(position.x()), view.ConvertToCurrentScale(position.y())) +
                         origin;
        if (!AExposed.isEmpty() && (p.x() - IconSize / 2 > AExposed.right() ||
                                    p.y() - IconSize / 2 > AExposed.bottom() || p.y() + labelsBottom < AExposed.top()))
            continue;
        const QRect icon(p - QPoint(IconSize / 2, IconSize / 2), QSize(IconSize, IconSize));
        if (AExposed.isEmpty() || icon.intersects(AExposed))
            APainter.drawImage(icon.topLeft(), FLogoIcon);
        int y = p.y();
        for (const QString &line : ZoneLabels(APictures.Data(), k, ALabels)) {
            const bool rowExposed =
                AExposed.isEmpty() || (y <= AExposed.bottom() && y + metrics.height() >= AExposed.top());
            if (!line.isEmpty() && rowExposed) {
                const TLabelText &label = LabelText(line, font);
                const QRect text(p.x(), y, label.Width, metrics.height());
                if (!AExposed.isEmpty() && !text.adjusted(-2, 0, 2, 0).intersects(AExposed)) {
                    y += LabelStep;
                    continue;
                }
                APainter.fillRect(text.adjusted(-2, 0, 2, 0), band);
                APainter.setPen(Qt::white);
                APainter.drawStaticText(text.topLeft(), label.Text);
            }
            y += LabelStep;
        }
    }
    APainter.restore();
}
