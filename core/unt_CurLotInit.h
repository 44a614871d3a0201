#pragma once
// Start-up environment: database location, lottery record, work folder, work-file
// names and the settings object with the settings kept in globals.

#include <QString>

class TLotteryInit {
 public:
  // Runs the steps below in order. Called once by the main window's creation.
  static void Init();
  static void BuildConnectionString();
  static void SetLotteryConstants();
  // Creates the work folder (owner-only), names the work files, opens "qel.ini"
  // (written with the defaults when it does not exist yet) and reads the settings.
  static void InitWorkFolder();

  // The work folder of the current user, ending in "/" (what Init puts into WorkDir).
  static QString WorkFolder();
};
