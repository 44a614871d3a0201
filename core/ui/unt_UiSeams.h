#pragma once
// The windows' side of the engine seams: message boxes captioned "系统提示" and the
// desktop's opener for documents and web pages.

#include "core/unt_ShareFunc.h"

class TMessageBoxSeam : public IMessageSeam {
 public:
  void Info(const QString &text, QObject *owner) override;
  int Warning(const QString &text, QObject *owner) override;
  int Question(const QString &text, int buttons, QObject *owner) override;
};

class TDesktopShellSeam : public IShellSeam {
 public:
  bool OpenUrl(const QString &url) override;
};

// Registers both seams for the program's lifetime.
void InstallUiSeams();
