#pragma once
// Number functions: named integer properties of a ticket (counts, sums, runs, gaps,
// extremes, tails, positions), their ids, names and value ranges, and the number classes
// they share with the filter kinds. Used through the class only.
//
// Every calculator works on the 7 bytes of the number form in place: no allocation, table
// look-ups for the classes, at most 7 x 7 steps. Any byte value is safe (tables cover 0..255).

#include "core/unt_LtcFunc_Base.h"

#include <QString>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <cstring>

class TLotFunc : public TLtcFuncBase {
 public:
  TLotFunc() = delete;

  // GetFuncId of a name that is not in the table.
  static constexpr int NoFuncId = -1;

  // Class codes of InClass.
  enum TClassCode {
    ccOdd = 0,
    ccEven = 1,
    ccBig = 2,
    ccSmall = 3,
    ccPrime = 6,
    ccBigOdd = 8,
    ccSmallOdd = 9,
    ccBigEven = 10,
    ccSmallEven = 11,
    ccTailYang = 12,
    ccTailYin = 13,
    ccDigitLarge = 14,
    ccDigitMiddle = 15,
    ccDigitSmall = 16,
    ccDigitMod0 = 17,
    ccDigitMod1 = 18,
    ccDigitMod2 = 19,
    ccDigitBig = 20,
    ccDigitNotBig = 21,
  };

  // --- ids, names, ranges ---

  // The id of a display name (exact, case-sensitive, untrimmed); -1 for any other text.
  static int GetFuncId(const QString &Name);
  // False for Id < 1 (Min, Max untouched); otherwise the id's range (0-7 without one of its
  // own). RealMin gives the smallest real sum for ids 21-26, 31-33 (21) and 27 (3).
  static bool GetFuncRange(int Id, int &Min, int &Max, bool RealMin = false);

  // --- values ---

  // 7 when WithBlue and the blue is not 0, else 6: the balls of the all-balls form.
  static int GetBallCount(const TBinChipD &Chip, bool WithBlue);
  // Value of Id over the masked positions; 0 for ids without a value. Reserved is not read.
  static int CalcFunc(int Id, const TBinChipD &Chip, const TPosMask &Mask, int Reserved = 0);
  // Value of Id over all balls (the blue too when WithBlue); 0 for masked-only ids and ids
  // without a value. Inline: the ids of the common-condition filter are computed in place.
  static inline int CalcFuncAll(int Id, const TBinChipD &Chip, bool WithBlue);

  // --- number classes ---
  static bool InClass(quint8 No, int ClassCode);
  static bool IsBig(quint8 No);
  static bool IsBigOdd(quint8 No);
  static bool IsSmallOdd(quint8 No);
  static bool IsBigEven(quint8 No);
  static bool IsSmallEven(quint8 No);
  static bool IsPrime(quint8 No);
  static bool IsYinYangTail1(quint8 No);  // tail yang: No mod 10 in {0, 3, 4, 6, 7}
  static bool IsYinYangTail0(quint8 No);  // tail yin: No mod 10 in {1, 2, 5, 8, 9}
  static bool IsDigitLarge(quint8 No);
  static bool IsDigitMiddle(quint8 No);
  static bool IsDigitSmall(quint8 No);
  static bool IsDigitMod3Zero(quint8 No);
  static bool IsDigitMod3One(quint8 No);
  static bool IsDigitMod3Two(quint8 No);
  static bool IsDigitBig(quint8 No);

