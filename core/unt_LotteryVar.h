#pragma once
// The lottery record of the one game the program serves.

#include <QString>

struct TLotteryInfo {
  int LotteryId = 0;
  QString LotteryName;
  int RedCount = 0;
  int RedMin = 0;
  int RedMax = 0;
  int BlueCount = 0;
  int BlueMin = 0;
  int BlueMax = 0;
  int Reserved = 0;
};

// The Double Color Ball record: id 51, six reds of 1..33, one blue of 1..16.
TLotteryInfo DoubleColorBallInfo();

// Filled once at start-up; starts out as the Double Color Ball record so that
// engine code and tests see the real values without a start-up.
extern TLotteryInfo CurLotInfo;
