#include "core/unt_CurLotInit.h"

#include "core/unt_IniFile.h"
#include "core/unt_LotteryVar.h"
#include "core/unt_ShareFunc.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const QString kSystem = QStringLiteral("SYSTEM");

// Owner-only: the folder will hold copies of plug-in libraries that the program loads.
constexpr QFileDevice::Permissions kOwnerOnly =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

void SetWorkFile(QString &global, const QString &bareName) { global = WorkDir + bareName; }

void BeforeWorkFolder() {}
void AfterWorkFolder() {}

}  // namespace

QString TLotteryInit::WorkFolder() {
  QString base = TShareFunc::CommonAppDataPath();
  if (!base.endsWith(u'/')) base += u'/';
  return base + QStringLiteral("vardo/qel/");
}

void TLotteryInit::Init() {
  BuildConnectionString();
  SetLotteryConstants();
  BeforeWorkFolder();
  InitWorkFolder();
  AfterWorkFolder();
}

void TLotteryInit::BuildConnectionString() {
  // SQLite needs no provider and no password: the work folder's permissions guard the file.
  ConnectionString = WorkFolder() + QStringLiteral("qel.db");
}

void TLotteryInit::SetLotteryConstants() { CurLotInfo = DoubleColorBallInfo(); }

void TLotteryInit::InitWorkFolder() {
  WorkDir = WorkFolder();
  const QString parent = QFileInfo(QDir::cleanPath(WorkDir)).absolutePath();
  const bool parentExisted = QFileInfo::exists(parent);
  QDir().mkpath(WorkDir);
  if (!parentExisted) QFile::setPermissions(parent, kOwnerOnly);
  QFile::setPermissions(QDir::cleanPath(WorkDir), kOwnerOnly);

  HelpFile = TShareFunc::AppPath() + QStringLiteral("qel.chm");

  SetWorkFile(CurTZFile, QStringLiteral("~CurTZ.tmp"));
  SetWorkFile(FltTZFile, QStringLiteral("~FltTZ.tmp"));
  SetWorkFile(TempTZFile, QStringLiteral("~TempTZ.tmp"));
  SetWorkFile(TempTZ2File, QStringLiteral("~TempTZ2.tmp"));
  SetWorkFile(LastProjFile, QStringLiteral("LastProj.tmp"));
  SetWorkFile(LastBatFile, QStringLiteral("LastBat.tmp"));
  SetWorkFile(LastBBFile, QStringLiteral("LastBB.tmp"));
  SetWorkFile(FltCheckFile, QStringLiteral("~FltCheck.htm"));
  SetWorkFile(MTSetFile, QStringLiteral("data/KrMTSet.mtm"));
  SetWorkFile(CompSetFile, QStringLiteral("data/KrCompSet.mtm"));

  const QString iniName = WorkDir + QStringLiteral("qel.ini");
  const bool fresh = !QFileInfo::exists(iniName);
  delete SysIni;
  SysIni = new TExtIniFile(iniName);

  const QString defaultChipDir = TShareFunc::AppPath() + QStringLiteral("User/");
  if (fresh) {
    // A first start leaves a settings file with the defaults for the user to find.
    try {
      SysIni->AutoSave = false;
      SysIni->WriteString(kSystem, QStringLiteral("DefaultChipDir"), defaultChipDir);
      SysIni->WriteBool(kSystem, QStringLiteral("ShowChipInfo"), true);
      SysIni->WriteBool(kSystem, QStringLiteral("ShowFltInfo"), true);
      SysIni->AutoSave = true;
      SysIni->Save();
    } catch (...) {
      // An unwritable work folder: run on with the defaults in memory.
      SysIni->AutoSave = true;
    }
  }
  DefaultChipDir = SysIni->ReadString(kSystem, QStringLiteral("DefaultChipDir"), defaultChipDir);
  ShowChipInfo = SysIni->ReadBool(kSystem, QStringLiteral("ShowChipInfo"), true);
  ShowFltInfo = SysIni->ReadBool(kSystem, QStringLiteral("ShowFltInfo"), true);
}