  // --- families: masked form (Mask) and all-balls form (WithBlue) ---
  static int CountClass(const TBinChipD &Chip, const TPosMask &Mask, int ClassCode);
  static int CountClassAll(const TBinChipD &Chip, bool WithBlue, int ClassCode);
  static int CalcClassSum(const TBinChipD &Chip, const TPosMask &Mask, int ClassCode);
  static int CalcClassSumAll(const TBinChipD &Chip, bool WithBlue, int ClassCode);
  static int CalcNumberSum(const TBinChipD &Chip, const TPosMask &Mask);
  static int CalcNumberSumAll(const TBinChipD &Chip, bool WithBlue);
  // Zone 1 = 1..11, 2 = 12..22, 3 = 23..33; 0 for any other zone.
  static int CalcZoneSum(const TBinChipD &Chip, const TPosMask &Mask, int Zone);
  static int CalcTensSum(const TBinChipD &Chip, const TPosMask &Mask);
  static int CalcTailSum(const TBinChipD &Chip, const TPosMask &Mask);
  static int CalcTailSumAll(const TBinChipD &Chip, bool WithBlue);
  static int CalcGapSum(const TBinChipD &Chip, const TPosMask &Mask);
  static int CalcGapSumAll(const TBinChipD &Chip, bool WithBlue);
  static int CalcTailPosProduct(const TBinChipD &Chip, const TPosMask &Mask);
  static int CalcTailPosProductAll(const TBinChipD &Chip, bool WithBlue);
  static int CalcSumTail(const TBinChipD &Chip, const TPosMask &Mask);
  static int CalcSumTailAll(const TBinChipD &Chip, bool WithBlue);
  // Sum of v mod Divisor; 0 for a Divisor below 1.
  static int CalcRemainderSum(const TBinChipD &Chip, const TPosMask &Mask, int Divisor);
  static int CalcMaxTail(const TBinChipD &Chip, const TPosMask &Mask);
  static int CalcMinTail(const TBinChipD &Chip, const TPosMask &Mask);
  static int CalcTailSpan(const TBinChipD &Chip, const TPosMask &Mask);
  // Runs. The all-balls forms of the plain runs (consecutive count, groups, longest run)
  // read the six reds only; WithBlue is accepted for a uniform call and not read there.
  static int CountConsecutive(const TBinChipD &Chip, const TPosMask &Mask);
  static int CountConsecutiveAll(const TBinChipD &Chip, bool WithBlue);
  static int CountConsecutiveGroups(const TBinChipD &Chip, const TPosMask &Mask);
  static int CountConsecutiveGroupsAll(const TBinChipD &Chip, bool WithBlue);
  static int CalcMaxRun(const TBinChipD &Chip, const TPosMask &Mask);
  static int CalcMaxRunAll(const TBinChipD &Chip, bool WithBlue);
  static int CountClassConsecutive(const TBinChipD &Chip, const TPosMask &Mask, int ClassCode);
  static int CountClassConsecutiveAll(const TBinChipD &Chip, bool WithBlue, int ClassCode);
  static int CalcMaxClassRun(const TBinChipD &Chip, const TPosMask &Mask, int ClassCode);
  static int CalcMaxClassRunAll(const TBinChipD &Chip, bool WithBlue, int ClassCode);
  // Breaks. The all-balls forms read all 7 positions (WithBlue is not read).
  static int CountChanges(const TBinChipD &Chip, const TPosMask &Mask);
  static int CountChangesAll(const TBinChipD &Chip, bool WithBlue);
  static int CountOddEvenBreaks(const TBinChipD &Chip, const TPosMask &Mask);
  static int CountOddEvenBreaksAll(const TBinChipD &Chip, bool WithBlue);
  static int CountBigSmallBreaks(const TBinChipD &Chip, const TPosMask &Mask);
  static int CountBigSmallBreaksAll(const TBinChipD &Chip, bool WithBlue);
  // Largest and smallest gap between neighbouring reds.
  static int CalcMaxGap(const TBinChipD &Chip);
  static int CalcMinGap(const TBinChipD &Chip);
  // Over the six reds, and the blue as well when WithBlue and it is not 0.
  static int CalcACValue(const TBinChipD &Chip, bool WithBlue);
  static int CalcMaxNumber(const TBinChipD &Chip, bool WithBlue);
  static int CalcMinNumber(const TBinChipD &Chip, bool WithBlue);
  static int CalcSpan(const TBinChipD &Chip, bool WithBlue);
  static int CountTailGroups(const TBinChipD &Chip, const TPosMask &Mask);
  static int CountTailGroupsAll(const TBinChipD &Chip, bool WithBlue);
  static int CalcDispersion(const TBinChipD &Chip, const TPosMask &Mask);
  static int CalcDispersionAll(const TBinChipD &Chip, bool WithBlue);
  // Skewness against a reference ticket (id 82).
  static int CalcSkewness(const TBinChipD &Chip, const TBinChipD &Ref, const TPosMask &Mask);
  static int CalcSkewnessAll(const TBinChipD &Chip, const TBinChipD &Ref, bool WithBlue);

  // Pair transforms: Kind 221 gives abs(a - b) mod 10, 222 (a + b) mod 10 of the reds of
  // pair 1..3 (reds 1-2, 3-4, 5-6); 0 for any other kind or pair.
  static int CalcConvertDigit(const TBinChipD &Chip, int Kind, int Pair);

  // Six-character class text of the last digit of the value of Id: odd, big digit, prime,
  // tail yang, remainder by 3, digit size.
  static void GetTailFeature(int Id, const TBinChipD &Chip, const TPosMask &Mask, QString &Text);
  // The same text as six characters and a terminating 0, without building a string.
  static void GetTailFeature(int Id, const TBinChipD &Chip, const TPosMask &Mask, char (&Text)[7]);

 private:
  // CalcFuncAll of the ids the inline fast path passes on, by the general routines.
  static int CalcFuncAllRest(int Id, const TBinChipD &Chip, bool WithBlue);
};

