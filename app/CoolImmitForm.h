#pragma once
// Cold-number fill: the cold reds and how many of them a ticket takes ("reds:min-max").

#include "app/ChipEditBaseForm.h"

class QComboBox;

class TfrmCoolImmit : public TfrmChipEditBase {
  Q_OBJECT

 public:
  explicit TfrmCoolImmit(QWidget *parent = nullptr);

  void GetCode(QString &code);
  QString Code() {
    QString c;
    GetCode(c);
    return c;
  }
  // Ignored unless ":" stands at the seventh character or later (two numbers at least).
  bool SetCode(const QString &text) override;

  QComboBox *cbxMin = nullptr;
  QComboBox *cbxMax = nullptr;
};
