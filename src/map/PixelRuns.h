#pragma once

#include <QtGlobal>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

// First index at or after AFrom + 1 whose pixel differs from pixel AFrom
// (or ACount). Territory maps are long runs of one value, so comparing 16
// bytes at a time is what keeps run-length coding and raster scans fast.
template <typename TPixel>
inline quint64 RunEnd(const TPixel *APixels, quint64 AFrom, quint64 ACount)
{
    static_assert(sizeof(TPixel) == 1 || sizeof(TPixel) == 2 || sizeof(TPixel) == 4);
    const TPixel value = APixels[AFrom];
    quint64 i = AFrom + 1;
#ifdef __SSE2__
    __m128i pattern;
    if constexpr (sizeof(TPixel) == 1)
        pattern = _mm_set1_epi8(char(value));
    else if constexpr (sizeof(TPixel) == 2)
        pattern = _mm_set1_epi16(short(value));
    else
        pattern = _mm_set1_epi32(int(value));
    constexpr quint64 PerBlock = 16 / sizeof(TPixel);
    while (i + PerBlock <= ACount) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i *>(APixels + i));
        const unsigned equal = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(block, pattern)));
        if (equal != 0xFFFF)
            return i + unsigned(__builtin_ctz(~equal)) / sizeof(TPixel);
        i += PerBlock;
    }
#endif
    while (i < ACount && APixels[i] == value)
        ++i;
    return i;
}
