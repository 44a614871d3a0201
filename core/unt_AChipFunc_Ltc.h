#pragma once
// Fixed-width number texts: two-digit items, one separator character between them.

#include "core/unt_AChipFunc_Base.h"

class TAChipFuncLtc : public TAChipFuncBase {
 public:
  // (length of the trimmed part + 1) div 3, and the two characters of item index (1-based).
  static int GetCodeCount(const QString &text);
  static void GetCodeAt(const QString &text, int index, QString &code);

  // Flags: 33 bytes, flag n-1 = 1 when red n is listed.
  static void TextToFlags(const QString &text, quint8 flags[33]);
  static void FlagsToText(const quint8 flags[33], QString &text);
  static bool SortNumberText(QString &text);
  static void UnionNumberTexts(const QString &a, const QString &b, QString &text);
  static void RangeToText(int fromNo, int toNo, QString &text);
  static bool ContainsNumber(const TBinChipD &chip, quint8 no);
  static qint64 CombinationCount(int n, int k, int fixed);
};
