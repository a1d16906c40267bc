/*
 * Keeps a view in step with a possibly shared map image and manages the view's highlights: custom
 * ones first, then at most one automatic highlight kept last, whose index FAutoBacklight holds (-1
 * when there is none). TGlobalMap adds zoomed copies of the picture, made lazily per zoom level
 * and dropped when the picture or size changes. It draws the visible window and then every
 * highlight onto its painter. Loading goes through the image; a load that replaces the bitmap also
 * sets the output size.
 */
#include "map/view/GlobalMap.h"

#include "support/Exceptions.h"

#include <QPainter>
#include <QScopeGuard>

// ---------------------------------------------------------------------------
// TGlobalMapBase

TGlobalMapBase::TGlobalMapBase(std::shared_ptr<TMapImage> AImage)
    : FImage(AImage ? std::move(AImage) : std::make_shared<TMapImage>())
{
    // The sizes are copied here and refreshed only through ImageChanged.
    FWidth = FImage->Width();
    FHeight = FImage->Height();
    // The subscription is kept in FImageChanged; the callback captures this.
    FImageChanged = FImage->Changed.Subscribe([this](int AChanges) { ImageChanged(AChanges); });
}

TGlobalMapBase::~TGlobalMapBase() = default;

void TGlobalMapBase::ImageChanged(int AChanges)
{
    if (AChanges & TMapImage::icSize) {
        FWidth = FImage->Width();
        FHeight = FImage->Height();
    }
    // The automatic highlight is removed when the bitmap changes.
    if ((AChanges & TMapImage::icBitmap) && FAutoBacklight >= 0) {
        // The highlight was traced in the bitmap that went.
        FBacklightList.erase(FBacklightList.begin() + FAutoBacklight);
        FAutoBacklight = -1;
    }
    // RefreshScales does nothing in the base class; TGlobalMap drops its scaled copies there.
    if (AChanges & (TMapImage::icPicture | TMapImage::icSize))
        RefreshScales();
}

void TGlobalMapBase::PathArea(qint32 X, qint32 Y, bool UseAround, const TPathAreaCallback &Callback) const
{
    PathAreaWith(X, Y, UseAround, Callback);
}

void TGlobalMapBase::PathArea(qint32 Area, bool UseAround, const TPathAreaCallback &Callback) const
{
    const QPoint centre = GetAreaCenter(Area);
    PathAreaWith(centre.x(), centre.y(), UseAround, Callback);
}

int TGlobalMapBase::AddCustomBacklight(std::unique_ptr<TBacklightBase> ABacklight)
{
    // With no automatic highlight, the new one is simply appended.
    if (FAutoBacklight < 0) {
        FBacklightList.push_back(std::move(ABacklight));
        return int(FBacklightList.size()) - 1;
    }
    // Custom highlights go under the automatic one, which stays last.
    const int index = int(FBacklightList.size()) - 1;
    FBacklightList.insert(FBacklightList.begin() + index, std::move(ABacklight));
    ++FAutoBacklight;
    return index;
}

TBacklightBase *TGlobalMapBase::GetCustomBacklight(int Index) const
{
    // CustomBacklightCount leaves out the automatic highlight, so its index is out of reach here.
    if (Index < 0 || Index >= CustomBacklightCount())
        return nullptr;
    return FBacklightList[size_t(Index)].get();
}

void TGlobalMapBase::SetCustomBacklight(int Index, std::unique_ptr<TBacklightBase> ABacklight)
{
    if (Index < 0 || Index >= CustomBacklightCount())
        return;
    // The assignment destroys the highlight that was stored before.
    FBacklightList[size_t(Index)] = std::move(ABacklight);
}

std::unique_ptr<TBacklightBase> TGlobalMapBase::ExtractCustomBacklight(int Index)
{
    if (Index < 0 || Index >= CustomBacklightCount())
        return nullptr;
    std::unique_ptr<TBacklightBase> result = std::move(FBacklightList[size_t(Index)]);
    FBacklightList.erase(FBacklightList.begin() + Index);
    // Removing an entry in front of the automatic highlight shifts its index down by one.
    if (FAutoBacklight >= 0)
        --FAutoBacklight;
    return result;
}

void TGlobalMapBase::DeleteCustomBacklight(int Index)
{
    // The returned pointer is discarded, so the highlight is freed.
    ExtractCustomBacklight(Index);
}

TBacklightBase *TGlobalMapBase::Backlight(int AIndex) const
{
    // Unlike the custom accessors, a bad index throws here instead of giving null.
    if (AIndex < 0 || AIndex >= BacklightCount())
        throw EArgumentOutOfRangeException();
    return FBacklightList[size_t(AIndex)].get();
}

TBacklightAuto *TGlobalMapBase::AutoBacklight() const
{
    // FAutoBacklight is set only by SetBacklight, to an entry it built as TBacklightAuto, and is
    // only shifted afterwards.
    return FAutoBacklight >= 0 ? static_cast<TBacklightAuto *>(FBacklightList[size_t(FAutoBacklight)].get())
                               : nullptr;
}

// ---------------------------------------------------------------------------
// TGlobalMap

TGlobalMap::TGlobalMap(QPainter *AOutput) : TGlobalMap(nullptr, AOutput) {}

