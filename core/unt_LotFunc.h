#pragma once
// Number functions: named integer properties of a ticket (counts, sums, runs, gaps,
// extremes, tails, positions), their ids, names and value ranges, and the number classes
// they share with the filter kinds. Used through the class only.
//
// Every calculator works on the 7 bytes of the number form in place: no allocation, table
// look-ups for the classes, at most 7 x 7 steps. Any byte value is safe (tables cover 0..255).

#include "core/unt_LtcFunc_Base.h"

#include <QString>

class TLotFunc : public TLtcFuncBase {
 public:
  TLotFunc() = delete;

  // Ids with a special meaning.
  static constexpr int NoFuncId = -1;          // a name that is not in the table
  static constexpr int MaxNumberFuncId = 222;  // ids 1..222 are number functions
  static constexpr int FirstKindId = 501;      // ids from here name filter kinds and items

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
  // without a value.
  static int CalcFuncAll(int Id, const TBinChipD &Chip, bool WithBlue);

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
};
