#include "app/BitChipFrame.h"
#include "app/ChipEditForm.h"
#include "app/CoolImmitForm.h"
#include "app/FZDJForm.h"
#include "app/InputForm.h"
#include "app/LotCodeCheckFrame.h"
#include "app/LotFsChipFrame.h"
#include "app/MtChipEditForm.h"
#include "app/SelectBallForm.h"
#include "app/WHDJForm.h"
#include "core/unt_Errors.h"
#include "tests/common/TestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

class BallGrid : public testing::Test {
 protected:
  void SetUp() override { fra.Init(QString()); }
  QString Code() { return fra.Code(); }
  TfraLotFsChip fra;
};

TEST_F(BallGrid, SetCodeSplitsRedAndBlueAndRejectsBlank) {
  EXPECT_TRUE(fra.SetCode(QStringLiteral("01 05 09 + 03 11")));
  EXPECT_EQ(Code(), QStringLiteral("01 05 09 + 03 11"));
  // Blank text: false and nothing changes.
  EXPECT_FALSE(fra.SetCode(QStringLiteral("   ")));
  EXPECT_EQ(Code(), QStringLiteral("01 05 09 + 03 11"));
  // Reds without "+" clear every blue.
  EXPECT_TRUE(fra.SetCode(QStringLiteral("02 04 33")));
  EXPECT_EQ(Code(), QStringLiteral("02 04 33"));
}

TEST_F(BallGrid, NumbersAreReadAsWholeTwoDigitItems) {
  const struct {
    const char *text;
    const char *reds;
  } cases[] = {
      {"010306", "01 03 06"},     // never 10 or 30
      {"1,3 12", "01 03 12"},     // single digits are numbers too
      {"01\t03.06", "01 03 06"},  // any separator
      {"34 00 07", "07"},         // outside 1..33 ignored
      {"123", "03 12"},           // pieces of two from the left: 12 and 3
  };
  for (const auto &c : cases) {
    fra.SetRedText(QString::fromUtf8(c.text));
    EXPECT_EQ(fra.GetRedText(), QString::fromUtf8(c.reds)) << c.text;
  }
  EXPECT_EQ(TfraLotFsChip::NumberItems(QStringLiteral("12345")), QList<int>({12, 34, 5}));
}

TEST_F(BallGrid, PasteReadsTheClipboardAndLeavesItAlone) {
  QApplication::clipboard()->setText(QStringLiteral("010306\t16"));
  fra.btnPasteBallClick(1);
  EXPECT_EQ(fra.GetRedText(), QStringLiteral("01 03 06 16"));
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("010306\t16"));
  fra.btnPasteBallClick(2);
  EXPECT_EQ(fra.GetBlueText(), QStringLiteral("01 03 06 16"));
}

TEST_F(BallGrid, MaximumOnPressesAndDisabledBalls) {
  fra.SetMaxSelected(6);
  fra.SetRedText(QStringLiteral("01 02 03 04 05 06"));
  fra.BallMouseDown(fra.Ball(7));
  EXPECT_FALSE(fra.IsSelected(7));
  EXPECT_EQ(TestMessages().Last(), QStringLiteral("对不起，您最多只能选择 6 个号码！"));
  // A selected ball still unselects.
  fra.BallMouseDown(fra.Ball(6));
  EXPECT_FALSE(fra.IsSelected(6));
  // A disabled ball keeps its colour but leaves the code.
  fra.SetEnabledNumbers(QStringLiteral("01"), false);
  EXPECT_TRUE(fra.IsSelected(1));
  EXPECT_EQ(fra.GetRedText(), QStringLiteral("02 03 04 05"));
}

TEST_F(BallGrid, PressRunsTheChangeCallBackAndInfoLabel) {
  int changes = 0;
  QLabel info;
  fra.SetInfoLabel(&info)->SetOnChange([&] { ++changes; });
  fra.BallMouseDown(fra.Ball(TfraLotFsChip::RedBalls + 2));
  EXPECT_EQ(changes, 1);
  EXPECT_TRUE(fra.IsSelected(TfraLotFsChip::RedBalls + 2));
  EXPECT_FALSE(info.text().isEmpty());
  // The other operations change the selection silently.
  fra.SelectAll();
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(fra.SelectedCount(), 49);
  fra.btnUnSelectClick(1);
  EXPECT_EQ(fra.GetRedText(), QString());
}

