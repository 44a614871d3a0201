#include "core/unt_LotteryVar.h"

TLotteryInfo DoubleColorBallInfo() {
  TLotteryInfo info;
  info.LotteryId = 51;
  info.LotteryName = QStringLiteral("中国福利彩票双色球");
  info.RedCount = 6;
  info.RedMin = 1;
  info.RedMax = 33;
  info.BlueCount = 1;
  info.BlueMin = 1;
  info.BlueMax = 16;
  info.Reserved = 0;
  return info;
}

TLotteryInfo CurLotInfo = DoubleColorBallInfo();
