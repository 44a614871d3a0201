#pragma once
// Projects (".krv", also "LastProj.tmp"): the bet plan in section "投注" and the filter
// set in "过滤" and "容错" of one INI text; either half may stand alone.

#include <QString>

class TChipBase;
class TFilterFactoryBase;

class TProjectFile {
 public:
  // The plan writes its section into the file; the file's other sections stay.
  static bool SaveChipSet(TChipBase &Plan, const QString &FileName);
  // Reads section "投注" (absent keys read empty); false when the file does not exist.
  static bool LoadChipSet(TChipBase &Plan, const QString &FileName);
  // The whole project: a file holding only "投注", "过滤" and "容错", written in one
  // atomic step, so a failed save leaves the old file as it was. False on any error.
  static bool SaveProject(TChipBase &Plan, TFilterFactoryBase &Set, const QString &FileName);
  // Plan, then filter set; false when the file does not exist or a half failed (the
  // plan stays loaded). Clears ProjectModified when no error was raised.
  static bool LoadProject(TChipBase &Plan, TFilterFactoryBase &Set, const QString &FileName,
                          QString *Error = nullptr);
};
