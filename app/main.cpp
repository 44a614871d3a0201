#include "core/LotAdoDM.h"
#include "core/ui/unt_UiSeams.h"
#include "core/unt_CurLotInit.h"
#include "core/unt_Errors.h"
#include "core/unt_LotteryVar.h"
#include "core/unt_ShareFunc.h"
#include "filter/unt_Filter_CallBack.h"
#include "filter/unt_Filter_Dll.h"

#include <QApplication>
#include <QMainWindow>

#include <exception>

namespace {

// Shows an error that escaped an event handler instead of ending the program.
class TQelApplication : public QApplication {
 public:
  using QApplication::QApplication;
  bool notify(QObject *receiver, QEvent *event) override {
    try {
      return QApplication::notify(receiver, event);
    } catch (const EQelError &e) {
      TShareFunc::ShowWarning(e.Message());
    } catch (const std::exception &e) {
      TShareFunc::ShowWarning(QString::fromLocal8Bit(e.what()));
    }
    return false;
  }
};

}  // namespace

int main(int argc, char *argv[]) {
  TQelApplication app(argc, argv);
  QCoreApplication::setOrganizationName(QStringLiteral("vardo"));
  QCoreApplication::setApplicationName(QStringLiteral("qel"));
  InstallUiSeams();
  TLotteryInit::Init();
  // A database that cannot be opened is not fatal: the program runs on without data.
  TdmLottery lottery;
  dmLottery = &lottery;
  lottery.OpenDatabase(ConnectionString);
  TDllFilter::RegisterWithFactory();
  TCommCall::RegisterDataCodes();

  QMainWindow window;
  window.setWindowTitle(CurLotInfo.LotteryName);
  window.resize(1024, 720);
  TDllFilterBase::SetAppWindow(&window);
  window.show();
  const int rc = app.exec();
  dmLottery = nullptr;
  return rc;
}
