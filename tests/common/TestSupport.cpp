#include "tests/common/TestSupport.h"

#include <QDir>

void ScriptedMessages::Info(const QString &text, QObject *) {
  entries.push_back({QStringLiteral("info"), text});
}

int ScriptedMessages::Warning(const QString &text, QObject *) {
  entries.push_back({QStringLiteral("warning"), text});
  return IDOK;
}

int ScriptedMessages::Question(const QString &text, int buttons, QObject *) {
  entries.push_back({QStringLiteral("question"), text});
  if (!answers.empty()) {
    const int a = answers.front();
    answers.pop_front();
    return a;
  }
  return buttons == MB_YESNOCANCEL ? IDCANCEL : IDNO;
}

QStringList ScriptedMessages::Texts() const {
  QStringList out;
  for (const Entry &e : entries) out << e.text;
  return out;
}

ScriptedMessages &TestMessages() {
  static ScriptedMessages m;
  return m;
}

QString SharedDataFile(const QString &name) {
  return QDir(QString::fromUtf8(QEL_SHARED_DATA_DIR)).filePath(name);
}

void ScriptedProgress::SetPosition(int value, bool autoHide) {
  position = value;
  ++reports;
  visible = !(autoHide && value >= max && value != 0);
  if (value == 0) visible = true;
  if (cancelAt > 0 && value >= cancelAt) ProgressCancelled = true;
}

ScriptedProgress &TestProgress() {
  static ScriptedProgress p;
  return p;
}
