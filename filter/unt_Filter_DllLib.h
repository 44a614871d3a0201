#pragma once
// One loaded plug-in library: loading with the interface version check, export lookup
// and text hand-over.

#include "filter/unt_Filter_DllApi.h"

#include <QLibrary>
#include <QString>

class TPluginLibrary {
 public:
  TPluginLibrary() = default;
  ~TPluginLibrary();
  TPluginLibrary(const TPluginLibrary &) = delete;
  TPluginLibrary &operator=(const TPluginLibrary &) = delete;

  // Loads the library file. False when it is not a loadable library or was not built
  // against this interface version (nothing stays loaded then).
  bool Load(const QString &path);
  void Unload();
  bool IsLoaded() const { return m_lib.isLoaded(); }
  QString FileName() const { return m_lib.fileName(); }
  QString ErrorString() const { return m_error; }

  // The export of that name, or null.
  QFunctionPointer Resolve(const char *name) const;
  template <class F>
  F Proc(const char *name) const {
    return reinterpret_cast<F>(Resolve(name));
  }

  // Runs a function plug-in on a bet-list file: load, RunApp, unload. False (and the
  // user told) when the library does not load or has no RunApp.
  static bool RunFunctionPlugin(const QString &libraryPath, const QString &chipFile,
                                void *appWindow);

  // A text handed out by a plug-in, copied; null reads as empty.
  static QString CopyText(const char *text);

 private:
  mutable QLibrary m_lib;
  QString m_error;
};
