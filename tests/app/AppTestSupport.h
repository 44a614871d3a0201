#pragma once
// A main window run through its life cycle for window tests.

#include "app/MainForm.h"

#include <QDir>
#include <QStringList>

#include <memory>

// Creates, shows and (in the destructor) closes and destroys a main window.
struct TMainWindowRun {
  // Unless keepProject, the last project of an earlier window is removed first.
  explicit TMainWindowRun(QStringList commandLine = {}, bool keepProject = false);
  ~TMainWindowRun();
  void Close();
  TfrmMain *operator->() const { return win.get(); }

  std::unique_ptr<TfrmMain> win;
  bool created = false;
};

// Names of the "~" files of the work folder.
QStringList ScratchFiles();
