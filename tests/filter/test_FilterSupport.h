#pragma once
// Helpers shared by the filter tests.

#include "core/unt_TextFunc.h"

#include <QByteArray>
#include <QString>

// The whole file, or empty when it cannot be read.
inline QByteArray FileBytes(const QString &path) {
  QByteArray b;
  TTextFunc::ReadFileBytes(path, b);
  return b;
}
