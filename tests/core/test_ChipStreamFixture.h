#pragma once
// A fresh ticket file in a folder of its own for each test, and raw byte access.

#include "core/unt_ChipStream.h"
#include "tests/common/TestSupport.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include <memory>

inline QByteArray ReadBytes(const QString &path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll();
}

inline void WriteBytes(const QString &path, const QByteArray &b) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(b);
}

// Opens "~CurTZ.tmp" in <temp root>/<prefix><test name>.
class ChipStreamFixture : public testing::Test {
 protected:
  explicit ChipStreamFixture(const QString &prefix) : m_prefix(prefix) {}
  void SetUp() override {
    dir = TestTempRoot() + u'/' + m_prefix +
          QString::fromUtf8(testing::UnitTest::GetInstance()->current_test_info()->name());
    QDir().mkpath(dir);
    path = File(QStringLiteral("~CurTZ.tmp"));
    QFile::remove(path);
    stream = std::make_unique<TChipStream>(path);
  }
  QString File(const QString &name) const { return dir + u'/' + name; }
  QString dir, path;
  std::unique_ptr<TChipStream> stream;

 private:
  QString m_prefix;
};
