#include "filter/unt_ProjectFile.h"

#include "core/unt_Chip_Base.h"
#include "core/unt_Errors.h"
#include "core/unt_LotteryVar.h"
#include "core/unt_TextFunc.h"
#include "filter/unt_Filter_Factory.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

bool TProjectFile::SaveChipSet(TChipBase &Plan, const QString &FileName) {
  Plan.SaveToFile(FileName);
  return true;
}

bool TProjectFile::LoadChipSet(TChipBase &Plan, const QString &FileName) {
  if (!QFileInfo::exists(FileName)) return false;
  Plan.LoadFromFile(FileName);
  return true;
}

bool TProjectFile::SaveProject(TChipBase &Plan, TFilterFactoryBase &Set, const QString &FileName) {
  // The project is put together in a scratch folder and then replaces the file in one
  // step; no section of an older file survives.
  QTemporaryDir scratch(WorkDir.isEmpty() ? QDir::tempPath() + QStringLiteral("/~proj")
                                          : WorkDir + QStringLiteral("~proj"));
  if (!scratch.isValid()) return false;
  const QString part = scratch.filePath(QStringLiteral("project.krv"));
  try {
    Plan.SaveToFile(part);
    Set.SaveToFile(part);
    QByteArray bytes;
    if (!TTextFunc::ReadFileBytes(part, bytes)) return false;
    return TTextFunc::WriteFileAtomic(FileName, bytes);
  } catch (const EQelError &) {
    return false;
  }
}

bool TProjectFile::LoadProject(TChipBase &Plan, TFilterFactoryBase &Set, const QString &FileName,
                               QString *Error) {
  if (!QFileInfo::exists(FileName)) return false;
  try {
    if (!LoadChipSet(Plan, FileName)) return false;
    const bool ok = Set.LoadFromFile(FileName);
    ProjectModified = false;
    return ok;
  } catch (const EQelError &e) {
    if (Error) *Error = e.Message();
    return false;
  }
}