// The all-balls form of the common ids works on the 7 bytes as one word: byte i is position
// i + 1, byte 7 is 0; lane masks pick the balls (bytes 0-5, and byte 6 when the blue takes
// part). Each routine gives the value of the general one for any byte values.
namespace LotFuncFast {

constexpr quint64 kLow = 0x0101010101010101ull;    // bit 0 of every byte
constexpr quint64 kHigh = 0x8080808080808080ull;   // bit 7 of every byte
constexpr quint64 kReds = 0x0000010101010101ull;   // bit 0 of bytes 0-5
constexpr quint64 kBalls = 0x0001010101010101ull;  // bit 0 of bytes 0-6

// 1 for the primes of the number classes (1 counts, nothing above 31).
inline constexpr std::array<quint8, 256> kPrime = [] {
  std::array<quint8, 256> a{};
  for (int n : {1, 2, 3, 5, 7, 11, 13, 17, 19, 23, 29, 31}) a[n] = 1;
  return a;
}();

inline constexpr std::array<quint8, 256> kTail = [] {
  std::array<quint8, 256> a{};
  for (int n = 0; n < 256; ++n) a[n] = quint8(n % 10);
  return a;
}();

inline constexpr std::array<quint16, 256> kTailBit = [] {
  std::array<quint16, 256> a{};
  for (int n = 0; n < 256; ++n) a[n] = quint16(1u << (n % 10));
  return a;
}();

// Set bits of 0..1023.
inline constexpr std::array<quint8, 1024> kBits10 = [] {
  std::array<quint8, 1024> a{};
  for (int n = 1; n < 1024; ++n) a[n] = quint8(a[n >> 1] + (n & 1));
  return a;
}();

// Two overlapping 4-byte loads (bytes 0-3 and 3-6); a 7-byte copy would go through memory.
inline quint64 ChipWord(const TBinChipD &c) {
  quint32 lo, hi;
  std::memcpy(&lo, c.data(), 4);
  std::memcpy(&hi, c.data() + 3, 4);
  return quint64(qFromLittleEndian(lo)) | quint64(qFromLittleEndian(hi)) << 24;
}

inline bool BlueOn(const TBinChipD &c, bool withBlue) { return withBlue && c[6] != 0; }
inline quint64 Lanes(const TBinChipD &c, bool withBlue) {
  return BlueOn(c, withBlue) ? kBalls : kReds;
}

// Sum of bytes that are each at most 8.
inline int SumFlags(quint64 flags) { return int((flags * kLow) >> 56); }

// Set bits of 0..255.
inline constexpr std::array<quint8, 256> kBits8 = [] {
  std::array<quint8, 256> a{};
  for (int n = 1; n < 256; ++n) a[n] = quint8(a[n >> 1] + (n & 1));
  return a;
}();

// By table: the default x86-64 target has no popcount instruction.
inline int PopCount(quint64 x) {
  return kBits8[x & 0xFF] + kBits8[(x >> 8) & 0xFF] + kBits8[(x >> 16) & 0xFF] +
         kBits8[(x >> 24) & 0xFF] + kBits8[(x >> 32) & 0xFF] + kBits8[(x >> 40) & 0xFF] +
         kBits8[(x >> 48) & 0xFF] + kBits8[x >> 56];
}

// Bit 0 of byte i set when byte i is >= 17.
inline quint64 BigFlags(quint64 x) { return ((((x | kHigh) - 17 * kLow) | x) & kHigh) >> 7; }

// Bit 0 of byte i set when byte i + 1 is byte i plus 1; every byte must be below 128.
inline quint64 StepFlags(quint64 x) {
  const quint64 z = (x >> 8) ^ (x + kLow);
  const quint64 nonZero = (((z & ~kHigh) + ~kHigh) | z) & kHigh;
  return (~nonZero & kHigh) >> 7;
}

inline int PrimeCount(const TBinChipD &c, bool withBlue) {
  return kPrime[c[0]] + kPrime[c[1]] + kPrime[c[2]] + kPrime[c[3]] + kPrime[c[4]] + kPrime[c[5]] +
         (BlueOn(c, withBlue) ? kPrime[c[6]] : 0);
}

// A blue of 0 adds nothing to a sum, so only WithBlue decides.
inline int Sum(const TBinChipD &c, bool withBlue) {
  return c[0] + c[1] + c[2] + c[3] + c[4] + c[5] + (withBlue ? c[6] : 0);
}

inline int TailSum(const TBinChipD &c, bool withBlue) {
  return kTail[c[0]] + kTail[c[1]] + kTail[c[2]] + kTail[c[3]] + kTail[c[4]] + kTail[c[5]] +
         (withBlue ? kTail[c[6]] : 0);
}

inline int TailGroups(const TBinChipD &c, bool withBlue) {
  unsigned bits = kTailBit[c[0]] | kTailBit[c[1]] | kTailBit[c[2]] | kTailBit[c[3]] |
                  kTailBit[c[4]] | kTailBit[c[5]];
  if (BlueOn(c, withBlue)) bits |= kTailBit[c[6]];
  return kBits10[bits];
}

// Neighbours both odd, or both even.
inline int ClassPairs(const TBinChipD &c, bool withBlue, bool odd) {
  const quint64 x = ChipWord(c);
  const quint64 f = (odd ? x : ~x) & Lanes(c, withBlue);
  return SumFlags(f & (f >> 8));
}

inline int MaxNumber(const TBinChipD &c, bool withBlue) {
  return withBlue && c[6] > c[5] ? c[6] : c[5];
}

inline int MinNumber(const TBinChipD &c, bool withBlue) {
  return withBlue && c[6] != 0 && c[6] < c[0] ? c[6] : c[0];
}

inline int MaxGap(const TBinChipD &c) {
  const int a = std::max(c[1] - c[0], c[2] - c[1]);
  const int b = std::max(c[3] - c[2], c[4] - c[3]);
  return std::max(std::max(a, b), c[5] - c[4]);
}

inline int MinGap(const TBinChipD &c) {
  const int a = std::min(c[1] - c[0], c[2] - c[1]);
  const int b = std::min(c[3] - c[2], c[4] - c[3]);
  return std::min(std::min(a, b), c[5] - c[4]);
}

// Distinct differences of the balls, minus (ball count - 1). For strictly ascending reds below
// 64 the red differences are the bits of (M >> r) over the red set M; the blue adds its
// distances to the reds (0 as well when it equals one).
inline int ACValue(const TBinChipD &c, bool withBlue) {
  const quint64 x = ChipWord(c);
  // Bit 6 of byte i (i = 0..4) is set when red i + 2 is above red i + 1.
  const quint64 up = (((x >> 8) | 0x4040404040ull) - (x & 0x3F3F3F3F3Full) - 0x0101010101ull);
  if ((x & 0x00C0C0C0C0C0C0C0ull) != 0 || (up & 0x4040404040ull) != 0x4040404040ull)
    return TLotFunc::CalcACValue(c, withBlue);
  const quint64 m = (1ull << c[0]) | (1ull << c[1]) | (1ull << c[2]) | (1ull << c[3]) |
                    (1ull << c[4]) | (1ull << c[5]);
  quint64 d = ((m >> c[0]) | (m >> c[1]) | (m >> c[2]) | (m >> c[3]) | (m >> c[4])) & ~1ull;
  if (!BlueOn(c, withBlue)) return PopCount(d) - 5;
  const int h = c[6];
  // Distances to the reds above the blue, then to those below it (63 - r shifted down).
  const quint64 rev = (1ull << (63 - c[0])) | (1ull << (63 - c[1])) | (1ull << (63 - c[2])) |
                      (1ull << (63 - c[3])) | (1ull << (63 - c[4])) | (1ull << (63 - c[5]));
  d |= (m >> h) | (rev >> (63 - h));
  return PopCount(d) - 6;
}

}  // namespace LotFuncFast

