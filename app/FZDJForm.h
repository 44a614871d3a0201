#pragma once
// Group overlay: lines "reds:min-max" (how many of the group's reds a ticket holds).

#include "app/OverlayEditBaseForm.h"

class QComboBox;
class TfraLotFsChip;

class TfrmFZDJSet : public TfrmOverlayEditBase {
  Q_OBJECT

 public:
  explicit TfrmFZDJSet(QWidget *parent = nullptr);
  bool BuildCondition(QString &line) override;
  void ShowCondition(const QString &line) override;

  TfraLotFsChip *fraChip = nullptr;
  QComboBox *cbxMin = nullptr;
  QComboBox *cbxMax = nullptr;
};
