// Number functions: the name table, value ranges, the values of the examples, and an
// independent check of both calculators over random tickets and masks.

#include "core/unt_LotFunc.h"
#include "core/unt_ShareFunc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

namespace {

TBinChipD Chip(std::initializer_list<int> b) {
  TBinChipD c;
  int i = 0;
  for (int v : b) c[i++] = quint8(v);
  return c;
}

TPosMask MaskOf(const char *yn) {
  TPosMask m;
  for (int i = 0; i < 7 && yn[i]; ++i) m[i] = yn[i] == 'Y';
  return m;
}

// --- names and ids ---

struct NameCase {
  int id;
  const char16_t *name;
};

const NameCase kNames[] = {
    {1, u"奇号个数"},
    {2, u"偶号个数"},
    {3, u"质号个数"},
    {4, u"大号个数"},
    {5, u"小号个数"},
    {6, u"大奇号个数"},
    {7, u"小奇号个数"},
    {8, u"大偶号个数"},
    {9, u"小偶号个数"},
    {20, u"首位和值"},
    {21, u"号码和值"},
    {22, u"奇号和值"},
    {23, u"偶号和值"},
    {24, u"质号和值"},
    {25, u"小号和值"},
    {26, u"大号和值"},
    {27, u"尾数和值"},
    {28, u"邻号间距和"},
    {29, u"尾号位积和"},
    {30, u"号码和值尾"},
    {31, u"一区和值"},
    {32, u"二区和值"},
    {33, u"三区和值"},
    {34, u"除3余数和"},
    {35, u"除4余数和"},
    {36, u"除5余数和"},
    {37, u"除6余数和"},
    {38, u"除7余数和"},
    {39, u"除8余数和"},
    {40, u"除9余数和"},
    {41, u"连号个数"},
    {42, u"连号组数"},
    {43, u"奇连号个数"},
    {44, u"偶连号个数"},
    {45, u"质连号个数"},
    {46, u"最大升序连号"},
    {47, u"最大奇号连续"},
    {48, u"最大偶号连续"},
    {49, u"最大质号连续"},
    {53, u"奇偶断点"},
    {61, u"最大邻号间距"},
    {62, u"最小邻号间距"},
    {64, u"AC值"},
    {65, u"最大号码"},
    {66, u"最小号码"},
    {67, u"极号间距"},
    {68, u"尾数组数"},
    {71, u"数字奇偶特征"},
    {72, u"数字质合特征"},
    {73, u"数字012路特征"},
    {74, u"尾号质合特征"},
    {75, u"尾号大小特征"},
    {76, u"尾号012路特征"},
    {77, u"尾号阴阳特征"},
    {81, u"号码散度"},
    {82, u"号码偏度"},
    {91, u"尾数最大值"},
    {92, u"尾数最小值"},
    {93, u"尾数跨度值"},
    {94, u"奇号和值尾"},
    {95, u"偶号和值尾"},
    {96, u"大号和值尾"},
    {97, u"小号和值尾"},
    {98, u"质号和值尾"},
    {99, u"邻号间距和尾"},
    {100, u"尾数位积和尾"},
    {201, u"第1位号码(红1)"},
    {202, u"第2位号码(红2)"},
    {203, u"第3位号码(红3)"},
    {204, u"第4位号码(红4)"},
    {205, u"第5位号码(红5)"},
    {206, u"第6位号码(红6)"},
    {207, u"第7位号码(蓝球)"},
    {221, u"差尾变换"},
    {222, u"和尾变换"},
    {501, u"常用过滤"},
    {505, u"分组号码过滤"},
    {506, u"号码和值过滤"},
    {507, u"连续号码过滤"},
    {508, u"号码间隔过滤"},
    {509, u"号码尾数过滤"},
    {601, u"号码组合过滤"},
    {602, u"定位过滤"},
    {603, u"断点过滤"},
    {604, u"胜负赔率过滤"},
    {605, u"号码匹配过滤"},
    {606, u"冷号过滤"},
    {611, u"交集滤除"},
    {612, u"交集保留"},
    {621, u"开奖历史过滤"},
    {622, u"号码遗传过滤"},
    {623, u"超级媒体对比过滤"},
    {624, u"历史指标排除过滤"},
    {631, u"超级媒体过滤"},
    {632, u"平均命中过滤"},
    {633, u"数字特征过滤"},
    {634, u"特征串过滤"},
    {641, u"和值奇偶过滤"},
    {642, u"余数个数过滤"},
    {643, u"号码区间过滤"},
    {644, u"号码等级和过滤"},
    {646, u"遗漏总值过滤"},
    {647, u"遗漏区间过滤"},
    {648, u"冷温热号过滤"},
    {649, u"散度偏度过滤"},
    {661, u"号码生克过滤"},
    {662, u"号码搭配过滤"},
    {671, u"行列组合过滤"},
    {672, u"江恩螺旋热线码选号"},
    {672, u"江恩螺旋过滤"},
    {673, u"衡值轮盘阵过滤"},
    {674, u"必选余数过滤"},
    {676, u"尾数匹配过滤"},
    {677, u"尾数类型过滤"},
    {678, u"位势号码过滤"},
    {679, u"位势间距过滤"},
    {680, u"余数比例过滤"},
    {681, u"尾数个数过滤"},
    {682, u"定位余数过滤"},
    {683, u"邻号间距个数过滤"},
    {684, u"号码变换过滤"},
    {685, u"高级常规过滤"},
    {686, u"常用分组过滤"},
    {803, u"号码和值组合过滤"},
    {804, u"号码差值组合过滤"},
    {805, u"自由分组过滤"},
    {806, u"数字对过滤"},
    {807, u"同位匹配过滤"},
    {809, u"间隔和值"},
    {815, u"限位匹配"},
    {853, u"号码和值组合统计"},
    {854, u"号码差值组合统计"},
    {855, u"历史媒体平均命中统计"},
    {856, u"位势间距走势"},
    {857, u"过滤指标尾数类型"},
    {858, u"号码变换历史统计"},
    {901, u"蓝球常规智能选号"},
    {902, u"幸运蓝球"},
    {903, u"红球黄金分割选号"},
    {1001, u"号码走势"},
    {1002, u"尾数走势"},
    {1003, u"奇偶走势"},
    {1004, u"大小走势"},
    {1005, u"质合走势"},
    {1006, u"012路走势"},
    {1007, u"尾数大小"},
    {1010, u"奇偶"},
    {1011, u"大小"},
    {1012, u"质合"},
    {1013, u"阴阳"},
    {1014, u"012路"},
    {1015, u"大中小号"},
};

TEST(FuncNames, EveryNameHasItsId) {
  std::set<int> ids;
  for (const NameCase &c : kNames) {
    EXPECT_EQ(TLotFunc::GetFuncId(QString::fromUtf16(c.name)), c.id) << c.id;
    ids.insert(c.id);
  }
  EXPECT_EQ(std::size(kNames), 152u);
  EXPECT_EQ(ids.size(), 151u);
}

TEST(FuncNames, OnlyExactNamesAreKnown) {
  EXPECT_EQ(TLotFunc::GetFuncId(QStringLiteral("号码和值")), 21);
  EXPECT_EQ(TLotFunc::GetFuncId(QStringLiteral("号码和值 ")), -1);
  EXPECT_EQ(TLotFunc::GetFuncId(QStringLiteral(" 号码和值")), -1);
  EXPECT_EQ(TLotFunc::GetFuncId(QString()), -1);
  EXPECT_EQ(TLotFunc::GetFuncId(QStringLiteral("号码")), -1);
  EXPECT_EQ(TLotFunc::GetFuncId(QStringLiteral("ac值")), -1);
  EXPECT_EQ(TLotFunc::GetFuncId(QStringLiteral("AC值")), 64);
  EXPECT_EQ(TLotFunc::GetFuncId(QStringLiteral("江恩螺旋热线码选号")), 672);
  EXPECT_EQ(TLotFunc::GetFuncId(QStringLiteral("江恩螺旋过滤")), 672);
}

// --- ranges ---

struct RangeCase {
  int id;
  bool realMin;
  int min;
  int max;
};

class FuncRange : public testing::TestWithParam<RangeCase> {};

TEST_P(FuncRange, GivesTheTableRange) {
  const RangeCase &c = GetParam();
  int lo = -99, hi = -99;
  ASSERT_TRUE(TLotFunc::GetFuncRange(c.id, lo, hi, c.realMin));
  EXPECT_EQ(lo, c.min);
  EXPECT_EQ(hi, c.max);
}

INSTANTIATE_TEST_SUITE_P(
    Table, FuncRange,
    testing::Values(
        RangeCase{21, false, 0, 199}, RangeCase{21, true, 21, 199}, RangeCase{26, true, 21, 199},
        RangeCase{31, true, 21, 199}, RangeCase{33, true, 21, 199}, RangeCase{34, true, 0, 14},
        RangeCase{27, false, 0, 60}, RangeCase{27, true, 3, 60}, RangeCase{64, false, 0, 15},
        RangeCase{64, true, 0, 15}, RangeCase{999, false, 0, 7}, RangeCase{1, false, 0, 7},
        RangeCase{51, false, 0, 6}, RangeCase{52, false, 0, 6}, RangeCase{53, false, 0, 6},
        RangeCase{54, false, 0, 6}, RangeCase{61, false, 1, 29}, RangeCase{62, true, 1, 29},
        RangeCase{66, false, 0, 28}, RangeCase{20, false, 0, 17}, RangeCase{40, false, 0, 56},
        RangeCase{100, false, 0, 9}, RangeCase{201, false, 0, 7}, RangeCase{207, false, 0, 7},
        RangeCase{221, false, 0, 7}, RangeCase{644, false, 0, 77}, RangeCase{646, true, 0, 180},
        RangeCase{679, false, 0, 27},
        // Holds the value with the blue's tail at position 7 (7 x 9 on top of 181).
        RangeCase{29, false, 0, 244}));

TEST(FuncRange, NoRangeBelowOne) {
  for (int id : {0, -5}) {
    int lo = 11, hi = 22;
    EXPECT_FALSE(TLotFunc::GetFuncRange(id, lo, hi, false));
    EXPECT_FALSE(TLotFunc::GetFuncRange(id, lo, hi, true));
    EXPECT_EQ(lo, 11);
    EXPECT_EQ(hi, 22);
  }
}

// --- values of the examples ---

struct ValueCase {
  const char *what;
  TBinChipD chip;
  const char *mask;  // nullptr: the all-balls form
  bool withBlue;
  int id;
  int value;
};

class FuncValue : public testing::TestWithParam<ValueCase> {};

TEST_P(FuncValue, Computes) {
  const ValueCase &c = GetParam();
  const int v = c.mask ? TLotFunc::CalcFunc(c.id, c.chip, MaskOf(c.mask), 0)
                       : TLotFunc::CalcFuncAll(c.id, c.chip, c.withBlue);
  EXPECT_EQ(v, c.value) << c.what << " id " << c.id;
}

const TBinChipD kRuns = Chip({1, 2, 3, 10, 11, 12, 5});
const TBinChipD kNoBlue = Chip({1, 2, 3, 4, 5, 6, 0});

INSTANTIATE_TEST_SUITE_P(
    Examples, FuncValue,
    testing::Values(
        // 01 02 03 10 11 12 + 05, every position masked.
        ValueCase{"runs", kRuns, "YYYYYYY", false, 41, 4},
        ValueCase{"runs", kRuns, "YYYYYYY", false, 42, 2},
        ValueCase{"runs", kRuns, "YYYYYYY", false, 46, 3},
        ValueCase{"runs", kRuns, "YYYYYYY", false, 21, 44},
        ValueCase{"runs", kRuns, "YYYYYYY", false, 30, 4},
        ValueCase{"runs", kRuns, "YYYYYYY", false, 53, 3},
        ValueCase{"runs all", kRuns, nullptr, true, 41, 4},
        ValueCase{"runs all", kRuns, nullptr, false, 41, 4},
        ValueCase{"runs all", kRuns, nullptr, false, 21, 39},
        ValueCase{"runs all", kRuns, nullptr, true, 21, 44},
        ValueCase{"runs all", kRuns, nullptr, true, 42, 2},
        ValueCase{"runs all", kRuns, nullptr, true, 46, 3},
        // The blue continues the run in the masked form only: 11 12 + 13.
        ValueCase{"blue in run", Chip({1, 2, 3, 10, 11, 12, 13}), "YYYYYYY", false, 41, 5},
        ValueCase{"blue in run", Chip({1, 2, 3, 10, 11, 12, 13}), nullptr, true, 41, 4},
        ValueCase{"blue in run", Chip({1, 2, 3, 10, 11, 12, 13}), "YYYYYYY", false, 46, 4},
        ValueCase{"blue in run", Chip({1, 2, 3, 10, 11, 12, 13}), nullptr, true, 46, 3},
        // A gap breaks a run; the masked form sees only the masked entries (02 03 10).
        ValueCase{"runs masked", kRuns, "nYYYnnn", false, 41, 1},
        ValueCase{"runs masked", kRuns, "nYYYnnn", false, 46, 2},
        ValueCase{"no entries", kRuns, "nnnnnnn", false, 46, 1},
        ValueCase{"no entries", kRuns, "nnnnnnn", false, 41, 0},
        // AC value.
        ValueCase{"ac", kNoBlue, nullptr, false, 64, 0},
        ValueCase{"ac", kNoBlue, nullptr, true, 64, 0},
        ValueCase{"ac", Chip({1, 2, 4, 8, 16, 32, 0}), nullptr, false, 64, 10},
        ValueCase{"ac", Chip({1, 2, 4, 8, 16, 32, 0}), "YYYYYYY", false, 64, 10},
        // With the blue 03: the differences 2, 1, 1, 5, 13, 29, of which 5, 13, 29 are new.
        ValueCase{"ac blue", Chip({1, 2, 4, 8, 16, 32, 3}), nullptr, true, 64, 12},
        ValueCase{"ac blue", Chip({1, 2, 4, 8, 16, 32, 3}), "YYYYYYY", false, 64, 12},
        // The masked form reads the reds whatever the mask, and the blue when it is masked.
        ValueCase{"ac blue", Chip({1, 2, 4, 8, 16, 32, 3}), "Ynnnnnn", false, 64, 10},
        ValueCase{"ac blue", Chip({1, 2, 4, 8, 16, 32, 3}), "nnnnnnY", false, 64, 12},
        // A blue equal to a red adds the difference 0.
        ValueCase{"ac same", Chip({1, 2, 3, 4, 5, 6, 6}), nullptr, true, 64, 0},
        ValueCase{"ac same", Chip({1, 2, 3, 4, 5, 16, 6}), nullptr, true, 64, 5},
        // Gaps ignore the mask.
        ValueCase{"gaps", Chip({1, 2, 3, 4, 5, 33, 9}), "YYYYYYY", false, 61, 28},
        ValueCase{"gaps", Chip({1, 2, 3, 4, 5, 33, 9}), "YYYYYYY", false, 62, 1},
        ValueCase{"gaps", Chip({1, 2, 3, 4, 5, 33, 9}), "Ynnnnnn", false, 61, 28},
        ValueCase{"gaps", Chip({1, 2, 3, 4, 5, 33, 9}), "nnnnnnn", false, 62, 1},
        ValueCase{"gaps", Chip({1, 2, 3, 4, 5, 33, 9}), nullptr, true, 61, 28},
        ValueCase{"gaps", Chip({1, 2, 3, 4, 5, 33, 9}), nullptr, false, 62, 1},
        // Smallest, largest number and span with and without the blue.
        ValueCase{"min", Chip({5, 6, 7, 8, 9, 10, 3}), "YYYYYYY", false, 66, 3},
        ValueCase{"min", Chip({5, 6, 7, 8, 9, 10, 3}), "YYYYYYn", false, 66, 5},
        ValueCase{"min", Chip({5, 6, 7, 8, 9, 10, 3}), nullptr, true, 66, 3},
        ValueCase{"min", Chip({5, 6, 7, 8, 9, 10, 3}), nullptr, false, 66, 5},
        ValueCase{"min", Chip({5, 6, 7, 8, 9, 10, 0}), nullptr, true, 66, 5},
        ValueCase{"min", Chip({5, 6, 7, 8, 9, 10, 0}), "YYYYYYY", false, 66, 5},
        ValueCase{"max", Chip({1, 2, 3, 4, 5, 10, 16}), nullptr, true, 65, 16},
        ValueCase{"max", Chip({1, 2, 3, 4, 5, 10, 16}), nullptr, false, 65, 10},
        ValueCase{"max", Chip({1, 2, 3, 4, 5, 10, 16}), "nnnnnnY", false, 65, 16},
        ValueCase{"span", Chip({5, 6, 7, 8, 9, 20, 3}), nullptr, true, 67, 17},
        ValueCase{"span", Chip({5, 6, 7, 8, 9, 20, 3}), nullptr, false, 67, 15},
        ValueCase{"span", Chip({5, 6, 7, 8, 9, 20, 3}), "YYYYYYY", false, 67, 17},
        // A masked 0 (no blue) is even and small and adds nothing.
        ValueCase{"zero", kNoBlue, "YYYYYYY", false, 1, 3},
        ValueCase{"zero", kNoBlue, "YYYYYYY", false, 2, 4},
        ValueCase{"zero", kNoBlue, "YYYYYYY", false, 5, 7},
        ValueCase{"zero", kNoBlue, "YYYYYYY", false, 9, 4},
        ValueCase{"zero", kNoBlue, "YYYYYYY", false, 21, 21},
        ValueCase{"zero", kNoBlue, "YYYYYYY", false, 23, 12},
        ValueCase{"zero", kNoBlue, nullptr, true, 2, 3},
        ValueCase{"zero", kNoBlue, nullptr, true, 5, 6},
        // Odd, even, prime, big, small and their mixes: 01 02 17 18 29 30 + 16.
        ValueCase{"classes", Chip({1, 2, 17, 18, 29, 30, 16}), nullptr, true, 1, 3},
        ValueCase{"classes", Chip({1, 2, 17, 18, 29, 30, 16}), nullptr, true, 2, 4},
        ValueCase{"classes", Chip({1, 2, 17, 18, 29, 30, 16}), nullptr, true, 3, 4},
        ValueCase{"classes", Chip({1, 2, 17, 18, 29, 30, 16}), nullptr, true, 4, 4},
        ValueCase{"classes", Chip({1, 2, 17, 18, 29, 30, 16}), nullptr, true, 5, 3},
        ValueCase{"classes", Chip({1, 2, 17, 18, 29, 30, 16}), nullptr, true, 6, 2},
        ValueCase{"classes", Chip({1, 2, 17, 18, 29, 30, 16}), nullptr, true, 7, 1},
        ValueCase{"classes", Chip({1, 2, 17, 18, 29, 30, 16}), nullptr, true, 8, 2},
        ValueCase{"classes", Chip({1, 2, 17, 18, 29, 30, 16}), nullptr, true, 9, 2},
        ValueCase{"classes", Chip({1, 2, 17, 18, 29, 30, 16}), nullptr, false, 4, 4},
        ValueCase{"classes", Chip({1, 2, 17, 18, 29, 30, 16}), nullptr, false, 9, 1},
        // Class sums: 22 odd, 23 even, 24 prime, 25 small, 26 big.
        ValueCase{"class sums", Chip({1, 2, 17, 18, 29, 30, 16}), nullptr, true, 22, 47},
        ValueCase{"class sums", Chip({1, 2, 17, 18, 29, 30, 16}), nullptr, true, 23, 66},
        ValueCase{"class sums", Chip({1, 2, 17, 18, 29, 30, 16}), nullptr, true, 24, 49},
        ValueCase{"class sums", Chip({1, 2, 17, 18, 29, 30, 16}), nullptr, true, 25, 19},
        ValueCase{"class sums", Chip({1, 2, 17, 18, 29, 30, 16}), nullptr, true, 26, 94},
        // Their tails: 94 odd, 95 even, 96 big, 97 small, 98 prime.
        ValueCase{"sum tails", Chip({1, 2, 17, 18, 29, 30, 16}), "YYYYYYY", false, 94, 7},
        ValueCase{"sum tails", Chip({1, 2, 17, 18, 29, 30, 16}), "YYYYYYY", false, 95, 6},
        ValueCase{"sum tails", Chip({1, 2, 17, 18, 29, 30, 16}), "YYYYYYY", false, 96, 4},
        ValueCase{"sum tails", Chip({1, 2, 17, 18, 29, 30, 16}), "YYYYYYY", false, 97, 9},
        ValueCase{"sum tails", Chip({1, 2, 17, 18, 29, 30, 16}), "YYYYYYY", false, 98, 9},
        // Tens, tails, zones, remainders: 03 09 12 22 23 33 + 16.
        ValueCase{"tens", Chip({3, 9, 12, 22, 23, 33, 16}), "YYYYYYY", false, 20, 9},
        ValueCase{"tails", Chip({3, 9, 12, 22, 23, 33, 16}), "YYYYYYY", false, 27, 28},
        ValueCase{"tails", Chip({3, 9, 12, 22, 23, 33, 16}), nullptr, false, 27, 22},
        ValueCase{"zone 1", Chip({3, 9, 12, 22, 23, 33, 16}), "YYYYYYY", false, 31, 12},
        ValueCase{"zone 2", Chip({3, 9, 12, 22, 23, 33, 16}), "YYYYYYY", false, 32, 50},
        ValueCase{"zone 3", Chip({3, 9, 12, 22, 23, 33, 16}), "YYYYYYY", false, 33, 56},
        ValueCase{"zone 2", Chip({3, 9, 12, 22, 23, 33, 16}), "YYYYYYn", false, 32, 34},
        ValueCase{"mod 3", Chip({3, 9, 12, 22, 23, 33, 16}), "YYYYYYY", false, 34, 4},
        ValueCase{"mod 9", Chip({3, 9, 12, 22, 23, 33, 16}), "YYYYYYY", false, 40, 28},
        ValueCase{"tail max", Chip({3, 9, 12, 22, 23, 33, 16}), "YYYYYYY", false, 91, 9},
        ValueCase{"tail min", Chip({3, 9, 12, 22, 23, 33, 16}), "YYYYYYY", false, 92, 2},
        ValueCase{"tail span", Chip({3, 9, 12, 22, 23, 33, 16}), "YYYYYYY", false, 93, 7},
        ValueCase{"tail groups", Chip({3, 9, 12, 22, 23, 33, 16}), "YYYYYYY", false, 68, 4},
        ValueCase{"tail groups", Chip({3, 9, 12, 22, 23, 33, 16}), nullptr, false, 68, 3},
        // No masked entry: tail max 0, tail min 9, and no span.
        ValueCase{"empty", kRuns, "nnnnnnn", false, 91, 0},
        ValueCase{"empty", kRuns, "nnnnnnn", false, 92, 9},
        ValueCase{"empty", kRuns, "nnnnnnn", false, 93, 0},
        // Gap sums; a pair after a masked 0 does not count, a pair before it does.
        ValueCase{"gap sum", Chip({3, 9, 12, 22, 23, 33, 16}), "YYYYYYY", false, 28, 47},
        ValueCase{"gap sum", Chip({3, 9, 12, 22, 23, 33, 16}), nullptr, false, 28, 30},
        ValueCase{"gap sum", Chip({3, 9, 12, 22, 23, 33, 0}), "YYYYYYY", false, 28, 63},
        ValueCase{"gap sum", Chip({3, 9, 12, 22, 23, 33, 0}), nullptr, true, 28, 30},
        ValueCase{"gap sum tail", Chip({3, 9, 12, 22, 23, 33, 16}), "YYYYYYY", false, 99, 7},
        // Tail-position products: k is the position number of the entry.
        ValueCase{"tail pos", Chip({3, 9, 12, 22, 23, 33, 16}), "YYYYYYY", false, 29, 110},
        ValueCase{"tail pos", Chip({3, 9, 12, 22, 23, 33, 16}), "nYnnnnY", false, 29, 60},
        ValueCase{"tail pos", Chip({3, 9, 12, 22, 23, 33, 16}), nullptr, false, 29, 68},
        ValueCase{"tail pos", Chip({3, 9, 12, 22, 23, 33, 16}), nullptr, true, 29, 110},
        ValueCase{"tail pos tail", Chip({3, 9, 12, 22, 23, 33, 16}), "YYYYYYY", false, 100, 0},
        // Class runs: 01 03 05 08 10 13 + 15.
        ValueCase{"odd pairs", Chip({1, 3, 5, 8, 10, 13, 15}), nullptr, true, 43, 3},
        ValueCase{"odd pairs", Chip({1, 3, 5, 8, 10, 13, 15}), nullptr, false, 43, 2},
        ValueCase{"even pairs", Chip({1, 3, 5, 8, 10, 13, 15}), nullptr, true, 44, 1},
        ValueCase{"prime pairs", Chip({1, 3, 5, 8, 10, 13, 15}), nullptr, true, 45, 2},
        ValueCase{"odd run", Chip({1, 3, 5, 8, 10, 13, 15}), nullptr, true, 47, 3},
        ValueCase{"even run", Chip({1, 3, 5, 8, 10, 13, 15}), nullptr, true, 48, 2},
        ValueCase{"prime run", Chip({1, 3, 5, 8, 10, 13, 15}), nullptr, true, 49, 3},
        ValueCase{"odd run", Chip({2, 4, 6, 8, 10, 12, 0}), "YYYYYYY", false, 47, 0},
        ValueCase{"even run", Chip({2, 4, 6, 8, 10, 12, 0}), "YYYYYYY", false, 48, 7},
        ValueCase{"even pairs", Chip({2, 4, 6, 8, 10, 12, 0}), nullptr, true, 44, 5},
        // Breaks over all 7 positions in the all-balls form.
        ValueCase{"changes", Chip({1, 2, 3, 4, 5, 6, 6}), nullptr, false, 51, 5},
        ValueCase{"changes", Chip({1, 2, 3, 4, 5, 6, 6}), "YYYYYYY", false, 51, 5},
        ValueCase{"changes", Chip({1, 2, 3, 4, 5, 6, 0}), "YYYYYYY", false, 51, 6},
        ValueCase{"odd-even", Chip({1, 2, 3, 4, 5, 6, 0}), nullptr, false, 53, 3},
        ValueCase{"odd-even", Chip({1, 3, 5, 7, 9, 11, 0}), nullptr, false, 53, 1},
        ValueCase{"odd-even", Chip({1, 3, 5, 7, 9, 11, 0}), "YYYYYYn", false, 53, 0},
        ValueCase{"big-small", Chip({1, 2, 3, 4, 5, 20, 3}), nullptr, false, 54, 1},
        ValueCase{"big-small", Chip({1, 2, 3, 4, 5, 20, 3}), "YYYYYYn", false, 54, 0},
        ValueCase{"big-small", Chip({1, 20, 21, 22, 23, 24, 3}), "YYnnnnY", false, 54, 1},
        // Dispersion: one entry 1000, none 0; 01 02 04 08 16 32 gives 16.
        ValueCase{"dispersion", kRuns, "nnnYnnn", false, 81, 1000},
        ValueCase{"dispersion", kRuns, "nnnnnnn", false, 81, 0},
        ValueCase{"dispersion", Chip({1, 2, 4, 8, 16, 32, 0}), nullptr, true, 81, 16},
        ValueCase{"dispersion", Chip({1, 2, 4, 8, 16, 32, 30}), nullptr, true, 81, 8},
        ValueCase{"dispersion", kRuns, "YnnYnnn", false, 81, 9},
        // Positions ignore the mask; the all-balls form has none.
        ValueCase{"position", kRuns, "nnnnnnn", false, 201, 1},
        ValueCase{"position", kRuns, "nnnnnnn", false, 206, 12},
        ValueCase{"position", kRuns, "YYYYYYY", false, 207, 5},
        ValueCase{"sum tail", kRuns, nullptr, false, 30, 9}));

TEST(FuncValue, IdsWithoutAValueGiveZero) {
  const TBinChipD chip = Chip({3, 9, 12, 22, 23, 33, 16});
  for (int id : {20, 31, 32, 33, 34, 37, 40, 91, 92, 93, 94, 98, 99, 100, 201, 204, 207}) {
    EXPECT_EQ(TLotFunc::CalcFuncAll(id, chip, true), 0) << id;
    EXPECT_EQ(TLotFunc::CalcFuncAll(id, chip, false), 0) << id;
  }
  for (int id : {52, 71, 72, 73, 74, 75, 76, 77, 82, 221, 222, 501, 672, 1015, 0, -1, 10, 999}) {
    EXPECT_EQ(TLotFunc::CalcFunc(id, chip, TPosMask::All(), 0), 0) << id;
    EXPECT_EQ(TLotFunc::CalcFuncAll(id, chip, true), 0) << id;
  }
}

TEST(FuncValue, BallCount) {
  EXPECT_EQ(TLotFunc::GetBallCount(kRuns, true), 7);
  EXPECT_EQ(TLotFunc::GetBallCount(kRuns, false), 6);
  EXPECT_EQ(TLotFunc::GetBallCount(kNoBlue, true), 6);
}

// --- classes ---

TEST(NumberClass, ZeroAndEdges) {
  const std::set<int> zeroIn = {1, 3, 11, 12, 16, 17, 21};
  for (int code = -2; code <= 40; ++code)
    EXPECT_EQ(TLotFunc::InClass(0, code), zeroIn.count(code) == 1) << code;
  EXPECT_FALSE(TLotFunc::InClass(33, TLotFunc::ccPrime));
  EXPECT_TRUE(TLotFunc::InClass(31, TLotFunc::ccPrime));
  EXPECT_TRUE(TLotFunc::InClass(1, TLotFunc::ccPrime));
  EXPECT_FALSE(TLotFunc::InClass(9, TLotFunc::ccPrime));
  EXPECT_TRUE(TLotFunc::InClass(17, TLotFunc::ccBig));
  EXPECT_TRUE(TLotFunc::InClass(16, TLotFunc::ccSmall));
  EXPECT_TRUE(TLotFunc::InClass(12, TLotFunc::ccDigitNotBig));
  EXPECT_FALSE(TLotFunc::InClass(7, TLotFunc::ccDigitNotBig));
  for (int n = 0; n < 256; ++n)
    for (int code : {4, 5, 7, 22, 31, 32, 255})
      EXPECT_FALSE(TLotFunc::InClass(quint8(n), code)) << n << " " << code;
}

TEST(NumberClass, NamedTestsMatchTheirCodes) {
  using F = bool (*)(quint8);
  const struct {
    F test;
    int code;
  } named[] = {{TLotFunc::IsBig, 2},           {TLotFunc::IsBigOdd, 8},
               {TLotFunc::IsSmallOdd, 9},      {TLotFunc::IsBigEven, 10},
               {TLotFunc::IsSmallEven, 11},    {TLotFunc::IsPrime, 6},
               {TLotFunc::IsYinYangTail1, 12}, {TLotFunc::IsYinYangTail0, 13},
               {TLotFunc::IsDigitLarge, 14},   {TLotFunc::IsDigitMiddle, 15},
               {TLotFunc::IsDigitSmall, 16},   {TLotFunc::IsDigitMod3Zero, 17},
               {TLotFunc::IsDigitMod3One, 18}, {TLotFunc::IsDigitMod3Two, 19},
               {TLotFunc::IsDigitBig, 20}};
  for (const auto &t : named)
    for (int n = 0; n < 256; ++n)
      EXPECT_EQ(t.test(quint8(n)), TLotFunc::InClass(quint8(n), t.code)) << t.code << " " << n;
  const std::set<int> primes = {1, 2, 3, 5, 7, 11, 13, 17, 19, 23, 29, 31};
  for (int n = 0; n <= 40; ++n) EXPECT_EQ(TLotFunc::IsPrime(quint8(n)), primes.count(n) == 1);
  for (int d = 0; d <= 9; ++d) {
    EXPECT_EQ(TLotFunc::InClass(quint8(d), 17) + TLotFunc::InClass(quint8(d), 18) +
                  TLotFunc::InClass(quint8(d), 19),
              1);
    EXPECT_EQ(TLotFunc::InClass(quint8(d), 14) + TLotFunc::InClass(quint8(d), 15) +
                  TLotFunc::InClass(quint8(d), 16),
              1);
    EXPECT_NE(TLotFunc::InClass(quint8(d), 20), TLotFunc::InClass(quint8(d), 21));
    EXPECT_NE(TLotFunc::InClass(quint8(d), 12), TLotFunc::InClass(quint8(d), 13));
  }
}

// --- skewness, pair transforms, tail features, bad arguments ---

TEST(Skewness, NearestReferenceDistance) {
  const TBinChipD ref = Chip({1, 5, 10, 20, 25, 30, 8});
  const TBinChipD chip = Chip({2, 3, 15, 16, 17, 33, 12});
  // Nearest distances: 1, 2, 5, 4, 3, 3 (reds) and 2 (blue 12 to 10).
  EXPECT_EQ(TLotFunc::CalcSkewnessAll(chip, ref, false), 5);
  EXPECT_EQ(TLotFunc::CalcSkewness(chip, ref, TPosMask::Reds()), 5);
  EXPECT_EQ(TLotFunc::CalcSkewness(chip, ref, MaskOf("YYnnnnn")), 2);  // 03 to 01 or 05
  EXPECT_EQ(TLotFunc::CalcSkewness(chip, ref, MaskOf("nnnnnnn")), 0);
  EXPECT_EQ(TLotFunc::CalcSkewnessAll(chip, chip, true), 0);
}

TEST(PairTransform, DifferenceAndSumTails) {
  const TBinChipD chip = Chip({3, 17, 22, 29, 30, 33, 7});
  EXPECT_EQ(TLotFunc::CalcConvertDigit(chip, 221, 1), 4);
  EXPECT_EQ(TLotFunc::CalcConvertDigit(chip, 222, 1), 0);
  EXPECT_EQ(TLotFunc::CalcConvertDigit(chip, 221, 2), 7);
  EXPECT_EQ(TLotFunc::CalcConvertDigit(chip, 222, 2), 1);
  EXPECT_EQ(TLotFunc::CalcConvertDigit(chip, 221, 3), 3);
  EXPECT_EQ(TLotFunc::CalcConvertDigit(chip, 222, 3), 3);
  for (int pair : {0, 4, -1, 100}) EXPECT_EQ(TLotFunc::CalcConvertDigit(chip, 221, pair), 0);
  EXPECT_EQ(TLotFunc::CalcConvertDigit(chip, 223, 1), 0);
}

TEST(TailFeature, TextOfEachDigit) {
  const char *expected[10] = {"000100", "101010", "001020", "101101", "000111",
                              "111021", "010101", "111112", "010022", "110002"};
  for (int t = 0; t <= 9; ++t)
    for (int tens : {0, 20}) {
      // Id 201 is the number at position 1 whatever the mask.
      const TBinChipD chip = Chip({tens + t, 31, 32, 33, 34, 35, 1});
      QString text;
      TLotFunc::GetTailFeature(201, chip, TPosMask::All(), text);
      EXPECT_EQ(text, QString::fromLatin1(expected[t])) << t;
      char raw[7];
      TLotFunc::GetTailFeature(201, chip, TPosMask::All(), raw);
      EXPECT_STREQ(raw, expected[t]) << t;
    }
  // A value without a function gives the text of 0.
  QString text;
  TLotFunc::GetTailFeature(999, kRuns, TPosMask::All(), text);
  EXPECT_EQ(text, QStringLiteral("000100"));
}

TEST(BadArguments, NeverDivideOrIndexOutside) {
  const TBinChipD chip = Chip({3, 9, 12, 22, 23, 33, 16});
  EXPECT_EQ(TLotFunc::CalcRemainderSum(chip, TPosMask::All(), 0), 0);
  EXPECT_EQ(TLotFunc::CalcRemainderSum(chip, TPosMask::All(), -3), 0);
  EXPECT_EQ(TLotFunc::CalcRemainderSum(chip, TPosMask::All(), 5), 3 + 4 + 2 + 2 + 3 + 3 + 1);
  EXPECT_EQ(TLotFunc::CalcZoneSum(chip, TPosMask::All(), 0), 0);
  EXPECT_EQ(TLotFunc::CalcZoneSum(chip, TPosMask::All(), 4), 0);
  for (int code : {-1, 22, 1000}) {
    EXPECT_EQ(TLotFunc::CountClass(chip, TPosMask::All(), code), 0);
    EXPECT_EQ(TLotFunc::CountClassAll(chip, true, code), 0);
    EXPECT_EQ(TLotFunc::CalcClassSum(chip, TPosMask::All(), code), 0);
    EXPECT_EQ(TLotFunc::CountClassConsecutive(chip, TPosMask::All(), code), 0);
    EXPECT_EQ(TLotFunc::CalcMaxClassRunAll(chip, true, code), 0);
  }
  // Bytes that no ticket holds still stay inside every table.
  const TBinChipD wild = Chip({255, 0, 200, 64, 63, 128, 255});
  for (int id = -1; id <= 230; ++id) {
    TLotFunc::CalcFunc(id, wild, TPosMask::All(), 0);
    TLotFunc::CalcFuncAll(id, wild, true);
    TLotFunc::CalcFuncAll(id, wild, false);
  }
  EXPECT_EQ(TLotFunc::CalcFuncAll(64, Chip({1, 2, 3, 4, 5, 200, 0}), false), 4);
}

// --- independent check over random tickets and masks ---

// Ids with a value in both forms, and where the masked form over every position agrees with
// the all-balls form with the blue (a blue that is not 0), or over the reds with the all-balls
// form without the blue.
const int kBothForms[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  21, 22, 23, 24,
                          25, 26, 27, 28, 29, 30, 41, 42, 43, 44, 45, 46, 47,
                          48, 49, 51, 53, 54, 61, 62, 64, 65, 66, 67, 68, 81};
bool AgreesWithBlue(int id) { return id != 41 && id != 42 && id != 46; }
bool AgreesReds(int id) { return id != 51 && id != 53 && id != 54; }

TBinChipD RandomTicket(std::mt19937_64 &rnd, bool allowNoBlue) {
  int reds[33];
  for (int i = 0; i < 33; ++i) reds[i] = i + 1;
  for (int i = 0; i < 6; ++i) std::swap(reds[i], reds[i + int(rnd() % (33 - i))]);
  std::sort(reds, reds + 6);
  TBinChipD c;
  for (int i = 0; i < 6; ++i) c[i] = quint8(reds[i]);
  c[6] = quint8(allowNoBlue ? rnd() % 17 : 1 + rnd() % 16);
  return c;
}

bool InRange(int id, int value) {
  int lo = 0, hi = 0;
  if (!TLotFunc::GetFuncRange(id, lo, hi, false)) return false;
  return value >= lo && value <= hi;
}

TEST(RandomTickets, FullMaskAgreesWithAllBalls) {
  TShareFunc::SeedRandom(1104);
  std::mt19937_64 &rnd = TShareFunc::Random();
  for (int k = 0; k < 4000; ++k) {
    const TBinChipD c = RandomTicket(rnd, false);
    for (int id : kBothForms) {
      if (AgreesWithBlue(id)) {
        ASSERT_EQ(TLotFunc::CalcFunc(id, c, TPosMask::All(), 0), TLotFunc::CalcFuncAll(id, c, true))
            << id;
      }
      if (AgreesReds(id)) {
        ASSERT_EQ(TLotFunc::CalcFunc(id, c, TPosMask::Reds(), 0),
                  TLotFunc::CalcFuncAll(id, c, false))
            << id;
      }
    }
  }
}

// A plain reading of the definitions, entry by entry, to hold both calculators against.
struct Entry {
  int v;
  int pos;
};

bool RefIn(int n, int cls) {
  static const std::set<int> primes = {1, 2, 3, 5, 7, 11, 13, 17, 19, 23, 29, 31};
  switch (cls) {
    case 0:
      return n % 2 == 1;
    case 1:
      return n % 2 == 0;
    case 2:
      return n >= 17;
    case 3:
      return n <= 16;
    case 6:
      return primes.count(n) == 1;
    default:
      return false;
  }
}

int RefValue(int id, const TBinChipD &c, const TPosMask *mask, bool withBlue) {
  // M (masked) or B (all balls); R the reds; P all seven positions.
  std::vector<Entry> list, reds, seven;
  const bool blueIn = mask ? (*mask)[6] != 0 : withBlue;
  for (int i = 0; i < 7; ++i) {
    seven.push_back({c[i], i + 1});
    if (i < 6) reds.push_back({c[i], i + 1});
    if (mask ? (*mask)[i] != 0 : (i < 6 || (withBlue && c[6] != 0))) list.push_back({c[i], i + 1});
  }
  auto count = [](const std::vector<Entry> &l, int cls) {
    int n = 0;
    for (const Entry &e : l) n += RefIn(e.v, cls);
    return n;
  };
  auto sumIf = [](const std::vector<Entry> &l, int cls) {
    int s = 0;
    for (const Entry &e : l) s += (cls < 0 || RefIn(e.v, cls)) ? e.v : 0;
    return s;
  };
  auto runs = [](const std::vector<Entry> &l, int &pairs, int &groups, int &longest) {
    pairs = groups = 0;
    longest = 1;
    int cur = 1;
    for (size_t i = 1; i < l.size(); ++i) {
      if (l[i].v == l[i - 1].v + 1) {
        ++pairs;
        if (cur == 1) ++groups;
        ++cur;
      } else {
        cur = 1;
      }
      longest = std::max(longest, cur);
    }
  };
  auto classRuns = [](const std::vector<Entry> &l, int cls, int &pairs, int &longest) {
    pairs = longest = 0;
    int cur = 0;
    for (size_t i = 0; i < l.size(); ++i) {
      if (i > 0 && RefIn(l[i].v, cls) && RefIn(l[i - 1].v, cls)) ++pairs;
      cur = RefIn(l[i].v, cls) ? cur + 1 : 0;
      longest = std::max(longest, cur);
    }
  };
  auto tails = [](const std::vector<Entry> &l) {
    std::set<int> t;
    for (const Entry &e : l) t.insert(e.v % 10);
    return t;
  };
  const bool all = mask == nullptr;
  const std::vector<Entry> &runSet = all ? reds : list;
  const std::vector<Entry> &breakSet = all ? seven : list;
  if (all && (id == 99 || id == 100)) return 0;
  int pairs, groups, longest;
  const int blue = c[6];
  const int maxNo = blueIn ? std::max<int>(c[5], blue) : c[5];
  const int minNo = blueIn && blue != 0 && blue < c[0] ? blue : c[0];
  switch (id) {
    case 1:
      return count(list, 0);
    case 2:
      return count(list, 1);
    case 3:
      return count(list, 6);
    case 4:
      return count(list, 2);
    case 5:
      return count(list, 3);
    case 6:
      return int(std::count_if(list.begin(), list.end(),
                               [](const Entry &e) { return RefIn(e.v, 0) && RefIn(e.v, 2); }));
    case 7:
      return int(std::count_if(list.begin(), list.end(),
                               [](const Entry &e) { return RefIn(e.v, 0) && RefIn(e.v, 3); }));
    case 8:
      return int(std::count_if(list.begin(), list.end(),
                               [](const Entry &e) { return RefIn(e.v, 1) && RefIn(e.v, 2); }));
    case 9:
      return int(std::count_if(list.begin(), list.end(),
                               [](const Entry &e) { return RefIn(e.v, 1) && RefIn(e.v, 3); }));
    case 21:
      return sumIf(list, -1);
    case 22:
      return sumIf(list, 0);
    case 23:
      return sumIf(list, 1);
    case 24:
      return sumIf(list, 6);
    case 25:
      return sumIf(list, 3);
    case 26:
      return sumIf(list, 2);
    case 27: {
      int s = 0;
      for (const Entry &e : list) s += e.v % 10;
      return s;
    }
    case 28:
    case 99: {
      int s = 0;
      for (size_t i = 1; i < list.size(); ++i)
        if (all || list[i - 1].v != 0) s += std::abs(list[i].v - list[i - 1].v);
      return id == 28 ? s : s % 10;
    }
    case 29:
    case 100: {
      int s = 0, k = 0;
      for (const Entry &e : list) s += (all ? ++k : e.pos) * (e.v % 10);
      return id == 29 ? s : s % 10;
    }
    case 30:
      return sumIf(list, -1) % 10;
    case 41:
      runs(runSet, pairs, groups, longest);
      return pairs;
    case 42:
      runs(runSet, pairs, groups, longest);
      return groups;
    case 46:
      runs(runSet, pairs, groups, longest);
      return longest;
    case 43:
    case 44:
    case 45:
      classRuns(list, id == 43 ? 0 : id == 44 ? 1 : 6, pairs, longest);
      return pairs;
    case 47:
    case 48:
    case 49:
      classRuns(list, id == 47 ? 0 : id == 48 ? 1 : 6, pairs, longest);
      return longest;
    case 51: {
      int n = 0;
      for (size_t i = 1; i < breakSet.size(); ++i)
        if ((all || breakSet[i - 1].v != 0) && breakSet[i].v != breakSet[i - 1].v) ++n;
      return n;
    }
    case 53:
    case 54: {
      int n = 0;
      for (size_t i = 1; i < breakSet.size(); ++i) {
        const int a = breakSet[i - 1].v, b = breakSet[i].v;
        n += id == 53 ? (a % 2 == 1 && b % 2 == 0) : (a >= 17 && b <= 16);
      }
      return n;
    }
    case 61:
    case 62: {
      int hi = 0, lo = 99;
      for (int i = 1; i < 6; ++i) {
        hi = std::max(hi, c[i] - c[i - 1]);
        lo = std::min(lo, c[i] - c[i - 1]);
      }
      return id == 61 ? hi : lo;
    }
    case 64: {
      std::vector<int> balls(c.data(), c.data() + 6);
      if (blueIn && blue != 0) balls.push_back(blue);
      std::set<int> d;
      for (size_t i = 0; i < balls.size(); ++i)
        for (size_t j = i + 1; j < balls.size(); ++j) d.insert(std::abs(balls[i] - balls[j]));
      return int(d.size()) - int(balls.size() - 1);
    }
    case 65:
      return maxNo;
    case 66:
      return minNo;
    case 67:
      return maxNo - minNo;
    case 68:
      return int(tails(list).size());
    case 81: {
      if (list.empty()) return 0;
      if (list.size() == 1) return 1000;
      int best = 0;
      for (size_t i = 0; i < list.size(); ++i) {
        int nearest = 1000;
        for (size_t j = 0; j < list.size(); ++j)
          if (i != j) nearest = std::min(nearest, std::abs(list[i].v - list[j].v));
        best = std::max(best, nearest);
      }
      return best;
    }
    default:
      break;
  }
  if (all) return 0;
  switch (id) {
    case 20: {
      int s = 0;
      for (const Entry &e : list) s += e.v / 10;
      return s;
    }
    case 31:
    case 32:
    case 33: {
      int s = 0;
      for (const Entry &e : list) s += (e.v - 1) / 11 + 1 == id - 30 && e.v > 0 ? e.v : 0;
      return s;
    }
    case 34:
    case 35:
    case 36:
    case 37:
    case 38:
    case 39:
    case 40: {
      int s = 0;
      for (const Entry &e : list) s += e.v % (id - 31);
      return s;
    }
    case 91:
    case 92:
    case 93: {
      const std::set<int> t = tails(list);
      const int hi = t.empty() ? 0 : *t.rbegin();
      const int lo = t.empty() ? 9 : *t.begin();
      return id == 91 ? hi : id == 92 ? lo : (t.empty() ? 0 : hi - lo);
    }
    case 94:
      return sumIf(list, 0) % 10;
    case 95:
      return sumIf(list, 1) % 10;
    case 96:
      return sumIf(list, 2) % 10;
    case 97:
      return sumIf(list, 3) % 10;
    case 98:
      return sumIf(list, 6) % 10;
    case 201:
    case 202:
    case 203:
    case 204:
    case 205:
    case 206:
    case 207:
      return c[id - 201];
    default:
      return 0;
  }
}

TEST(RandomTickets, BothFormsFollowTheDefinitions) {
  TShareFunc::SeedRandom(1105);
  std::mt19937_64 &rnd = TShareFunc::Random();
  for (int k = 0; k < 3000; ++k) {
    const TBinChipD c = RandomTicket(rnd, true);
    TPosMask mask;
    const unsigned bits = unsigned(rnd() % 128);
    for (int i = 0; i < 7; ++i) mask[i] = quint8(((bits >> i) & 1) * (1 + rnd() % 200));
    for (int id = 0; id <= 230; ++id) {
      ASSERT_EQ(TLotFunc::CalcFunc(id, c, mask, 0), RefValue(id, c, &mask, false))
          << id << " mask " << bits;
      ASSERT_EQ(TLotFunc::CalcFuncAll(id, c, true), RefValue(id, c, nullptr, true)) << id;
      ASSERT_EQ(TLotFunc::CalcFuncAll(id, c, false), RefValue(id, c, nullptr, false)) << id;
    }
  }
}

// The family routines that the statistics windows call directly give their id's value.
TEST(RandomTickets, FamilyRoutinesGiveTheirIdsValue) {
  using L = TLotFunc;
  using Masked = int (*)(const TBinChipD &, const TPosMask &);
  using All = int (*)(const TBinChipD &, bool);
  const struct {
    int id;
    Masked masked;
    All all;
  } families[] = {
      {1, [](const TBinChipD &c, const TPosMask &m) { return L::CountClass(c, m, 0); },
       [](const TBinChipD &c, bool b) { return L::CountClassAll(c, b, 0); }},
      {9, [](const TBinChipD &c, const TPosMask &m) { return L::CountClass(c, m, 11); },
       [](const TBinChipD &c, bool b) { return L::CountClassAll(c, b, 11); }},
      {26, [](const TBinChipD &c, const TPosMask &m) { return L::CalcClassSum(c, m, 2); },
       [](const TBinChipD &c, bool b) { return L::CalcClassSumAll(c, b, 2); }},
      {21, L::CalcNumberSum, L::CalcNumberSumAll},
      {20, L::CalcTensSum, nullptr},
      {27, L::CalcTailSum, L::CalcTailSumAll},
      {28, L::CalcGapSum, L::CalcGapSumAll},
      {29, L::CalcTailPosProduct, L::CalcTailPosProductAll},
      {30, L::CalcSumTail, L::CalcSumTailAll},
      {32, [](const TBinChipD &c, const TPosMask &m) { return L::CalcZoneSum(c, m, 2); }, nullptr},
      {37, [](const TBinChipD &c, const TPosMask &m) { return L::CalcRemainderSum(c, m, 6); },
       nullptr},
      {91, L::CalcMaxTail, nullptr},
      {92, L::CalcMinTail, nullptr},
      {93, L::CalcTailSpan, nullptr},
      {41, L::CountConsecutive, L::CountConsecutiveAll},
      {42, L::CountConsecutiveGroups, L::CountConsecutiveGroupsAll},
      {46, L::CalcMaxRun, L::CalcMaxRunAll},
      {45, [](const TBinChipD &c, const TPosMask &m) { return L::CountClassConsecutive(c, m, 6); },
       [](const TBinChipD &c, bool b) { return L::CountClassConsecutiveAll(c, b, 6); }},
      {48, [](const TBinChipD &c, const TPosMask &m) { return L::CalcMaxClassRun(c, m, 1); },
       [](const TBinChipD &c, bool b) { return L::CalcMaxClassRunAll(c, b, 1); }},
      {51, L::CountChanges, L::CountChangesAll},
      {53, L::CountOddEvenBreaks, L::CountOddEvenBreaksAll},
      {54, L::CountBigSmallBreaks, L::CountBigSmallBreaksAll},
      {61, [](const TBinChipD &c, const TPosMask &) { return L::CalcMaxGap(c); },
       [](const TBinChipD &c, bool) { return L::CalcMaxGap(c); }},
      {62, [](const TBinChipD &c, const TPosMask &) { return L::CalcMinGap(c); },
       [](const TBinChipD &c, bool) { return L::CalcMinGap(c); }},
      {64, [](const TBinChipD &c, const TPosMask &m) { return L::CalcACValue(c, m[6] != 0); },
       L::CalcACValue},
      {65, [](const TBinChipD &c, const TPosMask &m) { return L::CalcMaxNumber(c, m[6] != 0); },
       L::CalcMaxNumber},
      {66, [](const TBinChipD &c, const TPosMask &m) { return L::CalcMinNumber(c, m[6] != 0); },
       L::CalcMinNumber},
      {67, [](const TBinChipD &c, const TPosMask &m) { return L::CalcSpan(c, m[6] != 0); },
       L::CalcSpan},
      {68, L::CountTailGroups, L::CountTailGroupsAll},
      {81, L::CalcDispersion, L::CalcDispersionAll},
  };
  TShareFunc::SeedRandom(1112);
  std::mt19937_64 &rnd = TShareFunc::Random();
  for (int k = 0; k < 500; ++k) {
    const TBinChipD c = RandomTicket(rnd, true);
    TPosMask mask;
    for (int i = 0; i < 7; ++i) mask[i] = quint8(rnd() % 2);
    for (const auto &f : families) {
      ASSERT_EQ(f.masked(c, mask), L::CalcFunc(f.id, c, mask, 0)) << f.id;
      if (f.all) {
        ASSERT_EQ(f.all(c, true), L::CalcFuncAll(f.id, c, true)) << f.id;
        ASSERT_EQ(f.all(c, false), L::CalcFuncAll(f.id, c, false)) << f.id;
      }
    }
  }
}

TEST(RandomTickets, EveryValueInItsRange) {
  TShareFunc::SeedRandom(1103);
  std::mt19937_64 &rnd = TShareFunc::Random();
  for (int k = 0; k < 3000; ++k) {
    const TBinChipD c = RandomTicket(rnd, true);
    TPosMask mask;
    const unsigned bits = unsigned(rnd() % 128);
    int taken = 0;
    for (int i = 0; i < 7; ++i) {
      mask[i] = (bits >> i) & 1;
      taken += mask[i];
    }
    for (const NameCase &n : kNames) {
      const int id = n.id;
      const int masked = TLotFunc::CalcFunc(id, c, mask, 0);
      // The positions keep the range 0-7 though they hold ball numbers; a single masked
      // entry has the dispersion 1000; a masked missing blue adds the gap r6 - 0 (up to 33)
      // to the gap sum.
      if (id >= 201 && id <= 207) {
        ASSERT_EQ(masked, c[id - 201]);
      } else if (id == 81 && taken == 1) {
        ASSERT_EQ(masked, 1000);
      } else if (id == 28 && mask[6] && c[6] == 0) {
        ASSERT_LE(masked, 65);
      } else {
        ASSERT_TRUE(InRange(id, masked)) << id << " " << masked << " mask " << bits;
      }
      ASSERT_TRUE(InRange(id, TLotFunc::CalcFuncAll(id, c, true))) << id;
      ASSERT_TRUE(InRange(id, TLotFunc::CalcFuncAll(id, c, false))) << id;
    }
    for (int id : {51, 54}) {
      ASSERT_TRUE(InRange(id, TLotFunc::CalcFunc(id, c, mask, 0))) << id;
      ASSERT_TRUE(InRange(id, TLotFunc::CalcFuncAll(id, c, true))) << id;
    }
  }
}

// Every single ticket, split by its first red so that CTest spreads the work: the all-balls
// values and the values over every position stay inside their ranges, the blues chosen to
// reach the extremes (none, the smallest, tail 9, the largest).
class AllTickets : public testing::TestWithParam<int> {};

TEST_P(AllTickets, ValuesInRange) {
  const int r1 = GetParam();
  int lo[230], hi[230];
  for (int id : kBothForms) TLotFunc::GetFuncRange(id, lo[id], hi[id], false);
  int r[6];
  r[0] = r1;
  for (r[1] = r[0] + 1; r[1] <= 29; ++r[1])
    for (r[2] = r[1] + 1; r[2] <= 30; ++r[2])
      for (r[3] = r[2] + 1; r[3] <= 31; ++r[3])
        for (r[4] = r[3] + 1; r[4] <= 32; ++r[4])
          for (r[5] = r[4] + 1; r[5] <= 33; ++r[5])
            for (int b : {0, 1, 9, 16}) {
              const TBinChipD c{{quint8(r[0]), quint8(r[1]), quint8(r[2]), quint8(r[3]),
                                 quint8(r[4]), quint8(r[5]), quint8(b)}};
              for (int id : kBothForms) {
                const int all = TLotFunc::CalcFuncAll(id, c, true);
                int masked = TLotFunc::CalcFunc(id, c, TPosMask::All(), 0);
                // The gap r6 - 0 to a masked missing blue (see above).
                if (id == 28 && b == 0) masked -= r[5];
                if (all < lo[id] || all > hi[id] || masked < lo[id] || masked > hi[id])
                  FAIL() << id << ": " << all << " / " << masked << " for " << r[0] << " " << r[1]
                         << " " << r[2] << " " << r[3] << " " << r[4] << " " << r[5] << " + " << b;
              }
            }
}

INSTANTIATE_TEST_SUITE_P(FirstRed, AllTickets, testing::Range(1, 29));

}  // namespace
