#include "core/ui/ProgressForm.h"

#include "core/unt_ShareFunc.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QMovie>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

TfrmProgress::TfrmProgress(QWidget *owner) : QDialog(owner) {
  setObjectName(QStringLiteral("frmProgress"));
  setWindowTitle(QStringLiteral("进度条"));
  setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint |
                 Qt::WindowTitleHint);
  setWindowModality(Qt::ApplicationModal);
  auto *layout = new QVBoxLayout(this);
  lblInfo = new QLabel(this);
  lblInfo->setObjectName(QStringLiteral("lblInfo"));
  lblInfo->setAlignment(Qt::AlignCenter);
  Animate1 = new QLabel(this);
  Animate1->setObjectName(QStringLiteral("Animate1"));
  Animate1->setAlignment(Qt::AlignCenter);
  Animate1->hide();
  pb = new QProgressBar(this);
  pb->setObjectName(QStringLiteral("pb"));
  pb->setRange(0, 100);
  pb->setValue(0);
  btnCancel = new QPushButton(QStringLiteral("取消"), this);
  btnCancel->setObjectName(QStringLiteral("btnCancel"));
  btnCancel->setAutoDefault(false);
  layout->addWidget(lblInfo);
  layout->addWidget(Animate1);
  layout->addWidget(pb);
  layout->addWidget(btnCancel, 0, Qt::AlignHCenter);
  setMinimumWidth(360);
  connect(btnCancel, &QPushButton::clicked, this, &TfrmProgress::btnCancelClick);
  FormCreate();
}

TfrmProgress::~TfrmProgress() {
  RestoreCursor();
  if (TProgress::Seam() == this) TProgress::SetSeam(nullptr);
}

void TfrmProgress::FormCreate() { m_aviPath = TShareFunc::AppPath(QStringLiteral("soft\\do.avi")); }

void TfrmProgress::SetMax(int max) { pb->setMaximum(std::max(0, max)); }

void TfrmProgress::SetInfo(const QString &text) {
  lblInfo->setText(text);
  lblInfo->repaint();
}

void TfrmProgress::ShowCentred() {
  adjustSize();
  if (QWidget *owner = parentWidget()) {
    const QRect r = owner->frameGeometry();
    move(r.center() - rect().center());
  }
  show();
  raise();
}

void TfrmProgress::SetPosition(int value, bool autoHide) {
  pb->setValue(std::clamp(value, pb->minimum(), pb->maximum()));
  if (value == 0) {
    ProgressCancelled = false;
    if (!m_cursorSet) {
      QApplication::setOverrideCursor(Qt::WaitCursor);
      m_cursorSet = true;
    }
    ShowCentred();
    repaint();
  } else if (value >= pb->maximum() && autoHide) {
    hide();
    RestoreCursor();
  }
  QCoreApplication::processEvents();
}

int TfrmProgress::GetPosition() const { return pb->value(); }

void TfrmProgress::SetBusy(bool busy) {
  if (busy) {
    pb->hide();
    btnCancel->hide();
    if (!m_movie && QFileInfo::exists(m_aviPath)) {
      m_movie = new QMovie(m_aviPath, QByteArray(), this);
      if (!m_movie->isValid()) {
        delete m_movie;
        m_movie = nullptr;  // a format the platform cannot play is ignored like a missing one
      }
    }
    if (m_movie) {
      Animate1->setMovie(m_movie);
      Animate1->show();
      m_movie->start();
    }
  } else {
    if (m_movie) m_movie->stop();
    Animate1->hide();
    pb->show();
    btnCancel->show();
  }
  QCoreApplication::processEvents();
}

void TfrmProgress::btnCancelClick() {
  ProgressCancelled = true;
  FormClose();
}

void TfrmProgress::FormClose() {
  if (m_movie) m_movie->stop();
  Animate1->hide();
  pb->show();
  btnCancel->show();
  hide();
  RestoreCursor();
}

void TfrmProgress::RestoreCursor() {
  if (m_cursorSet) {
    QApplication::restoreOverrideCursor();
    m_cursorSet = false;
  }
}

// The window's close box and Escape act as the cancel button.
void TfrmProgress::closeEvent(QCloseEvent *event) {
  event->ignore();
  btnCancelClick();
}

void TfrmProgress::reject() { btnCancelClick(); }
