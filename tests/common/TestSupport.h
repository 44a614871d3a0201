#pragma once
// Shared test helpers: a scripted message seam and paths of the test data.

#include "core/unt_Progress.h"
#include "core/unt_ShareFunc.h"

#include <QString>
#include <QStringList>

#include <deque>

// Records every message and answers questions from a queue (No, or Cancel for a
// three-button question, when the queue is empty).
class ScriptedMessages : public IMessageSeam {
 public:
  struct Entry {
    QString kind;  // "info", "warning" or "question"
    QString text;
  };

  void Info(const QString &text, QObject *owner) override;
  int Warning(const QString &text, QObject *owner) override;
  int Question(const QString &text, int buttons, QObject *owner) override;

  void Answer(int button) { answers.push_back(button); }
  void Reset() {
    entries.clear();
    answers.clear();
  }
  QStringList Texts() const;
  QString Last() const { return entries.empty() ? QString() : entries.back().text; }

  std::deque<Entry> entries;
  std::deque<int> answers;
};

// The seam every test program installs; reset before each test.
ScriptedMessages &TestMessages();

// Progress seam of the tests: records the calls and presses cancel once a reported
// position reaches cancelAt (never when cancelAt is 0).
class ScriptedProgress : public IProgressSeam {
 public:
  void SetMax(int max) override { this->max = max; }
  void SetInfo(const QString &text) override { info = text; }
  void SetPosition(int value, bool autoHide) override;
  int GetPosition() const override { return position; }
  void SetBusy(bool busy) override { this->busy = busy; }
  void Close() override {
    ++closes;
    visible = false;
  }

  void Reset() { *this = ScriptedProgress(); }

  int max = 0;
  int position = 0;
  int cancelAt = 0;
  int reports = 0;  // SetPosition calls
  int closes = 0;
  bool busy = false;
  bool visible = false;
  QString info;
};

// Installed by every test program; reset before each test.
ScriptedProgress &TestProgress();

// Temporary folder of this test program run (XDG_DATA_HOME points into it).
QString TestTempRoot();

// The real draw history of the shared data folder.
QString SharedDataFile(const QString &name);