TEST_F(BallGrid, TypedTwoDigitsSelectOneBall) {
  fra.edtBallInput1->setText(QStringLiteral("07"));
  fra.edtBallInputChange(fra.edtBallInput1);
  fra.edtBallInput2->setText(QStringLiteral("17"));  // no blue 17
  fra.edtBallInputChange(fra.edtBallInput2);
  EXPECT_EQ(Code(), QStringLiteral("07"));
  EXPECT_TRUE(fra.edtBallInput1->text().isEmpty());
}

TEST(InputDialog, GetValueFormatsNumberLists) {
  const struct {
    const char *typed;
    const char *value;
  } cases[] = {
      {"1,3 12", "01 03 12 "}, {"010312", "01 03 12"},       {"0103121", "01 03 12 1"},
      {"  7 ", "7"},           {"01 02 + 03", "01 02 + 03"},
  };
  for (const auto &c : cases)
    EXPECT_EQ(TfrmInput::FormatValue(QString::fromUtf8(c.typed)), QString::fromUtf8(c.value))
        << c.typed;
  EXPECT_THROW(TfrmInput::FormatValue(QStringLiteral("01,,03")), EConvertError);
  EXPECT_EQ(TfrmInput::CleanPasteText(QStringLiteral("01,02.03\t04")),
            QStringLiteral("01 02 03 04"));
}

TEST(InputDialog, KeyFilterAndEnter) {
  TfrmInput dlg;
  dlg.SetValue(QStringLiteral("01 02"));
  dlg.edtVal->end(false);
  auto key = [&](int k, const QString &text) {
    QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier, text);
    return dlg.HandleKey(&e);
  };
  EXPECT_TRUE(key(Qt::Key_A, QStringLiteral("a")));   // dropped
  EXPECT_FALSE(key(Qt::Key_5, QStringLiteral("5")));  // digits pass
  EXPECT_TRUE(key(Qt::Key_Comma, QStringLiteral(",")));
  EXPECT_EQ(dlg.edtVal->text(), QStringLiteral("01 02 "));
  dlg.SetValue(QStringLiteral("01 02"));
  dlg.edtVal->end(false);
  dlg.Cancelled = true;
  key(Qt::Key_Return, QStringLiteral("\r"));
  EXPECT_EQ(dlg.edtVal->text(), QStringLiteral("01 02 "));
  EXPECT_TRUE(dlg.Cancelled);
  key(Qt::Key_Return, QStringLiteral("\r"));
  EXPECT_FALSE(dlg.Cancelled);
  EXPECT_TRUE(dlg.EnterMakesBlank);  // reset by the close
}

TEST(InputDialog, PasteCleansWithoutRewritingTheClipboard) {
  QApplication::clipboard()->setText(QStringLiteral("01,02\t03"));
  TfrmInput dlg;
  dlg.SetValue(QString());
  QKeyEvent paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"));
  EXPECT_TRUE(dlg.HandleKey(&paste));
  EXPECT_EQ(dlg.edtVal->text(), QStringLiteral("01 02 03"));
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("01,02\t03"));
}

TEST(CodeCheckFrame, MaskTicksAndAllButton) {
  TfraLotCodeCheck fra;
  EXPECT_EQ(fra.Mask(), QStringLiteral("YYYYYYn"));
  fra.SetMask(QStringLiteral("nnnnnnn"));
  fra.SetMask(QStringLiteral("YYn"));
  EXPECT_EQ(fra.Mask(), QStringLiteral("YYnnnnn"));
  fra.btnSelectAllClick();  // box 1 ticked: all off
  EXPECT_EQ(fra.Mask(), QStringLiteral("nnnnnnn"));
  fra.btnSelectAllClick();
  EXPECT_EQ(fra.Mask(), QStringLiteral("YYYYYYY"));
}

TEST(BitChipFrame, RowsRoundTrip) {
  TfraBitChip fra;
  fra.Init(QString());
  fra.SetCode(QStringLiteral("01 02,03,,,,,05"));
  EXPECT_EQ(fra.edtCode[0]->text(), QStringLiteral("01 02"));
  EXPECT_EQ(fra.edtCode[3]->text(), QString());
  EXPECT_EQ(fra.edtCode[6]->text(), QStringLiteral("05"));
  EXPECT_EQ(fra.Code(), QStringLiteral("01 02,03,,,,,05"));
}

