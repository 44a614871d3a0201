#include "core/LotAdoDM.h"
#include "core/unt_CurLotInit.h"
#include "core/unt_LotteryVar.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char *argv[]) {
  QApplication app(argc, argv);
  TLotteryInit::Init();
  // A database that cannot be opened is not fatal: the program runs on without data.
  TdmLottery lottery;
  dmLottery = &lottery;
  lottery.OpenDatabase(ConnectionString);

  QMainWindow window;
  window.setWindowTitle(CurLotInfo.LotteryName);
  window.resize(1024, 720);
  window.show();
  const int rc = app.exec();
  dmLottery = nullptr;
  return rc;
}
