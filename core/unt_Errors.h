#pragma once
// Errors the engine raises to its callers; the program's event loop shows them.

#include <QByteArray>
#include <QString>

#include <exception>

class EQelError : public std::exception {
 public:
  explicit EQelError(const QString &message) : m_message(message), m_utf8(message.toUtf8()) {}
  const QString &Message() const noexcept { return m_message; }
  const char *what() const noexcept override { return m_utf8.constData(); }

 private:
  QString m_message;
  QByteArray m_utf8;
};

// A text that is not a valid number or ticket.
class EConvertError : public EQelError {
 public:
  using EQelError::EQelError;
};

// An operation that has no implementation for this lottery.
class EAbstractError : public EQelError {
 public:
  using EQelError::EQelError;
};

// A file that could not be read, written or deleted.
class EFileError : public EQelError {
 public:
  using EQelError::EQelError;
};
