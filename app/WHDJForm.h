#pragma once
// Tail overlay: lines "digits:min-max" (how many of the ticket's reds end in those digits).

#include "app/OverlayEditBaseForm.h"

#include <array>

class QCheckBox;
class QComboBox;

class TfrmWHDJSet : public TfrmOverlayEditBase {
  Q_OBJECT

 public:
  explicit TfrmWHDJSet(QWidget *parent = nullptr);
  bool BuildCondition(QString &line) override;
  void ShowCondition(const QString &line) override;
  // Tag 0 ticks all ten digits, 1 unticks them.
  void btnSelectClick(int tag);

  std::array<QCheckBox *, 10> chkgrpWH{};
  QComboBox *cbxMin = nullptr;
  QComboBox *cbxMax = nullptr;
};
