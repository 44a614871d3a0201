#pragma once
// The program's progress window: bar, text, busy animation and the cancel button that
// sets ProgressCancelled. Registered as the engine's progress seam at start-up.

#include "core/unt_Progress.h"

#include <QDialog>

class QLabel;
class QMovie;
class QProgressBar;
class QPushButton;

class TfrmProgress : public QDialog, public IProgressSeam {
  Q_OBJECT

 public:
  // Centred on owner (the main window) when it is shown.
  explicit TfrmProgress(QWidget *owner = nullptr);
  ~TfrmProgress() override;

  void SetMax(int max) override;
  void SetInfo(const QString &text) override;
  // 0 shows the window (modal to the application: only cancel is live) and clears the
  // cancel flag; the maximum with autoHide hides it. Events are processed every time.
  void SetPosition(int value, bool autoHide) override;
  int GetPosition() const override;
  void SetBusy(bool busy) override;
  void Close() override { FormClose(); }

  QLabel *lblInfo = nullptr;
  QProgressBar *pb = nullptr;
  QPushButton *btnCancel = nullptr;
  QLabel *Animate1 = nullptr;

 public Q_SLOTS:
  void btnCancelClick();

 protected:
  void closeEvent(QCloseEvent *event) override;
  void reject() override;

 private:
  void FormCreate();
  void FormClose();
  void ShowCentred();
  void RestoreCursor();

  QString m_aviPath;
  QMovie *m_movie = nullptr;
  bool m_cursorSet = false;
};