inline int TLotFunc::CalcFuncAll(int Id, const TBinChipD &Chip, bool WithBlue) {
  using namespace LotFuncFast;
  switch (Id) {
    case 1:
      return SumFlags(ChipWord(Chip) & Lanes(Chip, WithBlue));
    case 3:
      return PrimeCount(Chip, WithBlue);
    case 4:
      return SumFlags(BigFlags(ChipWord(Chip)) & Lanes(Chip, WithBlue));
    case 21:
      return Sum(Chip, WithBlue);
    case 27:
      return TailSum(Chip, WithBlue);
    case 41: {
      const quint64 x = ChipWord(Chip);
      if (x & kHigh) break;
      return SumFlags(StepFlags(x) & (kReds >> 8));
    }
    case 42: {
      const quint64 x = ChipWord(Chip);
      if (x & kHigh) break;
      const quint64 s = StepFlags(x) & (kReds >> 8);
      return SumFlags(s & ~(s << 8));
    }
    case 43:
      return ClassPairs(Chip, WithBlue, true);
    case 44:
      return ClassPairs(Chip, WithBlue, false);
    case 61:
      return MaxGap(Chip);
    case 62:
      return MinGap(Chip);
    case 64:
      return ACValue(Chip, WithBlue);
    case 65:
      return MaxNumber(Chip, WithBlue);
    case 66:
      return MinNumber(Chip, WithBlue);
    case 67:
      return MaxNumber(Chip, WithBlue) - MinNumber(Chip, WithBlue);
    case 68:
      return TailGroups(Chip, WithBlue);
    default:
      break;
  }
  return CalcFuncAllRest(Id, Chip, WithBlue);
}
