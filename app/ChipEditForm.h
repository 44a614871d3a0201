#pragma once
// The main window's ticket edit dialog: the grid and a description of the ticket.

#include "app/ChipEditBaseForm.h"

class QLabel;

class TfrmChipEdit : public TfrmChipEditBase {
  Q_OBJECT

 public:
  explicit TfrmChipEdit(QWidget *parent = nullptr);
  bool SetCode(const QString &code) override;

  QLabel *lblInfo = nullptr;
};
