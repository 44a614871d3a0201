#include "core/ui/ConfigForm.h"

TfrmConfig::TfrmConfig(TUnDoList *undoList, QWidget *parent) : TfrmBaseConfig(undoList, parent) {
  setWindowTitle(QStringLiteral("系统设置"));
}

bool TfrmConfig::Execute(TUnDoList *undoList, QWidget *parent) {
  TfrmConfig dlg(undoList, parent);
  dlg.FormCreate();
  dlg.exec();
  return dlg.Applied();
}
