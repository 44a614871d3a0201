// The progress window behind the engine's progress seam (offscreen).

#include "core/ui/ProgressForm.h"
#include "core/unt_ChipStream.h"
#include "tests/common/TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

class ProgressFormTest : public testing::Test {
 protected:
  void SetUp() override { TProgress::SetSeam(&form); }
  void TearDown() override { TProgress::SetSeam(&TestProgress()); }
  TfrmProgress form;
};

}  // namespace

TEST_F(ProgressFormTest, CancelButtonStopsALoop) {
  TProgress::Start(100000, QStringLiteral("处理中"));
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(form.windowModality(), Qt::ApplicationModal);
  EXPECT_EQ(QApplication::activeModalWidget(), &form);  // other windows take no input
  EXPECT_EQ(form.lblInfo->text(), QStringLiteral("处理中"));
  EXPECT_EQ(form.windowTitle(), QStringLiteral("进度条"));
  EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
  // The click arrives while the loop lets the window process its events.
  QTimer::singleShot(0, form.btnCancel, &QPushButton::click);
  int stoppedAt = -1;
  for (int i = 0; i < 100000; ++i) {
    if (TProgress::Step(i, 500)) {
      stoppedAt = i;
      break;
    }
  }
  EXPECT_EQ(stoppedAt, 500);
  EXPECT_TRUE(ProgressCancelled);
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  // A new start clears the flag.
  TProgress::SetPosition(0);
  EXPECT_FALSE(ProgressCancelled);
  EXPECT_TRUE(form.isVisible());
  TProgress::SetPosition(100000, true);
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(form.GetPosition(), 100000);
}

TEST_F(ProgressFormTest, BusyModeHidesBarAndButton) {
  TProgress::Start(10, QStringLiteral("x"));
  form.SetBusy(true);  // the animation file is missing: ignored
  EXPECT_FALSE(form.pb->isVisible());
  EXPECT_FALSE(form.btnCancel->isVisible());
  form.SetBusy(false);
  EXPECT_TRUE(form.pb->isVisible());
  EXPECT_TRUE(form.btnCancel->isVisible());
  form.Close();
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(ProgressFormTest, CancelledExpansionLeavesTheList) {
  const QString path = TestTempRoot() + QStringLiteral("/ui_expand.tmp");
  QFile::remove(path);
  TChipStream s(path);
  for (int i = 0; i < 200; ++i) s.Append(QStringLiteral("01 02 03 04 05 06 07 + 01 02"));
  s.Flush();
  TArrBinChipF before;
  s.ReadAll(before);
  QTimer::singleShot(0, form.btnCancel, &QPushButton::click);
  s.ExpandCompounds();
  TArrBinChipF after;
  s.ReadAll(after);
  EXPECT_TRUE(after == before);
  EXPECT_EQ(s.CompoundCount, 200);
  EXPECT_FALSE(form.isVisible());
}
