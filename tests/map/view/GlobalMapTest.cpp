// The map view: drawing, scaled pictures, highlights, unique objects, loading.
#include "ViewTestUtils.h"

#include "TestUtils.h"
#include "map/view/EditGB.h"
#include "support/Exceptions.h"
#include "vfs/DiskPathResolver.h"
#include "vfs/FileManager.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QPainter>
#include <QTemporaryDir>

#include <memory>
#include <tuple>

namespace {

const QColor Lime(0, 255, 0);

// A highlight that counts its builds and paints one opaque pixel per draw.
class TCountingBacklight : public TBacklight
{
public:
    // The counter belongs to the test and must outlive the highlight.
    explicit TCountingBacklight(int *ABuilds) : FBuilds(ABuilds) {}
    // Counts first, then defers to TBacklight, so drawing matches a plain highlight.
    void BuildArea(TGlobalMapBase &Map, qint32 Area, const QColor &AColor) override
    {
        ++*FBuilds;
        TBacklight::BuildArea(Map, Area, AColor);
    }

private:
    int *FBuilds;
};

// A custom highlight: one opaque square of its colour at (X, Y).
class TSquare : public TBacklightBase
{
public:
    // Sets the base class's position fields directly. The size is fixed at 3 x 3.
    TSquare(int AX, int AY, QRgb AColour) : FColour(AColour)
    {
        FX = AX;
        FY = AY;
    }
    qint32 Width() const override { return 3; }
    qint32 Height() const override { return 3; }
    void Draw(QPainter &Output, const QPoint &AOffset) const override
    {
        // Drawing adds AOffset, so the caller decides where map coordinates land on the output.
        Output.fillRect(QRect(AOffset + QPoint(FX, FY), QSize(3, 3)), QColor(FColour));
    }

private:
    QRgb FColour;
};

// Pixels still holding the fill colour show where nothing was drawn.
QImage Canvas(int AWidth, int AHeight, QRgb AFill = 0xFF123456)
{
    QImage canvas(AWidth, AHeight, QImage::Format_RGB32);
    canvas.fill(AFill);
    return canvas;
}

// Two areas side by side on a 40 x 30 picture.
struct TSmallMap
{
    TBitMapFileData Bitmap;
    TEditGB View;
    // The view shares this picture, so stamped objects change what m.Picture points to.
    std::shared_ptr<QImage> Picture = std::make_shared<QImage>(NoisePicture(40, 30));

    TSmallMap()
    {
        // The left half is area 1 and the right half area 2, as the highlight checks below
        // confirm.
        MakeBitMap(Bitmap, 40, 30, {{QRect(0, 0, 20, 30), 0xff0000}, {QRect(20, 0, 20, 30), 0x0000ff}});
        View.Image().SetBitMap(&Bitmap);
        View.Image().SetPicture(Picture);
    }
};

} // namespace

TEST(GlobalMap, UpdateImageCopiesTheWindowAtItsOffset)
{
    TSmallMap m;
    QImage canvas = Canvas(30, 20);
    QPainter painter(&canvas);
    m.View.SetOutput(&painter);
    m.View.SetOutWidth(20);
    m.View.SetOutHeight(15);
    // DragTo scrolls the picture; SetOutX and SetOutY place the window on the canvas.
    m.View.DragTo(5, 3);
    m.View.SetOutX(2);
    m.View.SetOutY(1);
    m.View.UpdateImage();
    painter.end();
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 30; ++x) {
            const bool inWindow = x >= 2 && x < 22 && y >= 1 && y < 16;
            // Canvas (x, y) inside the window shows picture (x - 2 + 5, y - 1 + 3). For example,
            // canvas (2, 1) shows picture (5, 3).
            ASSERT_EQ(canvas.pixel(x, y), inWindow ? m.Picture->pixel(x - 2 + 5, y - 1 + 3) : 0xFF123456u)
                << x << "," << y;
        }

    // A window larger than the picture: the rest of the output stays as it was.
    QImage wide = Canvas(60, 40);
    painter.begin(&wide);
    m.View.SetOutput(&painter);
    m.View.SetOutWidth(60);
    m.View.SetOutHeight(40);
    m.View.SetOutX(0);
    m.View.SetOutY(0);
    m.View.UpdateImage();
    painter.end();
    // A window wider than the picture pulls the scroll back to 0.
    EXPECT_EQ(m.View.CurrX(), 0);
    EXPECT_EQ(wide.pixel(39, 29), m.Picture->pixel(39, 29));
    // Column 40 lies beyond the 40-pixel picture and keeps the canvas fill.
    EXPECT_EQ(wide.pixel(40, 29), 0xFF123456u);
    EXPECT_EQ(wide.copy(0, 0, 40, 30), *m.Picture);
}

