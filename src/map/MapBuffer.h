#pragma once

#include <QtGlobal>

#include <cstdlib>
#include <memory>

// Pixel buffers of territory maps run to hundreds of megabytes; they are
// plain malloc blocks so that they can be shrunk in place and so that large
// ones can ask the kernel for huge pages (far fewer page faults).
struct TMapBufferDeleter
{
    void operator()(quint8 *P) const noexcept { std::free(P); }
};
using TMapBuffer = std::unique_ptr<quint8[], TMapBufferDeleter>;

// Uninitialised (or zeroed) block of ASize bytes; throws std::bad_alloc.
TMapBuffer AllocateMapBuffer(quint64 ASize, bool AZeroed = false);
// Makes the block ANewSize bytes long, keeping its content; may move it.
// Growing throws std::bad_alloc on failure; a failed shrink keeps the block.
void GrowMapBuffer(TMapBuffer &ABuffer, quint64 ANewSize);
void ShrinkMapBuffer(TMapBuffer &ABuffer, quint64 ANewSize);
// Asks the kernel for huge pages for the whole 2 MB pages of a block of
// ASize bytes not yet touched; small blocks are left alone.
void AdviseHugePages(void *AStart, quint64 ASize);
// Bytes of memory the system can still give without swapping.
quint64 AvailableMemory();
