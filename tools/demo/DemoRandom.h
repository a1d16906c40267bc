#pragma once

#include <QList>
#include <QtGlobal>

#include <cmath>

// A small generator of our own: std's distributions differ between library
// versions, and the demo must come out byte for byte the same everywhere.
class TDemoRandom
{
public:
    explicit TDemoRandom(quint64 ASeed) : FState(ASeed) {}

    quint64 Next()
    {
        quint64 z = (FState += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // In [ALow, AHigh], both included.
    int Int(int ALow, int AHigh)
    {
        if (AHigh <= ALow)
            return ALow;
        return ALow + int(Next() % quint64(AHigh - ALow + 1));
    }
    // In [0, 1).
    double Real() { return double(Next() >> 11) * (1.0 / 9007199254740992.0); }
    double Real(double ALow, double AHigh) { return ALow + (AHigh - ALow) * Real(); }
    bool Chance(double AProbability) { return Real() < AProbability; }
    template <typename T>
    const T &Pick(const QList<T> &AItems)
    {
        return AItems.at(Int(0, int(AItems.size()) - 1));
    }

private:
    quint64 FState;
};

// Smooth value noise on an integer lattice, and its sum over octaves.
namespace DemoNoise {

inline quint32 Hash(qint32 X, qint32 Y, quint32 ASeed)
{
    quint32 h = ASeed * 0x27D4EB2Du + quint32(X) * 0x165667B1u + quint32(Y) * 0x9E3779B1u;
    h ^= h >> 15;
    h *= 0x85EBCA77u;
    h ^= h >> 13;
    h *= 0xC2B2AE3Du;
    h ^= h >> 16;
    return h;
}

inline double Lattice(qint32 X, qint32 Y, quint32 ASeed)
{
    return double(Hash(X, Y, ASeed)) * (1.0 / 4294967296.0);
}

// In [0, 1).
inline double Value(double X, double Y, quint32 ASeed)
{
    const double fx = std::floor(X);
    const double fy = std::floor(Y);
    const qint32 x0 = qint32(fx);
    const qint32 y0 = qint32(fy);
    double tx = X - fx;
    double ty = Y - fy;
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    const double a = Lattice(x0, y0, ASeed);
    const double b = Lattice(x0 + 1, y0, ASeed);
    const double c = Lattice(x0, y0 + 1, ASeed);
    const double d = Lattice(x0 + 1, y0 + 1, ASeed);
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

// In [0, 1); AOctaves layers, each of double frequency and half weight.
inline double Fractal(double X, double Y, quint32 ASeed, int AOctaves)
{
    double sum = 0;
    double weight = 1;
    double total = 0;
    for (int i = 0; i < AOctaves; ++i) {
        sum += weight * Value(X, Y, ASeed + quint32(i) * 7919u);
        total += weight;
        X *= 2;
        Y *= 2;
        weight *= 0.5;
    }
    return sum / total;
}

} // namespace DemoNoise