TGlobalMap::TGlobalMap(std::shared_ptr<TMapImage> AImage, QPainter *AOutput)
    : TGlobalMapBase(std::move(AImage))
    , FOutput(AOutput)
{
    // Entry 0 stays unused, since level 0 draws the full-size picture.
    FScaled.resize(1);
}

TGlobalMap::~TGlobalMap() = default;

namespace {

// A bitmap read is taken even when the picture's size differs: the output
// follows it then too.
template <typename TLoad>
void LoadAndSize(TGlobalMap &AView, qint32 AOutWidth, qint32 AOutHeight, TLoad &&ALoad)
{
    // Only the bitmap pointer before and after the load tells whether the bitmap was replaced.
    const TBitMapFileData *before = AView.BitMap();
    // The guard also runs when the load throws, so a bitmap taken before the failure still sets
    // the output size.
    const auto output = qScopeGuard([&] {
        if (AView.BitMap() != before) {
            AView.SetOutWidth(AOutWidth);
            AView.SetOutHeight(AOutHeight);
        }
    });
    ALoad();
}

} // namespace

void TGlobalMap::Load(const QString &AMap, const QString &ABitMap, qint32 AOutWidth, qint32 AOutHeight)
{
    LoadAndSize(*this, AOutWidth, AOutHeight, [&] { FImage->Load(AMap, ABitMap); });
}

void TGlobalMap::Load(QIODevice &AMap, QIODevice &ABitMap, qint32 AOutWidth, qint32 AOutHeight,
                      const QString &AMapName, const QString &ABitMapName)
{
    LoadAndSize(*this, AOutWidth, AOutHeight, [&] { FImage->Load(AMap, ABitMap, AMapName, ABitMapName); });
}

void TGlobalMap::SetScale(qint32 Value)
{
    TScrollGraphic::SetScale(Value);
    // Only grows, keeping copies already made for other levels.
    if (FScaled.size() < size_t(Value) + 1)
        FScaled.resize(size_t(Value) + 1);
}

qint32 TGlobalMap::ScaleWidth() const
{
    // Level 0 uses the picture's own size rather than FWidth and FHeight.
    if (FScale == 0)
        return FImage->Picture()->width();
    return ConvertToCurrentScale(FWidth);
}

qint32 TGlobalMap::ScaleHeight() const
{
    if (FScale == 0)
        return FImage->Picture()->height();
    return ConvertToCurrentScale(FHeight);
}

const QImage &TGlobalMap::ScaledMap()
{
    const QImage &full = *FImage->Picture();
    if (FScale == 0)
        return full;
    std::shared_ptr<QImage> &entry = FScaled[size_t(FScale)];
    if (!entry) {
        // One smooth stretch of the whole full-size picture per level.
        const QSize size(ScaleWidth(), ScaleHeight());
        // An empty result is cached too, so the stretch is not retried on every draw.
        if (full.isNull() || size.isEmpty())
            entry = std::make_shared<QImage>();
        else
            entry = std::make_shared<QImage>(
                full.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    }
    return *entry;
}

void TGlobalMap::RefreshScales()
{
    for (std::shared_ptr<QImage> &scaled : FScaled)
        scaled.reset();
    SetScale(FScale);
}

void TGlobalMap::UpdateImage()
{
    if (FOutput == nullptr)
        return;
    const QImage &picture = ScaledMap();
    if (picture.isNull())
        return;
    // The window's origin in the current level's pixels.
    const qint32 sx = ConvertToCurrentScale(FCurrX), sy = ConvertToCurrentScale(FCurrY);
    // Only the part of the window the picture covers; the rest stays as it is.
    const QRect source = QRect(sx, sy, FOutWidth, FOutHeight).intersected(picture.rect());
    if (!source.isEmpty())
        FOutput->drawImage(QPoint(FOffsetX + source.x() - sx, FOffsetY + source.y() - sy), picture, source);
    // Highlights are placed in display pixels of their level, so the same shift puts them into the
    // window.
    const QPoint offset(FOffsetX - sx, FOffsetY - sy);
    for (const std::unique_ptr<TBacklightBase> &backlight : FBacklightList)
        backlight->Draw(*FOutput, offset);
}

void TGlobalMap::SetBacklight(const QPoint &Pos, const QColor &Color)
{
    const qint32 area = GetAreaAt(Pos);
    // 0 means no area under Pos, and any automatic highlight is removed.
    if (area == 0) {
        StopBacklight();
        return;
    }
    if (TBacklightAuto *current = AutoBacklight()) {
        // The same area keeps its highlight unchanged, even when Color differs.
        if (current->Area() == area)
            return;
        StopBacklight();
    }
    std::unique_ptr<TBacklightAuto> backlight =
        FBacklightGenerator ? FBacklightGenerator() : std::make_unique<TBacklight>();
    TBacklightAuto *built = backlight.get();
    // The highlight is listed before it is built, so BuildArea already sees it as the automatic
    // one.
    FBacklightList.push_back(std::move(backlight));
    FAutoBacklight = int(FBacklightList.size()) - 1;
    try {
        built->BuildArea(*this, area, Color);
    } catch (...) {
        StopBacklight();
        throw;
    }
}

void TGlobalMap::StopBacklight()
{
    if (FAutoBacklight < 0)
        return;
    // The automatic highlight is freed when it is erased.
    FBacklightList.erase(FBacklightList.begin() + FAutoBacklight);
    FAutoBacklight = -1;
}
