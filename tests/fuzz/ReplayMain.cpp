// Replays a fuzz target over its seed corpus and over deterministic mutations
// of the seeds (bit flips, truncations, insertions, byte runs), so the
// ordinary build keeps every target honest without libFuzzer.
#include <QByteArray>
#include <QDir>
#include <QFile>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);

namespace {

void Run(const QByteArray &AData)
{
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t *>(AData.constData()), size_t(AData.size()));
}

QByteArray Mutate(QByteArray AData, std::mt19937 &ARandom)
{
    const int steps = 1 + int(ARandom() % 4);
    for (int s = 0; s < steps; ++s) {
        const int size = int(AData.size());
        switch (ARandom() % 6) {
        case 0: // flip a bit
            if (size > 0)
                AData[int(ARandom() % size)] ^= char(1 << (ARandom() % 8));
            break;
        case 1: // truncate
            if (size > 0)
                AData.truncate(int(ARandom() % size));
            break;
        case 2: // insert random bytes
        {
            QByteArray chunk;
            for (int i = 0, n = 1 + int(ARandom() % 16); i < n; ++i)
                chunk.append(char(ARandom()));
            AData.insert(size ? int(ARandom() % size) : 0, chunk);
            break;
        }
        case 3: // overwrite with an extreme byte run
            if (size > 0) {
                const int at = int(ARandom() % size);
                const char fill = (ARandom() % 2) ? char(0xFF) : char(0);
                for (int i = at; i < size && i < at + 8; ++i)
                    AData[i] = fill;
            }
            break;
        case 4: // duplicate a slice
            if (size > 0) {
                const int at = int(ARandom() % size);
                AData.append(AData.mid(at, 64));
            }
            break;
        default: // set a byte to a random value
            if (size > 0)
                AData[int(ARandom() % size)] = char(ARandom());
            break;
        }
    }
    return AData;
}

} // namespace

int main(int argc, char **argv)
{
    QString corpus;
    int mutations = 1000;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--mutations=", 12) == 0)
            mutations = std::atoi(argv[i] + 12);
        else
            corpus = QString::fromLocal8Bit(argv[i]);
    }
    std::vector<QByteArray> seeds;
    seeds.push_back(QByteArray());
    if (!corpus.isEmpty()) {
        const QDir dir(corpus);
        for (const QString &name : dir.entryList(QDir::Files, QDir::Name)) {
            QFile file(dir.filePath(name));
            if (file.open(QIODevice::ReadOnly))
                seeds.push_back(file.readAll());
        }
    }
    for (const QByteArray &seed : seeds)
        Run(seed);
    std::mt19937 random(12345);
    for (int i = 0; i < mutations; ++i)
        Run(Mutate(seeds[size_t(i) % seeds.size()], random));
    std::printf("replayed %zu seeds and %d mutations\n", seeds.size(), mutations);
    return 0;
}
