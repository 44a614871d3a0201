#pragma once
// Game-independent ticket-form operations.

#include "core/unt_CurLotDef.h"

#include <QString>
#include <QStringList>

// One item per position of a pattern text.
using TStrArrayChip = QStringList;

class TAChipFuncBase {
 public:
  static void ClearBChipF(TBinChipF &chip);
  // Eight bytes of 0/1, the highest bit first.
  static void ByteToBits(quint8 value, quint8 bits[8]);
  static int BitCount(quint32 value);

  // Splits a ticket text at the first "+"; false (nothing set) for an all-blank text.
  static bool SplitRedBlue(const QString &text, QString &red, QString &blue);
  static void JoinRedBlue(const QString &red, const QString &blue, QString &text);
  static void NormalizeText(const QString &text, QString &out);

  static void PatternToCommaList(const QString &pattern, QString &list);
  static void CommaListToPattern(const QString &list, QString &pattern);
  // Per item, "0123" without the item's characters (each removing one); an empty or "#"
  // item gives the empty text unless all is set.
  static void ComplementCodes(const TStrArrayChip &items, TStrArrayChip &out, bool all);

  // 1-based lexicographic rank of the six ascending reds among all C(33,6) sets;
  // EConvertError unless they are six ascending numbers of 1..33.
  static int GetRedComboIndex(const TBinChipD &chip);
 protected:
  // Per item, "0123" without the item's codes of the given width (1 or 2 characters).
  static void ComplementCodesOfWidth(const TStrArrayChip &items, TStrArrayChip &out, bool all,
                                     int width);
};
