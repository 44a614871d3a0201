// Bet plan: storage in section "投注", checks and their messages, dispatch.

#include "core/unt_Chip.h"
#include "core/unt_IniFile.h"
#include "core/unt_TextFunc.h"
#include "tests/core/test_ChipSupport.h"

namespace {

class ChipPlanTest : public WorkFolderTest {
 protected:
  QString IniPath() const { return WorkDir + QStringLiteral("plan.krv"); }
  static QStringList SectionLines(const QString &file) {
    const QStringList lines = TTextFunc::LoadAnsiLines(file);
    QStringList out;
    bool in = false;
    for (const QString &l : lines) {
      if (l.startsWith(u'['))
        in = l == QStringLiteral("[投注]");
      else if (in)
        out << l;
    }
    return out;
  }
};

TEST_F(ChipPlanTest, SaveWritesKeysInOrderAndSkipsEmptyKeepMask) {
  TChip chip;
  chip.Issue = QStringLiteral("2026140");
  chip.SelectMode = 1;
  chip.Compound = QStringLiteral("01 02 03 04 05 06 07 + 01 02");
  chip.BetMode = QStringLiteral("普通胆拖");
  chip.BetSettings = QStringLiteral("01 02");
  chip.Selection = QStringLiteral("01,02,03,04,05,06,07");
  chip.KeepMask.clear();
  EXPECT_EQ(chip.SaveToFile(IniPath()), 0);
  EXPECT_EQ(SectionLines(IniPath()),
            (QStringList{QStringLiteral("彩票期号=2026140"), QStringLiteral("选号方式=1"),
                         QStringLiteral("投注复式=01 02 03 04 05 06 07 + 01 02"),
                         QStringLiteral("投注方式=普通胆拖"), QStringLiteral("投注设置=01 02"),
                         QStringLiteral("场次选择=01,02,03,04,05,06,07")}));

  chip.KeepMask = QStringLiteral("nnnnnnnnnnnnnn");
  chip.Issue = QStringLiteral("2026141");
  chip.SaveToFile(IniPath());
  const QStringList lines = SectionLines(IniPath());
  ASSERT_EQ(lines.size(), 7);
  EXPECT_EQ(lines.at(0), QStringLiteral("彩票期号=2026141"));
  EXPECT_TRUE(lines.contains(QStringLiteral("复式保留=nnnnnnnnnnnnnn")));

  TChip back;
  back.LoadFromFile(IniPath());
  EXPECT_EQ(back.Issue, chip.Issue);
  EXPECT_EQ(back.SelectMode, 1);
  EXPECT_EQ(back.Compound, chip.Compound);
  EXPECT_EQ(back.BetMode, chip.BetMode);
  EXPECT_EQ(back.BetSettings, chip.BetSettings);
  EXPECT_EQ(back.KeepMask, chip.KeepMask);
  EXPECT_EQ(back.Selection, chip.Selection);
}

TEST_F(ChipPlanTest, SaveKeepsOtherSectionsAndKeyPositions) {
  TTextFunc::SaveAnsiLines(
      IniPath(), {QStringLiteral("[方案]"), QStringLiteral("名称=测试"), QStringLiteral("[投注]"),
                  QStringLiteral("投注方式=全排列"), QStringLiteral("彩票期号=1"),
                  QStringLiteral("[过滤]"), QStringLiteral("a=b")});
  TChip chip;
  chip.Issue = QStringLiteral("2");
  chip.BetMode = QStringLiteral("普通胆拖");
  chip.SaveToFile(IniPath());
  const QStringList lines = TTextFunc::LoadAnsiLines(IniPath());
  EXPECT_EQ(lines.mid(0, 2), (QStringList{QStringLiteral("[方案]"), QStringLiteral("名称=测试")}));
  EXPECT_EQ(lines.mid(3, 2),
            (QStringList{QStringLiteral("投注方式=普通胆拖"), QStringLiteral("彩票期号=2")}));
  EXPECT_EQ(lines.mid(lines.size() - 2),
            (QStringList{QStringLiteral("[过滤]"), QStringLiteral("a=b")}));
  EXPECT_EQ(SectionLines(IniPath()).size(), 7);
}

TEST_F(ChipPlanTest, LoadTakesOldIssueKeyAndDefaults) {
  TTextFunc::SaveAnsiLines(IniPath(), {QStringLiteral("[投注]"), QStringLiteral("足彩期号= 07001 "),
                                       QStringLiteral("选号方式=x")});
  TChip chip;
  chip.LoadFromFile(IniPath());
  EXPECT_EQ(chip.Issue, QStringLiteral("07001"));
  EXPECT_EQ(chip.SelectMode, 0);
  EXPECT_TRUE(chip.Compound.isEmpty());
  EXPECT_TRUE(chip.KeepMask.isEmpty());
}

TEST_F(ChipPlanTest, ClearKeepsThePicks) {
  TChip chip;
  EXPECT_EQ(chip.KeepMask, QStringLiteral("nnnnnnnnnnnnnn"));
  EXPECT_EQ(chip.ResultFile, CurTZFile);
  chip.Compound = QStringLiteral("01 02 03 04 05 06 + 01");
  chip.BetMode = QStringLiteral("全排列");
  chip.BetSettings = QStringLiteral("x");
  chip.ErrorText = QStringLiteral("y");
  chip.Clear();
  EXPECT_EQ(chip.Compound, QStringLiteral("01 02 03 04 05 06 + 01"));
  EXPECT_TRUE(chip.BetMode.isEmpty());
  EXPECT_TRUE(chip.BetSettings.isEmpty());
  EXPECT_TRUE(chip.ErrorText.isEmpty());
}

struct CheckCase {
  const char *mode;
  const char *compound;
  const char *settings;
  bool ok;
  const char *error;
};

TEST_F(ChipPlanTest, CheckSettingsRules) {
  const CheckCase cases[] = {
      {"普通胆拖", "01 02 03 04 05 06 # + 01", "", false, "对不起，投注复式不完整，请重新设置！"},
      {"普通胆拖", "01 02 03 04 05 06 07 + 01", "", true, ""},
      {"分组叠加", "01 02 03 04 05 06 07 + 01", "", false, "对不起，投注条件设置错误或不完整！"},
      {"标准注水", "01 02 03 04 05 06 07 + 01", "", false, "对不起，投注条件设置错误或不完整！"},
      {"加胆缩水", "01 02 03 04 05 06 07 + 01", "", false, "对不起，投注条件设置错误或不完整！"},
      {"标准注水", "01 02 03 04 05 06 07 + 01", "5-6", true, ""},
      {"冷号注水", "01 02 03 04 05 06 07 + 01", "20 21:1-2", true, ""},
      {"冷号注水", "01 02 03 04 05 06 07 + 01", "xx:1-2", false,
       "对不起，投注条件设置错误或不完整！"},
      // A stored compound is checked like a typed one.
      {"全排列", "01 02 03 04 05 34 + 01", "", false, "对不起，投注复式错误！"},
      {"全排列", "01 02 03 04 05 05 + 01", "", false, "对不起，投注复式错误！"},
      {"全排列", "01 02 03 04 05 06 + 17", "", false, "对不起，投注复式错误！"},
      {"全排列", "1 2 3 4 5 6 + 1", "", false, "对不起，投注复式错误！"},
  };
  for (const CheckCase &c : cases) {
    TChip chip;
    chip.BetMode = QString::fromUtf8(c.mode);
    chip.Compound = QString::fromUtf8(c.compound);
    chip.BetSettings = QString::fromUtf8(c.settings);
    EXPECT_EQ(chip.CheckSettings(), c.ok) << c.mode << " " << c.compound;
    if (!c.ok) {
      EXPECT_EQ(chip.ErrorText, QString::fromUtf8(c.error)) << c.compound;
    }
  }
}

TEST_F(ChipPlanTest, ColdNumbersInsideTheCompoundAreRefused) {
  TChip chip;
  chip.BetMode = QStringLiteral("冷号注水");
  chip.Compound = QStringLiteral("01 02 03 04 05 06 07 + 01");
  chip.BetSettings = QStringLiteral("07 20:1-2");
  EXPECT_FALSE(chip.CheckSettings());
  EXPECT_EQ(
      chip.ErrorText,
      QStringLiteral("对不起，所选冷号不能包含投注复式中的投注结果！\r\n\r\n投注复式: 01 02 03 "
                     "04 05 06 07 + 01\r\n冷号复式: 07 20"));
}

TEST_F(ChipPlanTest, BaseRule) {
  TChipBase plan;
  plan.BetMode = QStringLiteral("尾号叠加");
  EXPECT_FALSE(plan.CheckSettings());
  EXPECT_EQ(plan.ErrorText, QStringLiteral("对不起，投注条件设置错误或不完整！"));
  plan.BetMode = QStringLiteral("复式缩水");
  plan.BetSettings = QStringLiteral("中6保5");
  EXPECT_FALSE(plan.CheckSettings());
  plan.BetSettings = QStringLiteral("中6保5:复7式");
  EXPECT_TRUE(plan.CheckSettings());
}

TEST_F(ChipPlanTest, ExecuteFailuresAndTheirMessages) {
  const QStringList before = {QStringLiteral("01 02 03 04 05 06 + 01")};
  SetList(before);
  TChip chip;
  EXPECT_EQ(chip.Execute(), -1);
  EXPECT_EQ(chip.ErrorText, QStringLiteral("对不起，投注复式错误！"));
  EXPECT_EQ(ListTexts(), before);

  chip.Compound = QStringLiteral("01 02 03 04 05 06 + 17");
  chip.BetMode = QStringLiteral("全排列");
  EXPECT_EQ(chip.Execute(), -1);
  EXPECT_EQ(chip.ErrorText, QStringLiteral("对不起，[后区]投注复式错误！"));
  EXPECT_EQ(ListTexts(), before);

  chip.Compound = QStringLiteral("01 02 03 04 05 34 + 01");
  EXPECT_EQ(chip.Execute(), -1);
  EXPECT_EQ(chip.ErrorText, QStringLiteral("执行投注操作时出错或投注结果为0注！"));
  EXPECT_EQ(ListTexts(), before);

  // A name outside the table clears the list and says so.
  chip.Compound = QStringLiteral("01 02 03 04 05 06 07 + 01");
  chip.BetMode = QStringLiteral("随便投");
  EXPECT_EQ(chip.Execute(), -1);
  EXPECT_TRUE(chip.ErrorText.contains(QStringLiteral("随便投")));
  EXPECT_EQ(CurChipStream->RecordCount, 0);
  EXPECT_EQ(CurChipStream->BetCount, 0);

  // Recognised names without a generator fail with a message, not a crash.
  for (const QString &mode : {QStringLiteral("智能胆拖"), QStringLiteral("复式胆拖")}) {
    chip.BetMode = mode;
    EXPECT_EQ(chip.Execute(), -1);
    EXPECT_EQ(chip.ErrorText, QStringLiteral("对不起，不支持该投注方式：") + mode);
  }

  chip.BetMode = QStringLiteral("全排转换");
  EXPECT_EQ(chip.Execute(), 0);
  EXPECT_EQ(CurChipStream->RecordCount, 0);
}

TEST_F(ChipPlanTest, BaseFullPermutationWritesTheCompound) {
  TChipBase plan;
  plan.Compound = QStringLiteral("01 02 03 04 05 06 07 + 01 02");
  SetList({});
  EXPECT_EQ(plan.FullPermutation(), 14);
  EXPECT_EQ(CurChipStream->RecordCount, 1);
  EXPECT_EQ(CurChipStream->BetCount, 14);
  EXPECT_EQ(CurChipStream->CompoundCount, 1);
}

TEST_F(ChipPlanTest, PositionSelectionKeepsFittingTickets) {
  TChip chip;
  chip.Compound = QStringLiteral("01 02 03 04 05 06 07 + 01");
  chip.BetMode = QStringLiteral("全排列");
  chip.SelectMode = 1;
  chip.Selection = QStringLiteral("01,02,03,04,05 06,06 07,01");
  // 01 02 03 04 05 06, 01 02 03 04 05 07, 01 02 03 04 06 07
  EXPECT_EQ(chip.Execute(), 3);
  EXPECT_EQ(CurChipStream->RecordCount, 3);
  EXPECT_EQ(CurChipStream->CompoundCount, 0);

  chip.Selection = QStringLiteral("33,33,33,33,33,33,01");
  EXPECT_EQ(chip.Execute(), 0);
  EXPECT_EQ(CurChipStream->RecordCount, 0);
  EXPECT_EQ(CurChipStream->BetCount, 0);
}

}  // namespace
