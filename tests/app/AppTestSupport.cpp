#include "tests/app/AppTestSupport.h"

#include "core/unt_CurLotInit.h"
#include "core/unt_LotteryVar.h"
#include "core/unt_ShareFunc.h"

#include <QCoreApplication>
#include <QFile>

TMainWindowRun::TMainWindowRun(QStringList commandLine, bool keepProject)
    : win(std::make_unique<TfrmMain>()) {
  if (!keepProject) {
    TLotteryInit::Init();
    QFile::remove(LastProjFile);
  }
  win->CommandLine = std::move(commandLine);
  created = win->FormCreate();
  if (created) {
    win->show();
    QCoreApplication::processEvents();
  }
}

TMainWindowRun::~TMainWindowRun() { Close(); }

void TMainWindowRun::Close() {
  if (!win) return;
  if (created) {
    ProjectModified = false;
    win->close();
  }
  win.reset();
}

QStringList ScratchFiles() { return QDir(WorkDir).entryList({QStringLiteral("~*")}, QDir::Files); }
