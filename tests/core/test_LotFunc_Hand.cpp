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
    {1, 3},   {2, 1},   {3, 1},   {4, 1},   {5, 3},   {6, 1},   {7, 2},   {8, 0},   {9, 1},
    {20, 3},  {21, 49}, {22, 49}, {23, 0},  {24, 7},  {25, 22}, {26, 27}, {27, 19}, {28, 47},
    {29, 64}, {30, 9},  {31, 7},  {32, 15}, {33, 27}, {34, 1},  {35, 9},  {40, 13}, {41, 0},
    {42, 0},  {43, 2},  {44, 0},  {45, 0},  {46, 1},  {47, 3},  {48, 1},  {49, 1},  {51, 3},
    {53, 1},  {54, 1},  {61, 11}, {62, 1},  {64, 8},  {65, 31}, {66, 4},  {67, 27}, {68, 3},
    {81, 12}, {91, 7},  {92, 0},  {93, 7},  {94, 9},  {95, 0},  {96, 7},  {97, 2},  {98, 7},
    {99, 7},  {100, 4}, {201, 4}, {206, 31}, {207, 0},
};

// kA over all balls with the blue asked for: the blue is 0, so the six reds.
const HandCase kAllA[] = {
    {1, 4},   {2, 2},   {3, 2},   {4, 2},   {5, 4},   {6, 2},   {7, 2},   {8, 0},
    {9, 2},   {21, 100}, {22, 80}, {23, 20}, {24, 38}, {25, 42}, {26, 58}, {27, 30},
    {28, 27}, {29, 98}, {30, 0},  {41, 1},  {42, 1},  {43, 2},  {44, 0},  {45, 0},
    {46, 2},  {47, 2},  {48, 1},  {49, 1},  {51, 6},  {53, 2},  {54, 1},  {64, 8},
    {65, 31}, {66, 4},  {67, 27}, {68, 5},  {81, 4},
};

// kB over "YnnnYYY": the entries 02 23 33 13.
const HandCase kMaskedB[] = {
    {21, 71}, {28, 51}, {29, 56}, {31, 2}, {32, 13}, {33, 56}, {41, 0}, {46, 1},
    {51, 3},  {53, 0},  {54, 1},  {64, 5}, {65, 33}, {66, 2},  {81, 11},
};

// kB over all balls with the blue.
const HandCase kAllB[] = {
    {21, 107}, {27, 17}, {28, 51}, {29, 76}, {41, 2},  {42, 1},  {43, 3},  {45, 2},
    {46, 3},   {47, 4},  {49, 2},  {61, 10}, {62, 1},  {64, 5},  {65, 33}, {66, 2},
    {67, 31},  {68, 3},  {81, 10},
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

}  // namespace
