#include "formats/png/adler32.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kolbrix {

namespace {

constexpr uint32_t kModulus = 65521;
// The most bytes whose sums fit 32 bits before they must be reduced (zlib's NMAX), in whole
// vectors of sixteen.
constexpr std::size_t kRun = 5552 / 16 * 16;

#if defined(__SSE2__)
uint32_t LanesSum(__m128i v) {
  v = _mm_add_epi32(v, _mm_shuffle_epi32(v, _MM_SHUFFLE(1, 0, 3, 2)));
  v = _mm_add_epi32(v, _mm_shuffle_epi32(v, _MM_SHUFFLE(2, 3, 0, 1)));
  return uint32_t(_mm_cvtsi128_si32(v));
}

// Per vector of bytes b0..b15 taken with the first sum at s1: s1 grows by their sum and s2 by
// 16 * s1 + 16 b0 + 15 b1 + ... + 1 b15. The 16 * s1 is gathered as the sum of the running
// byte sums before each vector.
void AddVectors(const uint8_t* p, std::size_t bytes, uint32_t& s1, uint32_t& s2) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i firstWeights = _mm_setr_epi16(16, 15, 14, 13, 12, 11, 10, 9);
  const __m128i lastWeights = _mm_setr_epi16(8, 7, 6, 5, 4, 3, 2, 1);
  __m128i sums = zero, sumsBefore = zero, weighted = zero;
  for (std::size_t i = 0; i < bytes; i += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
    sumsBefore = _mm_add_epi32(sumsBefore, sums);
    sums = _mm_add_epi32(sums, _mm_sad_epu8(v, zero));
    weighted = _mm_add_epi32(weighted, _mm_madd_epi16(_mm_unpacklo_epi8(v, zero), firstWeights));
    weighted = _mm_add_epi32(weighted, _mm_madd_epi16(_mm_unpackhi_epi8(v, zero), lastWeights));
  }
  const uint64_t newS2 = uint64_t(s2) + uint64_t(s1) * bytes + 16 * uint64_t(LanesSum(sumsBefore)) +
                         LanesSum(weighted);
  s1 = uint32_t((uint64_t(s1) + LanesSum(sums)) % kModulus);
  s2 = uint32_t(newS2 % kModulus);
}
#endif

}  // namespace

uint32_t Adler32(uint32_t adler, ByteSpan data) {
  uint32_t s1 = adler & 0xFFFF, s2 = adler >> 16;
  const uint8_t* p = data.data();
  std::size_t left = data.size();
#if defined(__SSE2__)
  while (left >= 16) {
    const std::size_t bytes = std::min(left, kRun) / 16 * 16;
    AddVectors(p, bytes, s1, s2);
    p += bytes;
    left -= bytes;
  }
#endif
  while (left > 0) {
    const std::size_t bytes = std::min(left, kRun);
    for (std::size_t i = 0; i < bytes; ++i) {
      s1 += p[i];
      s2 += s1;
    }
    s1 %= kModulus;
    s2 %= kModulus;
    p += bytes;
    left -= bytes;
  }
  return s2 << 16 | s1;
}

}  // namespace kolbrix
