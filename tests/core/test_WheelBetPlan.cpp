// The bet plan finds the wheels the program ships in its folder.

#include "core/unt_Chip.h"
#include "core/unt_ChipStream.h"
#include "core/unt_ShareFunc.h"
#include "tests/core/test_ChipSupport.h"

#include <QDir>

namespace {

class WheelBetPlan : public WorkFolderTest {};

TEST_F(WheelBetPlan, StandardWheelOfTenRedsComesFromTheProgramFolder) {
  TChip chip;
  EXPECT_EQ(QDir::cleanPath(chip.MatrixDir), QDir::cleanPath(TShareFunc::AppPath(QStringLiteral("Matrix"))));
  chip.BetMode = QStringLiteral("标准缩水");
  chip.Compound = QStringLiteral("01 02 03 04 05 06 07 08 09 10 + 01");
  chip.BetSettings = QStringLiteral("中6保5");
  EXPECT_EQ(chip.Execute(), 14);
  EXPECT_TRUE(TestMessages().entries.empty()) << qPrintable(TestMessages().Last());
}

}  // namespace
