// Number functions worked out by hand for two tickets: one without a blue and a mask that
// leaves positions out, one whose blue repeats a red.

#include "core/unt_LotFunc.h"

#include <gtest/gtest.h>

namespace {

// 04 07 15 16 27 31, no blue.
const TBinChipD kA{{4, 7, 15, 16, 27, 31, 0}};
// 02 11 12 13 23 33 + 13.
const TBinChipD kB{{2, 11, 12, 13, 23, 33, 13}};

TPosMask MaskOf(const char *yn) {
  TPosMask m;
  for (int i = 0; i < 7; ++i) m[i] = yn[i] == 'Y';
  return m;
}

struct HandCase {
  int id;
  int value;
};

// kA over "nYYnYnY": the entries 07 15 27 00.
const HandCase kMaskedA[] = {
    {1, 3},   {2, 1},   {3, 1},   {4, 1},    {5, 3},   {6, 1},   {7, 2},   {8, 0},   {9, 1},
    {20, 3},  {21, 49}, {22, 49}, {23, 0},   {24, 7},  {25, 22}, {26, 27}, {27, 19}, {28, 47},
    {29, 64}, {30, 9},  {31, 7},  {32, 15},  {33, 27}, {34, 1},  {35, 9},  {40, 13}, {41, 0},
    {42, 0},  {43, 2},  {44, 0},  {45, 0},   {46, 1},  {47, 3},  {48, 1},  {49, 1},  {51, 3},
    {53, 1},  {54, 1},  {61, 11}, {62, 1},   {64, 8},  {65, 31}, {66, 4},  {67, 27}, {68, 3},
    {81, 12}, {91, 7},  {92, 0},  {93, 7},   {94, 9},  {95, 0},  {96, 7},  {97, 2},  {98, 7},
    {99, 7},  {100, 4}, {201, 4}, {206, 31}, {207, 0},
};

// kA over all balls with the blue asked for: the blue is 0, so the six reds.
const HandCase kAllA[] = {
    {1, 4},   {2, 2},    {3, 2},   {4, 2},   {5, 4},   {6, 2},   {7, 2},   {8, 0},
    {9, 2},   {21, 100}, {22, 80}, {23, 20}, {24, 38}, {25, 42}, {26, 58}, {27, 30},
    {28, 27}, {29, 98},  {30, 0},  {41, 1},  {42, 1},  {43, 2},  {44, 0},  {45, 0},
    {46, 2},  {47, 2},   {48, 1},  {49, 1},  {51, 6},  {53, 2},  {54, 1},  {64, 8},
    {65, 31}, {66, 4},   {67, 27}, {68, 5},  {81, 4},
};

// kB over "YnnnYYY": the entries 02 23 33 13.
const HandCase kMaskedB[] = {
    {21, 71}, {28, 51}, {29, 56}, {31, 2}, {32, 13}, {33, 56}, {41, 0},  {46, 1},
    {51, 3},  {53, 0},  {54, 1},  {64, 5}, {65, 33}, {66, 2},  {81, 11},
};

// kB over all balls with the blue.
const HandCase kAllB[] = {
    {21, 107}, {27, 17}, {28, 51}, {29, 76}, {41, 2},  {42, 1}, {43, 3},
    {45, 2},   {46, 3},  {47, 4},  {49, 2},  {61, 10}, {62, 1}, {64, 5},
    {65, 33},  {66, 2},  {67, 31}, {68, 3},  {81, 10},
};

TEST(HandValues, MaskedWithoutBlue) {
  for (const HandCase &c : kMaskedA)
    EXPECT_EQ(TLotFunc::CalcFunc(c.id, kA, MaskOf("nYYnYnY"), 0), c.value) << c.id;
}

TEST(HandValues, AllBallsWithoutBlue) {
  for (const HandCase &c : kAllA) {
    EXPECT_EQ(TLotFunc::CalcFuncAll(c.id, kA, true), c.value) << c.id;
    EXPECT_EQ(TLotFunc::CalcFuncAll(c.id, kA, false), c.value) << c.id;
  }
}

TEST(HandValues, BlueRepeatingARed) {
  for (const HandCase &c : kMaskedB)
    EXPECT_EQ(TLotFunc::CalcFunc(c.id, kB, MaskOf("YnnnYYY"), 0), c.value) << c.id;
  for (const HandCase &c : kAllB) EXPECT_EQ(TLotFunc::CalcFuncAll(c.id, kB, true), c.value) << c.id;
}

TEST(HandValues, SkewnessTransformsAndFeature) {
  // 02 23 33 13 against 04 27 31 00: nearest 2, 4, 2, 9.
  EXPECT_EQ(TLotFunc::CalcSkewness(kB, kA, MaskOf("YnnnYYY")), 9);
  // Seven balls of kB against all seven positions of kA.
  EXPECT_EQ(TLotFunc::CalcSkewnessAll(kB, kA, true), 4);
  // Six balls of kA (no blue) against the six reds of kB.
  EXPECT_EQ(TLotFunc::CalcSkewnessAll(kA, kB, true), 4);
  const int diff[3] = {9, 1, 0};
  const int sum[3] = {3, 5, 6};
  for (int pair = 1; pair <= 3; ++pair) {
    EXPECT_EQ(TLotFunc::CalcConvertDigit(kB, 221, pair), diff[pair - 1]) << pair;
    EXPECT_EQ(TLotFunc::CalcConvertDigit(kB, 222, pair), sum[pair - 1]) << pair;
  }
  // Sum 107: tail 7.
  QString text;
  TLotFunc::GetTailFeature(21, kB, TPosMask::All(), text);
  EXPECT_EQ(text, QStringLiteral("111112"));
  // Tail-position product 64 over "nYYnYnY": tail 4.
  TLotFunc::GetTailFeature(29, kA, MaskOf("nYYnYnY"), text);
  EXPECT_EQ(text, QStringLiteral("000111"));
}

struct RangeRow {
  int id;
  int min;
  int max;
};

// Every id of the name table and the three ids without a name. Id 29 reaches 244: six red
// tails up to 181 (07 08 09 18 19 29) and 7 x 9 for a blue with tail 9.
const RangeRow kRanges[] = {
    {1, 0, 7},    {2, 0, 7},    {3, 0, 7},    {4, 0, 7},    {5, 0, 7},    {6, 0, 7},
    {7, 0, 7},    {8, 0, 7},    {9, 0, 7},    {20, 0, 17},  {21, 0, 199}, {22, 0, 199},
    {23, 0, 199}, {24, 0, 199}, {25, 0, 199}, {26, 0, 199}, {27, 0, 60},  {28, 0, 64},
    {29, 0, 244}, {30, 0, 9},   {31, 0, 199}, {32, 0, 199}, {33, 0, 199}, {34, 0, 14},
    {35, 0, 21},  {36, 0, 28},  {37, 0, 35},  {38, 0, 42},  {39, 0, 49},  {40, 0, 56},
    {41, 0, 7},   {42, 0, 7},   {43, 0, 7},   {44, 0, 7},   {45, 0, 7},   {46, 0, 7},
    {47, 0, 7},   {48, 0, 7},   {49, 0, 7},   {53, 0, 6},   {61, 1, 29},  {62, 1, 29},
    {64, 0, 15},  {65, 0, 33},  {66, 0, 28},  {67, 0, 32},  {68, 0, 7},   {71, 0, 7},
    {72, 0, 7},   {73, 0, 7},   {74, 0, 7},   {75, 0, 7},   {76, 0, 7},   {77, 0, 7},
    {81, 0, 32},  {82, 0, 32},  {91, 0, 9},   {92, 0, 9},   {93, 0, 9},   {94, 0, 9},
    {95, 0, 9},   {96, 0, 9},   {97, 0, 9},   {98, 0, 9},   {99, 0, 9},   {100, 0, 9},
    {201, 0, 7},  {202, 0, 7},  {203, 0, 7},  {204, 0, 7},  {205, 0, 7},  {206, 0, 7},
    {207, 0, 7},  {221, 0, 7},  {222, 0, 7},  {501, 0, 7},  {505, 0, 7},  {506, 0, 7},
    {507, 0, 7},  {508, 0, 7},  {509, 0, 7},  {601, 0, 7},  {602, 0, 7},  {603, 0, 7},
    {604, 0, 7},  {605, 0, 7},  {606, 0, 7},  {611, 0, 7},  {612, 0, 7},  {621, 0, 7},
    {622, 0, 7},  {623, 0, 7},  {624, 0, 7},  {631, 0, 7},  {632, 0, 7},  {633, 0, 7},
    {634, 0, 7},  {641, 0, 7},  {642, 0, 7},  {643, 0, 7},  {644, 0, 77}, {646, 0, 180},
    {647, 0, 7},  {648, 0, 7},  {649, 0, 7},  {661, 0, 7},  {662, 0, 7},  {671, 0, 7},
    {672, 0, 7},  {673, 0, 7},  {674, 0, 7},  {676, 0, 7},  {677, 0, 7},  {678, 0, 7},
    {679, 0, 27}, {680, 0, 7},  {681, 0, 7},  {682, 0, 7},  {683, 0, 7},  {684, 0, 7},
    {685, 0, 7},  {686, 0, 7},  {803, 0, 7},  {804, 0, 7},  {805, 0, 7},  {806, 0, 7},
    {807, 0, 7},  {809, 0, 7},  {815, 0, 7},  {853, 0, 7},  {854, 0, 7},  {855, 0, 7},
    {856, 0, 7},  {857, 0, 7},  {858, 0, 7},  {901, 0, 7},  {902, 0, 7},  {903, 0, 7},
    {1001, 0, 7}, {1002, 0, 7}, {1003, 0, 7}, {1004, 0, 7}, {1005, 0, 7}, {1006, 0, 7},
    {1007, 0, 7}, {1010, 0, 7}, {1011, 0, 7}, {1012, 0, 7}, {1013, 0, 7}, {1014, 0, 7},
    {1015, 0, 7}, {51, 0, 6},   {52, 0, 6},   {54, 0, 6},
};

TEST(HandValues, EveryRangeAndItsRealMinimum) {
  for (const RangeRow &r : kRanges) {
    int lo = -1, hi = -1;
    ASSERT_TRUE(TLotFunc::GetFuncRange(r.id, lo, hi, false)) << r.id;
    EXPECT_EQ(lo, r.min) << r.id;
    EXPECT_EQ(hi, r.max) << r.id;
    const bool sum = (r.id >= 21 && r.id <= 26) || (r.id >= 31 && r.id <= 33);
    ASSERT_TRUE(TLotFunc::GetFuncRange(r.id, lo, hi, true)) << r.id;
    EXPECT_EQ(lo, sum ? 21 : r.id == 27 ? 3 : r.min) << r.id;
    EXPECT_EQ(hi, r.max) << r.id;
  }
  EXPECT_EQ(std::size(kRanges), 154u);
}

}  // namespace
