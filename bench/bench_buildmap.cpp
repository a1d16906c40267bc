// build-map on the large generated scenario (about 3000 territories on a
// 4096 x 4096 map): the territory bitmap and the zones rebuilt from the
// scenario's own PNG tone map, against the decode of the same PNG alone by
// the fastest decoder at hand, in the same run:
//  - the command line's work once the scenario is open: the tone map read
//    and made into the bitmap, the zones following it, the save (map.bt
//    and the INI files);
//  - the window's "Custom tone map" once the file is chosen: the same
//    without the save, with what undo keeps and the tone map shown;
//  - the decoders: Qt's reader, libpng's simplified API into RGB, and
//    libpng row by row into a 32-bit picture in huge pages (as the editor
//    decodes, without finding the areas).
// Every run starts from the scenario's files as they were generated. The
// whole command (a velmora-mod process) is timed too, for the record.
#include "BenchPeers.h"
#include "LargeScenario.h"

#include "editor/EditHistory.h"
#include "editor/MainData.h"
#include "editor/MapCommands.h"
#include "editor/MapOperations.h"
#include "editor/MapPictures.h"
#include "editor/ProjectOpen.h"
#include "gamedata/ScenarioInfo.h"
#include "map/MapBuffer.h"
#include "shell/StartUp.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QImageReader>
#include <QProcess>

#include <sys/resource.h>

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

const int Runs = 7;

// CPU seconds of every thread of the process so far.
double CpuSeconds()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Wall seconds of AWork; ACpu, when given, gets the least CPU seconds of
// all threads it has seen a run take.
double Seconds(const std::function<void()> &AWork, double *ACpu = nullptr)
{
    const double cpu = CpuSeconds();
    QElapsedTimer timer;
    timer.start();
    AWork();
    const double wall = timer.nsecsElapsed() / 1e9;
    if (ACpu)
        *ACpu = std::min(*ACpu, CpuSeconds() - cpu);
    return wall;
}

// The scenario's files as they were generated: every run starts from them.
class TSnapshot
{
public:
    explicit TSnapshot(const QString &ARoot) : FRoot(ARoot)
    {
        ForEach([this](const QString &APath) {
            QFile file(APath);
            if (file.open(QIODevice::ReadOnly))
                FFiles.insert(APath, {file.readAll(), QFileInfo(APath).lastModified()});
        });
    }
    // Puts back what a run changed, and removes what it added.
    void Restore() const
    {
        ForEach([this](const QString &APath) {
            const auto found = FFiles.constFind(APath);
            if (found == FFiles.cend()) {
                QFile::remove(APath);
            } else if (QFileInfo(APath).lastModified() != found->second) {
                QFile file(APath);
                if (file.open(QIODevice::WriteOnly))
                    file.write(found->first);
                file.close();
                file.setFileTime(found->second, QFileDevice::FileModificationTime);
            }
        });
    }

private:
    // The scenario's and the maps' files; the pictures of the game's
    // folders are never written.
    void ForEach(const std::function<void(const QString &)> &AVisit) const
    {
        for (const char *folder : {"/campanings", "/maps"}) {
            QDirIterator it(FRoot + QLatin1String(folder), QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext())
                AVisit(it.next());
        }
    }

    QString FRoot;
    QHash<QString, std::pair<QByteArray, QDateTime>> FFiles;
};

// libpng as its manual shows it: the simplified API, 8-bit RGB.
bool DecodeSimplified(const QByteArray &AFile)
{
    png_image image {};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, AFile.constData(), size_t(AFile.size())))
        return false;
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> pixels(PNG_IMAGE_SIZE(image));
    const bool ok = png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) != 0;
    png_image_free(&image);
    return ok;
}

// As the editor decodes a tone map: row by row into a 32-bit picture
// (blue, green, red, 255) in huge pages.
struct TRowSource {
    const QByteArray *File;
    size_t Offset;
};

void ReadFromMemory(png_structp APng, png_bytep ATarget, size_t ALength)
{
    auto *source = static_cast<TRowSource *>(png_get_io_ptr(APng));
    if (size_t(source->File->size()) - source->Offset < ALength)
        png_error(APng, "short file");
    std::memcpy(ATarget, source->File->constData() + source->Offset, ALength);
    source->Offset += ALength;
}

