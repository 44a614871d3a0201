#pragma once
// How long loops report their progress and learn that the user cancelled.
// The UI registers the progress window; tests register a scripted one. Without a
// registered window the calls only keep the position and the cancel flag.

#include <QString>
#include <QtGlobal>

// What a progress window offers the engine. SetPosition(0) shows it (modal to the
// application, only its cancel button live); Value == maximum with autoHide hides it.
// Every call lets the event loop run, so the window repaints and cancel can be pressed.
class IProgressSeam {
 public:
  virtual ~IProgressSeam() = default;
  virtual void SetMax(int max) = 0;
  virtual void SetInfo(const QString &text) = 0;
  virtual void SetPosition(int value, bool autoHide) = 0;
  virtual int GetPosition() const = 0;
  virtual void SetBusy(bool busy) = 0;
  // Hides the window and restores the cursor (also on error or cancel).
  virtual void Close() = 0;
};

// Set by the progress window's cancel button; cleared when a progress starts
// (SetPosition with 0). Main thread only.
extern bool ProgressCancelled;

class TProgress {
 public:
  // Null restores the silent default.
  static void SetSeam(IProgressSeam *seam);
  static IProgressSeam *Seam();

  static void SetMax(int max);
  static void SetInfo(const QString &text);
  // Value 0 also clears ProgressCancelled.
  static void SetPosition(int value, bool autoHide = true);
  static int GetPosition();
  static void SetBusy(bool busy);
  static void Close();

  // Standard start of a long loop: maximum, text, position 0.
  static void Start(int max, const QString &text);
  // Called for each item of a loop: every `every` items (index > 0) reports `index` and lets the
  // window run; returns true when the user has cancelled. Between reports it only
  // reads the flag, so it costs nothing on the hot path.
  static bool Step(qint64 index, int every) {
    if (every > 0 && index > 0 && index % every == 0) SetPosition(ClampPos(index), false);
    return ProgressCancelled;
  }

 private:
  static int ClampPos(qint64 v) { return v > 0x7fffffff ? 0x7fffffff : int(v); }
};

// Closes the progress window when a loop leaves its scope, also by an exception.
class TProgressScope {
 public:
  TProgressScope(int max, const QString &text) { TProgress::Start(max, text); }
  ~TProgressScope() { TProgress::Close(); }
  TProgressScope(const TProgressScope &) = delete;
  TProgressScope &operator=(const TProgressScope &) = delete;
};