TEST(BitChipFrame, PickDialogFillsTheRowInItsColour) {
  TfraBitChip fra;
  fra.Init(QString());
  int changes = 0;
  fra.SetOnChange([&] { ++changes; });
  int seenMode = -1;
  TfraBitChip::SetDialogRunner([&](TfrmSelectBall &dlg) {
    seenMode = dlg.Mode();
    dlg.SetNumbers(QStringLiteral("04 09"));
    return true;
  });
  fra.btnCodeClick(7);
  TfraBitChip::SetDialogRunner(nullptr);
  EXPECT_EQ(seenMode, 1);
  EXPECT_EQ(fra.edtCode[6]->text(), QStringLiteral("04 09"));
  EXPECT_EQ(changes, 1);
}

TEST(ChipEditDialogs, InfoLabelFollowsTheTicket) {
  TfrmChipEdit edit;
  EXPECT_EQ(edit.windowTitle(), QStringLiteral("投注结果编辑"));
  EXPECT_TRUE(edit.Cancelled);
  ASSERT_TRUE(edit.SetCode(QStringLiteral("01 02 03 04 05 06 07 + 01")));
  const QString seven = edit.lblInfo->text();
  EXPECT_FALSE(seven.isEmpty());
  edit.fraChip->BallMouseDown(edit.fraChip->Ball(7));  // ball clicks refresh the label
  EXPECT_NE(edit.lblInfo->text(), seven);
  QString code;
  edit.GetCode(code);
  EXPECT_EQ(code, QStringLiteral("01 02 03 04 05 06 + 01"));
  edit.btnOKClick();
  EXPECT_FALSE(edit.Cancelled);

  TfrmMtChipEdit media;
  EXPECT_EQ(media.cbxMTName->count(), 9);
  EXPECT_TRUE(media.chkAutoCount->isChecked());
  media.SetCode(QStringLiteral("01 02 03 04 05 06 + 01 02"));
  EXPECT_FALSE(media.lblInfo->text().isEmpty());
}

TEST(BetMethodDialogs, SelectBallBlueModeHidesReds) {
  TfrmSelectBall dlg;
  dlg.SetMode(1);
  EXPECT_TRUE(dlg.fraChip->pnlBaseCode->isHidden());
  EXPECT_FALSE(dlg.fraChip->pnlSpecCode->isHidden());
  dlg.SetNumbers(QStringLiteral("03 16"));
  QString text;
  dlg.GetNumbers(text);
  EXPECT_EQ(text, QStringLiteral("03 16"));
}

TEST(BetMethodDialogs, OverlayLines) {
  TfrmFZDJSet fz;
  fz.fraChip->SetRedText(QStringLiteral("01 05 09 13"));
  fz.cbxMin->setCurrentText(QStringLiteral("1"));
  fz.cbxMax->setCurrentIndex(2);
  QString line;
  ASSERT_TRUE(fz.BuildCondition(line));
  EXPECT_EQ(line, QStringLiteral("01 05 09 13:1-2"));
  fz.ShowCondition(QStringLiteral("02 03:0-6"));
  EXPECT_EQ(fz.fraChip->GetRedText(), QStringLiteral("02 03"));
  EXPECT_EQ(fz.cbxMax->currentText(), QStringLiteral("6"));

  TfrmWHDJSet wh;
  wh.ShowCondition(QStringLiteral("35:1-2"));
  for (int d = 0; d <= 9; ++d)
    EXPECT_EQ(wh.chkgrpWH[size_t(d)]->isChecked(), d == 3 || d == 5) << d;
  ASSERT_TRUE(wh.BuildCondition(line));
  EXPECT_EQ(line, QStringLiteral("35:1-2"));
  wh.ShowCondition(QStringLiteral(":1-2"));  // ":" first: ignored
  EXPECT_TRUE(wh.chkgrpWH[3]->isChecked());
  wh.SetLinesText(QStringLiteral("35:1-2;0:0-1"));
  EXPECT_EQ(wh.LinesText(), QStringLiteral("35:1-2;0:0-1"));
}

TEST(BetMethodDialogs, CoolNumbersNeedTwoNumbers) {
  TfrmCoolImmit dlg;
  EXPECT_TRUE(dlg.SetCode(QStringLiteral("07 19 28:0-2")));
  EXPECT_EQ(dlg.Code(), QStringLiteral("07 19 28:0-2"));
  // ":" before the seventh character: ignored.
  EXPECT_FALSE(dlg.SetCode(QStringLiteral("07:1-3")));
  EXPECT_EQ(dlg.Code(), QStringLiteral("07 19 28:0-2"));
}

}  // namespace
