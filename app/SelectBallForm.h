#pragma once
// Number dialog for bankers and position lists: one ball grid in red or blue mode.

#include <QDialog>

class TfraLotFsChip;

class TfrmSelectBall : public QDialog {
  Q_OBJECT

 public:
  explicit TfrmSelectBall(QWidget *parent = nullptr);

  // 0 red, 1 blue: only that colour's panel is shown.
  void SetMode(int mode);
  int Mode() const { return m_mode; }
  void SetEnabledNumbers(const QString &numbers, bool onlyThese);
  void GetNumbers(QString &text) const;
  void SetNumbers(const QString &text);
  void SetMaxSelected(int n);

  TfraLotFsChip *fraChip = nullptr;

 private:
  int m_mode = 0;
};