bool DecodeRows(const QByteArray &AFile, QImage &APicture)
{
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    TRowSource source {&AFile, 0};
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_read_fn(png, &source, ReadFromMemory);
    png_read_info(png, info);
    png_set_bgr(png);
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_read_update_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info), height = png_get_image_height(png, info);
    APicture = QImage(int(width), int(height), QImage::Format_RGB32);
    AdviseHugePages(APicture.bits(), quint64(APicture.sizeInBytes()));
    for (png_uint_32 y = 0; y < height; ++y)
        png_read_row(png, APicture.scanLine(int(y)), nullptr);
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    TLargeScenario large;
    if (!large.Make())
        return 1;
    QString toneMap;
    QDirIterator maps(large.Data + QStringLiteral("/maps"), {QStringLiteral("ToneMap.png")}, QDir::Files,
                      QDirIterator::Subdirectories);
    if (maps.hasNext())
        toneMap = maps.next();
    QFile toneMapFile(toneMap);
    if (toneMap.isEmpty() || !toneMapFile.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "no ToneMap.png in the large scenario\n");
        return 1;
    }
    const QByteArray toneMapBytes = toneMapFile.readAll();
    const TSnapshot snapshot(large.Data);
    QImageReader::setAllocationLimit(2048);

    // Turns of every measurement, so that a disturbance of the shared
    // machine hits them alike; the best of each is taken.
    double qt = 1e9, simplified = 1e9, rows = 1e9, command = 1e9, window = 1e9;
    double rowsCpu = 1e9, commandCpu = 1e9, windowCpu = 1e9;
    int areas = 0;
    for (int run = 0; run < Runs; ++run) {
        qt = std::min(qt, Seconds([&] { QImageReader(toneMap).read(); }));
        simplified = std::min(simplified, Seconds([&] { DecodeSimplified(toneMapBytes); }));
        rows = std::min(rows, Seconds(
                                  [&] {
                                      QImage picture;
                                      DecodeRows(toneMapBytes, picture);
                                  },
                                  &rowsCpu));
        {
            snapshot.Restore();
            TMainData data;
            OpenProject(data, large.Campaign, large.Scenario);
            command = std::min(command, Seconds(
                                            [&] {
                                                TMapOperations::UseBitMap(data,
                                                                          TMapOperations::ReadToneMap(toneMap).Bitmap);
                                                data.Save();
                                            },
                                            &commandCpu));
            areas = data.Scenario()->Map().AreasCount();
        }
        {
            snapshot.Restore();
            TMainData data;
            TMapPictures &pictures = data.Pictures();
            OpenProject(data, large.Campaign, large.Scenario);
            pictures.MapLoaded();
            // The window reads the tone map as a background task and pushes
            // the step after it; here both run on this thread, with the pool
            // as free as the window leaves it.
            window = std::min(window, Seconds(
                                          [&] {
                                              data.History().Push(new TLoadToneMapCommand(
                                                  pictures, TMapOperations::ReadToneMap(toneMap)));
                                          },
                                          &windowCpu));
            data.History().Stack().clear();
        }
    }
    snapshot.Restore();

    std::printf("Tone map %s: %d areas\n", qPrintable(QFileInfo(toneMap).fileName()), areas);
    PrintLoadAverage();
    std::printf("Decoding alone (best of %d): Qt's reader %.3f s, libpng simplified API %.3f s, libpng rows into "
                "huge pages %.3f s\n",
                Runs, qt, simplified, rows);
    const double fastest = std::min({qt, simplified, rows});
    std::printf("build-map (scenario open; read, areas, zones, save) %.3f s; the window's \"Custom tone map\" "
                "(read, areas, zones, undo, shown) %.3f s\n",
                command, window);
    // Both run on two threads (decoding, finding the areas): on a machine
    // whose cores are busy with other work they take as long as their CPU
    // time, which is printed beside, with the decode's own.
    std::printf("CPU time of all threads (least of %d): build-map %.3f s, \"Custom tone map\" %.3f s, libpng rows "
                "into huge pages %.3f s\n",
                Runs, commandCpu, windowCpu, rowsCpu);
    PrintRatio("build-map vs the fastest decode of the PNG", command / fastest, "goal <= 1.25x");
    PrintRatio("\"Custom tone map\" vs the fastest decode of the PNG", window / fastest, "goal <= 1.25x");

#ifdef VELMORA_MOD
    // The whole command as a modder runs it, for the record: the process,
    // the start-up and the open of the scenario included.
    double process = 1e9;
    for (int run = 0; run < Runs; ++run) {
        snapshot.Restore();
        QProcess mod;
        QElapsedTimer timer;
        timer.start();
        mod.start(QStringLiteral(VELMORA_MOD),
                  {QStringLiteral("/data"), large.Data, QStringLiteral("/documents"),
                   large.Dir.filePath(QStringLiteral("docs")), QStringLiteral("build-map"), large.Campaign,
                   large.Scenario, toneMap});
        if (!mod.waitForFinished(600000) || mod.exitCode() != 0) {
            std::fprintf(stderr, "velmora-mod build-map failed: %s\n", mod.readAllStandardError().constData());
            break;
        }
        process = std::min(process, timer.nsecsElapsed() / 1e9);
    }
    snapshot.Restore();
    std::printf("velmora-mod build-map, the whole process: %.3f s (%.2fx the fastest decode)\n", process,
                process / fastest);
#endif
    ShutDown();
    return 0;
}
