#pragma once
// The common-condition panel of the main window: the base rows plus a blue-ball box.

#include "filter/ui/CommFltBaseFrame.h"

class TfrmCommFlt : public TfrmCommFltBase {
  Q_OBJECT

 public:
  explicit TfrmCommFlt(QWidget *parent = nullptr);

  TCommFilterBase *CreateFilter() override;
  void SetBlueFlag(int Row, const QString &Prefix) override;
  void GetBlueFlag(int Row, QString &Prefix) const override;
  void BindRows() override;

  QPushButton *btnIncBlue = nullptr;

 protected:
  void ApplyRowState(int Row) override;
  void btnIncBlueClick();

  std::array<QCheckBox *, RowCount> FBlue{};
};
