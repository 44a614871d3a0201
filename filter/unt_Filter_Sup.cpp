#include "filter/unt_Filter_Sup.h"

#include "core/unt_TextFunc.h"

void TSupFilter::CountViolations(const QString &, int &Errors, int &SupErrors) {
  Errors = 0;
  SupErrors = 0;
}

void TSupFilter::DebugBet(const QString &BetText, bool ShowAll, TDebugResult &Result) {
  TFilter::DebugBet(BetText, ShowAll, Result);
}

bool TSupFilter::EditSettings() { return true; }

bool TSupFilter::Validate() { return true; }

bool TSupFilter::ParseSettings() {
  CanSupErr = false;
  return true;
}

bool TSupFilter::ParseCondition() {
  if (TTextFunc::Trim(Condition).isEmpty()) return false;
  const QString text = Condition.contains(u';') ? DecodeCondText(Condition) : Condition;
  Lines = TTextFunc::SplitLines(text);
  if (Lines.isEmpty()) return false;
  CanErr = ParseToleranceLine(Lines.first(), QStringLiteral("e"), ErrMin, ErrMax);
  if (CanErr) {
    Lines.removeFirst();
    if (Lines.isEmpty()) return false;
  }
  CanSupErr = ParseToleranceLine(Lines.first(), QStringLiteral("s"), SupErrMin, SupErrMax);
  if (!CanSupErr) return true;
  Lines.removeFirst();
  return !Lines.isEmpty();
}

bool TSupFilter::ExceedsTolerance(int Count) const {
  return Count > ErrMax || (!CanErr && Count > 0);
}

void TSupFilter::EncodeCondText(const QString &Text, QString &Result) {
  Result.clear();
  Result.reserve(Text.size());
  const qsizetype n = Text.size();
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = Text.at(i);
    if (c == u'\r') {
      Result += u';';
      if (i + 1 < n && Text.at(i + 1) == u'\n') {
        Result += QChar(7);
        ++i;
      }
    } else if (c == u'\n') {
      // A lone LF (a text edited elsewhere) is a line break as well.
      Result += u';';
      Result += QChar(7);
    } else {
      Result += c;
    }
  }
}

void TSupFilter::DecodeCondText(const QString &Text, QString &Result) {
  Result.clear();
  Result.reserve(Text.size());
  const qsizetype n = Text.size();
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = Text.at(i);
    if (c == u';') {
      Result += u'\r';
      if (i + 1 < n && Text.at(i + 1) == QChar(7)) {
        Result += u'\n';
        ++i;
      }
    } else {
      Result += c;
    }
  }
}

QString TSupFilter::EncodeCondText(const QString &Text) {
  QString r;
  EncodeCondText(Text, r);
  return r;
}

QString TSupFilter::DecodeCondText(const QString &Text) {
  QString r;
  DecodeCondText(Text, r);
  return r;
}
