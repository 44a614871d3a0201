// The progress seam that long loops report to.

#include "core/unt_Progress.h"
#include "tests/common/TestSupport.h"

#include <gtest/gtest.h>

TEST(Progress, StepReportsEveryNItemsAndSeesCancel) {
  TestProgress().cancelAt = 150;
  TProgress::Start(1000, QStringLiteral("x"));
  EXPECT_EQ(TestProgress().max, 1000);
  EXPECT_EQ(TestProgress().position, 0);
  int stoppedAt = -1;
  for (int i = 0; i < 1000; ++i) {
    if (TProgress::Step(i, 50)) {
      stoppedAt = i;
      break;
    }
  }
  EXPECT_EQ(stoppedAt, 150);
  EXPECT_EQ(TestProgress().reports, 4);  // 0, 50, 100, 150
  EXPECT_TRUE(ProgressCancelled);
  // A new start clears the flag of the cancelled run.
  TestProgress().cancelAt = 0;
  TProgress::SetPosition(0);
  EXPECT_FALSE(ProgressCancelled);
}

TEST(Progress, ScopeClosesOnException) {
  try {
    TProgressScope scope(10, QStringLiteral("x"));
    throw 1;
  } catch (int) {
  }
  EXPECT_EQ(TestProgress().closes, 1);
}