TEST(GlobalMap, ScaledPicturesAreMadeOncePerLevelFromTheFullPicture)
{
    TSmallMap m;
    m.View.SetOutWidth(40);
    m.View.SetOutHeight(30);
    m.View.SetScale(4);
    // Scaled sizes round to the nearest pixel, which is why 17.6 gives 18.
    EXPECT_EQ(m.View.ScaleWidth(), 23); // 23.4
    EXPECT_EQ(m.View.ScaleHeight(), 18); // 17.6
    // Each level is scaled smoothly from the full picture, not from another level.
    const QImage expected = m.Picture->scaled(23, 18, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // cacheKey identifies the image data, so an unchanged key later shows the level-4 picture was
    // kept, not rebuilt.
    const qint64 key = m.View.ScaledMap().cacheKey();
    EXPECT_EQ(m.View.ScaledMap(), expected);
    m.View.SetScale(2);
    EXPECT_EQ(m.View.ScaledMap().size(), QSize(31, 23)); // 30.6, 22.97
    m.View.SetScale(4);
    EXPECT_EQ(m.View.ScaledMap().cacheKey(), key); // kept

    QImage canvas = Canvas(23, 18);
    QPainter painter(&canvas);
    m.View.SetOutput(&painter);
    m.View.UpdateImage();
    painter.end();
    // At scale 4, UpdateImage draws exactly the scaled picture.
    EXPECT_EQ(canvas, expected);

    // A stamped object reaches the scaled pictures: the image tells its views.
    QImage dot(4, 4, QImage::Format_RGB32);
    dot.fill(Qt::white);
    m.View.Image().SetUniqueObject(0, 0, "dot", dot);
    // Stamping drops the cached level, and the next ScaledMap rebuilds it from the changed full
    // picture.
    EXPECT_NE(m.View.ScaledMap().cacheKey(), key);
    EXPECT_EQ(m.View.ScaledMap(), m.Picture->scaled(23, 18, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    EXPECT_EQ(m.View.ScaledMap().pixel(0, 0), 0xFFFFFFFFu);
}

TEST(GlobalMap, ViewsOfOneImageKeepTheirOwnZoomAndHighlightsAndFollowItsChanges)
{
    TSmallMap m;
    // A second view built on the same shared image sees its size and picture object.
    TEditGB other(m.View.SharedImage());
    EXPECT_EQ(other.Width(), 40);
    EXPECT_EQ(other.MapWithoutScale(), m.Picture);
    m.View.SetScale(4);
    other.SetScale(2);
    // Highlights belong to each view, not to the shared image.
    m.View.SetBacklightForArea(1, Lime);
    other.SetBacklightForArea(2, Lime);
    EXPECT_EQ(m.View.ScaledMap().size(), QSize(23, 18));
    EXPECT_EQ(other.ScaledMap().size(), QSize(31, 23));
    EXPECT_EQ(m.View.AutoBacklight()->Area(), 1);
    EXPECT_EQ(other.AutoBacklight()->Area(), 2);

    // An object stamped into the image reaches both views' scaled copies.
    QImage dot(8, 8, QImage::Format_RGB32);
    dot.fill(Qt::white);
    m.View.Image().SetUniqueObject(0, 0, "dot", dot);
    EXPECT_EQ(m.View.ScaledMap().pixel(0, 0), 0xFFFFFFFFu);
    EXPECT_EQ(other.ScaledMap().pixel(0, 0), 0xFFFFFFFFu);
    // Object names are looked up without regard to case.
    EXPECT_NE(other.UniqueObject("DOT"), nullptr);

    // Another bitmap: the highlights traced in the old one go from both;
    // another size reaches both.
    TBitMapFileData wider;
    MakeBitMap(wider, 60, 30, {{QRect(0, 0, 60, 30), 0x00ff00}});
    // Changing the bitmap through one view reaches the shared image. Both views drop highlights
    // traced in the old bitmap, and each keeps its own scale.
    other.Image().SetBitMap(&wider);
    EXPECT_EQ(m.View.AutoBacklight(), nullptr);
    EXPECT_EQ(other.AutoBacklight(), nullptr);
    EXPECT_EQ(m.View.Width(), 60);
    EXPECT_EQ(other.Width(), 60);
    EXPECT_EQ(m.View.Scale(), 4);
    EXPECT_EQ(other.Scale(), 2);
}

TEST(GlobalMap, AutomaticHighlightIsBuiltOnceAndDrawnLast)
{
    TSmallMap m;
    int builds = 0;
    m.View.SetBacklightGenerator([&] { return std::make_unique<TCountingBacklight>(&builds); });
    m.View.SetBacklight(QPoint(3, 3), Lime);
    // (15, 20) is still in area 1, since x is below 20, so no second build happens.
    m.View.SetBacklight(QPoint(15, 20), Lime); // same area
    EXPECT_EQ(builds, 1);
    ASSERT_NE(m.View.AutoBacklight(), nullptr);
    EXPECT_EQ(m.View.AutoBacklight()->Area(), 1);
    m.View.SetBacklightForArea(2, Lime);
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(m.View.AutoBacklight()->Area(), 2);
    // Only the automatic highlight exists yet, so the count is 1.
    EXPECT_EQ(m.View.BacklightCount(), 1);

    // Custom highlights go before the automatic one and are not counted with it.
    EXPECT_EQ(m.View.AddCustomBacklight(std::make_unique<TSquare>(19, 5, 0xFFFF0000)), 0);
    EXPECT_EQ(m.View.AddCustomBacklight(std::make_unique<TSquare>(30, 5, 0xFF0000FF)), 1);
    EXPECT_EQ(m.View.CustomBacklightCount(), 2);
    // Custom highlights come first, and the automatic one follows at index CustomBacklightCount.
    EXPECT_EQ(m.View.Backlight(2), m.View.AutoBacklight());
    EXPECT_EQ(m.View.GetCustomBacklight(2), nullptr);

    QImage canvas = Canvas(40, 30);
    QPainter painter(&canvas);
    m.View.SetOutput(&painter);
    m.View.SetOutWidth(40);
    m.View.SetOutHeight(30);
    m.View.UpdateImage();
    painter.end();
    // Area 2's outline (column 19) is drawn over the red square at (19..21, 5..7).
    EXPECT_EQ(canvas.pixel(19, 6), Lime.rgb());
    // (20, 6) is inside area 2. A simple highlight has no fill, so the red square shows there.
    EXPECT_EQ(canvas.pixel(20, 6), 0xFFFF0000u);
    // The blue square covers columns 30 to 32.
    EXPECT_EQ(canvas.pixel(31, 6), 0xFF0000FFu);

    // Bad indexes read as none and change nothing.
    m.View.SetCustomBacklight(5, std::make_unique<TSquare>(0, 0, 0));
    EXPECT_EQ(m.View.ExtractCustomBacklight(-1), nullptr);
    EXPECT_EQ(m.View.BacklightCount(), 3);
    // Extracting hands ownership to the caller and removes the entry from the view.
    std::unique_ptr<TBacklightBase> first = m.View.ExtractCustomBacklight(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->X(), 19);
    EXPECT_EQ(m.View.CustomBacklightCount(), 1);
    // With one custom entry left, the automatic highlight moves to index 1.
    EXPECT_EQ(m.View.Backlight(1), m.View.AutoBacklight());
    m.View.DeleteCustomBacklight(0);
    EXPECT_EQ(m.View.CustomBacklightCount(), 0);
    // No custom entries remain, so the automatic highlight is at index 0 and index 1 is out of
    // range.
    EXPECT_THROW(m.View.Backlight(1), EArgumentOutOfRangeException);

    // A point of no zone removes the automatic highlight.
    TBitMapFileData holes;
    MakeBitMap(holes, 40, 30, {{QRect(5, 5, 10, 10), 0xff0000}});
    m.View.Image().SetBitMap(&holes);
    m.View.SetBacklight(QPoint(7, 7), Lime);
    ASSERT_NE(m.View.AutoBacklight(), nullptr);
    // (0, 0) lies outside the square, where the area number is 0.
    m.View.SetBacklight(QPoint(0, 0), Lime);
    EXPECT_EQ(m.View.AutoBacklight(), nullptr);
    EXPECT_EQ(m.View.BacklightCount(), 0);
}

TEST(GlobalMap, UniqueObjectsMoveAndRestoreThePicture)
{
    TSmallMap m;
    const QImage original = *m.Picture;
    QImage tree(8, 6, QImage::Format_ARGB32_Premultiplied);
    tree.fill(QColor(0, 128, 0, 128)); // translucent: the stamp mixes with the picture
    m.View.Image().SetUniqueObject(5, 5, "tree", tree);
    EXPECT_NE(m.Picture->pixel(6, 6), original.pixel(6, 6));
    // The same name in another case moves the object. The old spot is restored, and the new stamp
    // is clipped at the picture edge.
    m.View.Image().SetUniqueObject(36, 26, "TREE", tree); // moved, partly beyond the picture
    EXPECT_EQ(m.View.UniqueObjectsCount(), 1);
    EXPECT_EQ(m.View.UniqueObject("Tree")->X, 36);
    // The region checked holds the first stamp's old spot, which now matches the original again.
    EXPECT_EQ(m.Picture->copy(0, 0, 30, 20), original.copy(0, 0, 30, 20));
    EXPECT_NE(m.Picture->pixel(37, 27), original.pixel(37, 27));

    QImage rock(3, 3, QImage::Format_RGB32);
    rock.fill(Qt::black);
    m.View.Image().SetUniqueObject(10, 10, "rock", rock);
    m.View.Image().DeleteUniqueObject("Tree");
    m.View.Image().DeleteUniqueObject("Rock");
    // An unknown name is ignored, and the two deletions above match without regard to case.
    m.View.Image().DeleteUniqueObject("unknown");
    EXPECT_EQ(m.View.UniqueObjectsCount(), 0);
    // A translucent stamp cannot be undone exactly by arithmetic, so this bit-for-bit match shows
    // the covered pixels are restored.
    EXPECT_EQ(*m.Picture, original); // bit for bit

    // Clearing forgets them without restoring: used when the picture goes.
    m.View.Image().SetUniqueObject(1, 1, "rock", rock);
    m.View.Image().ClearUniqueObjects();
    m.View.Image().DeleteUniqueObject("rock");
    // After clearing, the deletion finds nothing, and the black rock stays in the picture.
    EXPECT_EQ(m.Picture->pixel(2, 2), 0xFF000000u);
}

TEST(GlobalMap, EditViewPicturesAndBitmaps)
{
    TEditGB view;
    // A fresh view holds an empty picture object rather than none.
    EXPECT_NE(view.MapWithoutScale(), nullptr); // an empty picture to begin with
    EXPECT_EQ(view.ScaleWidth(), 0);

    // A 24-bit tone map is shown as it is, converted for fast drawing.
    auto tone = std::make_shared<QImage>(20, 10, QImage::Format_BGR888);
    tone->fill(Qt::black);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x)
            tone->setPixel(x, y, x < 8 ? qRgb(255, 0, 0) : qRgb(0, 0, 255));
    view.Image().SetPicture(tone);
    EXPECT_EQ(view.MapWithoutScale(), tone);
    // The view converts the shared picture itself, so the caller's image changes format.
    EXPECT_EQ(tone->format(), QImage::Format_RGB32);

    // Without a bitmap, the tone map gives the view an owned one.
    view.Image().SetBitMap(*tone);
    ASSERT_NE(view.BitMap(), nullptr);
    EXPECT_TRUE(view.Image().BitmapOwner());
    EXPECT_EQ(view.AreasCount(), 2);
    EXPECT_EQ(view.Width(), 20);
    EXPECT_EQ(view.GetAreaAt(QPoint(9, 0)), 2);

    // A borrowed bitmap is rebuilt in place and stays the caller's.
    TBitMapFileData scenario;
    MakeBitMap(scenario, 20, 10, {{QRect(0, 0, 20, 10), 0x00ff00}});
    // A caller's bitmap is borrowed, not owned.
    view.Image().SetBitMap(&scenario);
    EXPECT_FALSE(view.Image().BitmapOwner());
    view.Image().SetBitMap(*tone);
    // The pointer is unchanged, and the scenario bitmap now holds the tone map's two areas.
    EXPECT_EQ(view.BitMap(), &scenario);
    EXPECT_EQ(scenario.AreasCount(), 2);

    QBuffer saved;
    saved.open(QIODevice::ReadWrite);
    // The saved bitmap reads back with the same areas and pixels.
    view.Image().SaveBitMap(saved, true);
    saved.seek(0);
    TBitMapFileData reread;
    reread.LoadFromStream(saved);
    EXPECT_EQ(reread.AreasCount(), 2);
    EXPECT_EQ(reread.GetAreaAt(QPoint(8, 5)), 2);

    // SetSize changes the view's size but leaves the bitmap's width at 20.
    view.Image().SetSize(50, 60);
    EXPECT_EQ(view.Width(), 50);
    EXPECT_EQ(view.BitMap()->Width(), 20);
    TEditGB empty;
    QBuffer nothing;
    nothing.open(QIODevice::WriteOnly);
    // A view with no bitmap has nothing to save and throws.
    EXPECT_THROW(empty.Image().SaveBitMap(nothing, true), EBaseException);
}

TEST(GlobalMap, LoadRefusesPicturesOfAnotherSize)
{
    QTemporaryDir dir;
    const auto writeBitMap = [&](const QString &AName, const QVector<std::pair<QRect, QRgb>> &ARects) {
        TBitMapFileData bitmap;
        MakeBitMap(bitmap, 40, 30, ARects);
        QBuffer bt;
        bt.open(QIODevice::WriteOnly);
        bitmap.SaveToStream(bt, true);
        WriteFile(dir.filePath(AName), bt.data());
    };
    writeBitMap("map.bt", {{QRect(0, 0, 20, 30), 0xff0000}, {QRect(20, 0, 20, 30), 0x0000ff}});
    writeBitMap("one.bt", {{QRect(0, 0, 40, 30), 0xff0000}});
    // Four bytes that do not form a valid bitmap file.
    WriteFile(dir.filePath("bad.bt"), "GBMX");
    const QImage picture = NoisePicture(40, 30);
    ASSERT_TRUE(picture.save(dir.filePath("map.png")));
    ASSERT_TRUE(NoisePicture(41, 30).save(dir.filePath("wide.png")));
    // The resolver is cleared so the file names below resolve inside the temporary directory.
    TDiskPathResolver::Instance().Clear();
    TFileManagerScope manager(dir.path());

    TGlobalMap view;
    // The last two arguments set the output window size, 25 x 20.
    view.Load("map.png", "map.bt", 25, 20);
    EXPECT_EQ(view.AreasCount(), 2);
    EXPECT_EQ(view.Width(), 40);
    EXPECT_EQ(view.OutWidth(), 25);
    // A new view starts at scale 1, so the scaled map equals the picture.
    EXPECT_EQ(view.ScaledMap(), picture);

    try {
        view.Load("wide.png", "one.bt", 25, 20);
        FAIL();
    } catch (const EBaseException &e) {
        EXPECT_EQ(e.Message(), "Размеры изображения и битовой карты не совпадают!");
    }
    // Load replaces the bitmap before it compares sizes, so a size error leaves the new bitmap and
    // the old picture.
    EXPECT_EQ(view.AreasCount(), 1); // the bitmap was replaced, the picture was not
    EXPECT_EQ(view.ScaledMap(), picture);

    // Damaged files are named in the error; the bitmap stays as it was.
    for (const auto &[picture, bitmap, named] : {std::tuple{"map.png", "bad.bt", "bad.bt"}, std::tuple{"bad.bt", "map.bt", "bad.bt"}}) {
        try {
            view.Load(picture, bitmap, 25, 20);
            ADD_FAILURE() << picture << " " << bitmap;
        } catch (const EBaseException &e) {
            EXPECT_TRUE(e.Message().contains(named)) << e.Message().toStdString();
        }
    }
    // Neither failure touched the one-area bitmap from the earlier load.
    EXPECT_EQ(view.AreasCount(), 1);
    // A missing file raises its own exception type.
    EXPECT_THROW(view.Load("missing.png", "map.bt", 25, 20), EFileNotFoundException);
}
