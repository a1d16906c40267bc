/*
 * Manages the malloc blocks behind map pixel buffers, advises the kernel to back large ones with
 * huge pages, and estimates free memory. After a successful realloc the pointer is released from
 * the TMapBuffer before the reset, because realloc has already freed or moved the old block.
 */
#include "map/MapBuffer.h"

#include <QFile>

#include <cstring>
#include <new>
#include <sys/mman.h>
#include <unistd.h>

namespace {

constexpr quint64 HugePage = quint64(2) << 20;

} // namespace

TMapBuffer AllocateMapBuffer(quint64 ASize, bool AZeroed)
{
    // Sizes beyond half of size_t's range are refused, so the cast to size_t below cannot truncate
    // them.
    if (ASize > quint64(std::numeric_limits<size_t>::max() / 2))
        throw std::bad_alloc();
    // A zero size asks for 1 byte, since malloc(0) may return null, which the check below would
    // take for failure.
    const size_t size = size_t(ASize ? ASize : 1);
    // calloc skips clearing memory that comes fresh from the kernel.
    void *block = AZeroed ? std::calloc(size, 1) : std::malloc(size);
    if (!block)
        throw std::bad_alloc();
    AdviseHugePages(block, size);
    return TMapBuffer(static_cast<quint8 *>(block));
}

void AdviseHugePages(void *AStart, quint64 ASize)
{
#ifdef MADV_HUGEPAGE
    if (AStart != nullptr && ASize >= 4 * HugePage) {
        // Start rounds up and end rounds down to 2 MiB boundaries: an 8 MiB block at 0x100000
        // gives 0x200000 to 0x800000, so 6 MiB are advised.
        const quintptr start = (quintptr(AStart) + HugePage - 1) & ~quintptr(HugePage - 1);
        const quintptr end = (quintptr(AStart) + ASize) & ~quintptr(HugePage - 1);
        if (end > start)
            madvise(reinterpret_cast<void *>(start), size_t(end - start), MADV_HUGEPAGE);
    }
#else
    Q_UNUSED(AStart);
    Q_UNUSED(ASize);
#endif
}

void GrowMapBuffer(TMapBuffer &ABuffer, quint64 ANewSize)
{
    if (ANewSize > quint64(std::numeric_limits<size_t>::max() / 2))
        throw std::bad_alloc();
    void *block = std::realloc(ABuffer.get(), size_t(ANewSize ? ANewSize : 1));
    if (!block)
        throw std::bad_alloc();
    (void)ABuffer.release();
    ABuffer.reset(static_cast<quint8 *>(block));
}

void ShrinkMapBuffer(TMapBuffer &ABuffer, quint64 ANewSize)
{
    if (!ABuffer)
        return;
    if (void *block = std::realloc(ABuffer.get(), size_t(ANewSize ? ANewSize : 1))) {
        (void)ABuffer.release();
        ABuffer.reset(static_cast<quint8 *>(block));
    }
}

quint64 AvailableMemory()
{
    QFile info(QStringLiteral("/proc/meminfo"));
    if (info.open(QIODevice::ReadOnly)) {
        const QList<QByteArray> lines = info.readAll().split('\n');
        for (const QByteArray &line : lines)
            if (line.startsWith("MemAvailable:")) {
                bool ok = false;
                // A line such as "MemAvailable:   123456 kB" loses its 13-character key, and its
                // first number, in kB, is taken.
                const quint64 kb = line.mid(13).trimmed().split(' ').value(0).toULongLong(&ok);
                if (ok)
                    return kb * 1024;
            }
    }
    const long pages = sysconf(_SC_AVPHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pages > 0 && pageSize > 0)
        return quint64(pages) * quint64(pageSize);
    // No known figure reads as unlimited memory.
    return std::numeric_limits<quint64>::max();
}
