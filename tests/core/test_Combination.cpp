// k-of-n combinations with bankers and banker groups.

#include "core/unt_AChipFunc.h"
#include "core/unt_Combination.h"
#include "core/unt_Errors.h"
#include "tests/common/TestSupport.h"

#include <gtest/gtest.h>

#include <bit>

namespace {

QString Labels(int n) {
  QString t;
  for (int i = 1; i <= n; ++i) t += u'\n' + TAChipFunc::NumberText(i);
  return t;
}

// Pool numbers of result i as a bit set.
quint64 Bits(const TCombination &c, qint64 i) {
  quint64 b = 0;
  for (int p = 0; p < c.K(); ++p) b |= quint64(1) << c.Result(i)[p];
  return b;
}

}  // namespace

TEST(Combination, Counts) {
  struct Case {
    int n, k, fixed;
    qint64 expected;
  } cases[] = {{33, 6, 0, 1107568}, {10, 6, 2, 70}, {6, 6, 0, 1},
               {5, 6, 0, 0},        {33, 0, 0, 1},  {60, 30, 0, 118264581564861424LL}};
  for (const Case &c : cases)
    EXPECT_EQ(TCombination::CombinationCount(c.n, c.k, c.fixed), c.expected) << c.n << " " << c.k;
}

TEST(Combination, PlainModeIsLexicographicAndComplete) {
  TCombination c(7, 6);
  c.SetLabels(Labels(7));
  ASSERT_EQ(c.Generate(0), 7);
  QStringList lines;
  c.GetStrings(lines);
  EXPECT_EQ(lines.first(), QStringLiteral("01 02 03 04 05 06"));
  EXPECT_EQ(lines.last(), QStringLiteral("02 03 04 05 06 07"));
  // 9 of 12: every set once, in ascending lexicographic order.
  TCombination d(12, 9);
  ASSERT_EQ(d.Generate(7), 220);  // an unknown mode is plain
  for (qint64 i = 1; i < d.ResultCount(); ++i)
    EXPECT_TRUE(std::lexicographical_compare(d.Result(i - 1), d.Result(i - 1) + 9, d.Result(i),
                                             d.Result(i) + 9));
}

TEST(Combination, BankersKeepTheirHitRange) {
  TCombination c(10, 6, 1);
  ASSERT_TRUE(c.SetLabels(Labels(10)));
  ASSERT_TRUE(c.SetBankers(QStringLiteral("04")));
  c.SetBankerRange(1, 1);
  EXPECT_EQ(c.Generate(2), TCombination::CombinationCount(9, 5, 0));
  for (qint64 i = 0; i < c.ResultCount(); ++i) EXPECT_TRUE(Bits(c, i) & (1u << 4));

  TCombination two(10, 6, 2);
  two.SetLabels(Labels(10));
  ASSERT_TRUE(two.SetBankers(QStringLiteral("09 02")));
  EXPECT_EQ(two.Generate(2), 70);  // both bankers (range defaults to the banker count): C(8,4)
  two.SetBankerRange(0, 0);
  EXPECT_EQ(two.Generate(2), 28);  // neither: C(8,6)
  EXPECT_FALSE(two.SetBankers(QStringLiteral("11 02")));
}

TEST(Combination, BankerGroupsAgainstBruteForce) {
  TCombination c(12, 6);
  c.SetLabels(Labels(12));
  ASSERT_TRUE(c.SetBankerGroups(QStringLiteral("01 02 03:1-2;07 08:0-1\r\n")));
  ASSERT_EQ(c.BankerGroups().size(), 2u);
  const qint64 got = c.Generate(3);
  qint64 expected = 0;
  for (quint32 m = 0; m < (1u << 12); ++m) {
    if (std::popcount(m) != 6) continue;
    const int g1 = std::popcount(m & 0b111u), g2 = std::popcount(m & 0b11000000u);
    if (g1 >= 1 && g1 <= 2 && g2 <= 1) ++expected;
  }
  EXPECT_EQ(got, expected);
  for (qint64 i = 0; i < c.ResultCount(); ++i) {
    const quint64 b = Bits(c, i) >> 1;
    EXPECT_LE(std::popcount(b & 0b111u), 2);
    EXPECT_GE(std::popcount(b & 0b111u), 1);
  }
}

TEST(Combination, BankerGroupParsing) {
  TCombination c(12, 6);
  c.SetLabels(Labels(12));
  ASSERT_TRUE(c.SetBankerGroups(QStringLiteral("01 02:1-12;01 02:1-123;plain")));
  EXPECT_EQ(c.BankerGroups()[0].MaxHits, 12);
  EXPECT_EQ(c.BankerGroups()[1].MaxHits, 12);
  EXPECT_EQ(c.BankerGroups()[1].MinHits, 1);
  EXPECT_EQ(c.BankerGroups()[2].CodeCount, 0);  // no ":": accepts everything
  EXPECT_FALSE(c.SetBankerGroups(QStringLiteral("01 02 03")));
  EXPECT_FALSE(c.SetBankerGroups(QStringLiteral("01 13:1-2")));
}

TEST(Combination, LabelsSuffixAndTickets) {
  TCombination c(6, 6);
  // Without the leading empty line every number reads the next label.
  EXPECT_TRUE(c.SetLabels(QStringLiteral("03\n07\n09\n11\n20\n33\n05")));
  c.Generate(0);
  c.SetSuffix(QStringLiteral(" + 01"));
  QStringList lines;
  c.GetStrings(lines);
  EXPECT_EQ(lines, QStringList{QStringLiteral("07 09 11 20 33 05 + 01")});

  c.SetLabels(QStringLiteral("\n03\n07\n09\n11\n20\n33"));
  lines.clear();
  c.GetStrings(lines);
  EXPECT_EQ(lines.first(), QStringLiteral("03 07 09 11 20 33 + 01"));

  TBinChipF tpl;
  TAChipFunc::TextToBChipF(QStringLiteral("+ 05 16"), tpl);
  c.SetTemplate(tpl);
  TArrBinChipF tickets;
  ASSERT_EQ(c.ToTickets(tickets), 1);
  EXPECT_EQ(TAChipFunc::BChipFToText(tickets[0]), QStringLiteral("03 07 09 11 20 33 + 05 16"));

  TArrBinChipF tpls(2);
  TAChipFunc::TextToBChipF(QStringLiteral("+ 02"), tpls[0]);
  TAChipFunc::TextToBChipF(QStringLiteral("+ 09"), tpls[1]);
  c.SetTemplates(tpls);
  tickets.clear();
  ASSERT_EQ(c.ToTicketsMulti(tickets), 2);
  EXPECT_EQ(TAChipFunc::BChipFToText(tickets[1]), QStringLiteral("03 07 09 11 20 33 + 09"));

  c.SetLabels(QStringLiteral("\n03\n07\n09\n11\n20\n34"));
  EXPECT_THROW(c.ToTickets(tickets), EConvertError);
}

TEST(Combination, PerPositionBounds) {
  TCombination c(5, 2);
  c.SetPositionRange(0, 1, 2);
  c.SetPositionRange(1, 4, 5);
  EXPECT_EQ(c.Generate(1), 4);
  c.SetRepeats(true);
  c.SetPositionRange(1, 1, 2);
  EXPECT_EQ(c.Generate(1), 4);  // 11 12 21 22
}
