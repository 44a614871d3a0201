#include "core/unt_Progress.h"

bool ProgressCancelled = false;

namespace {

// Keeps the state when no window is registered.
class TSilentProgress : public IProgressSeam {
 public:
  void SetMax(int max) override { m_max = max; }
  void SetInfo(const QString &) override {}
  void SetPosition(int value, bool) override { m_pos = value; }
  int GetPosition() const override { return m_pos; }
  void SetBusy(bool) override {}
  void Close() override {}

 private:
  int m_max = 100;
  int m_pos = 0;
};

TSilentProgress g_silent;
IProgressSeam *g_seam = &g_silent;

}  // namespace

void TProgress::SetSeam(IProgressSeam *seam) { g_seam = seam ? seam : &g_silent; }
IProgressSeam *TProgress::Seam() { return g_seam; }

void TProgress::SetMax(int max) { g_seam->SetMax(max); }
void TProgress::SetInfo(const QString &text) { g_seam->SetInfo(text); }

void TProgress::SetPosition(int value, bool autoHide) {
  if (value == 0) ProgressCancelled = false;
  g_seam->SetPosition(value, autoHide);
}

int TProgress::GetPosition() { return g_seam->GetPosition(); }
void TProgress::SetBusy(bool busy) { g_seam->SetBusy(busy); }
void TProgress::Close() { g_seam->Close(); }

void TProgress::Start(int max, const QString &text) {
  SetMax(max);
  SetInfo(text);
  SetPosition(0, false);
}
