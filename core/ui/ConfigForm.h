#pragma once
// The program's settings dialog ("系统设置").

#include "core/ui/BaseConfigForm.h"

class TfrmConfig : public TfrmBaseConfig {
  Q_OBJECT

 public:
  explicit TfrmConfig(TUnDoList *undoList, QWidget *parent = nullptr);

  static bool Execute(TUnDoList *undoList, QWidget *parent = nullptr);
};
