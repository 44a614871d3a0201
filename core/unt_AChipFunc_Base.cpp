#include "core/unt_AChipFunc_Base.h"

#include "core/unt_Errors.h"
#include "core/unt_TextFunc.h"

#include <bit>

void TAChipFuncBase::ClearBChipF(TBinChipF &chip) { chip = TBinChipF{}; }

void TAChipFuncBase::ByteToBits(quint8 value, quint8 bits[8]) {
  for (int i = 0; i < 8; ++i) bits[i] = (value >> (7 - i)) & 1;
}

int TAChipFuncBase::BitCount(quint32 value) { return std::popcount(value); }

bool TAChipFuncBase::SplitRedBlue(const QString &text, QString &red, QString &blue) {
  if (TTextFunc::Trim(text).isEmpty()) return false;
  const qsizetype p = text.indexOf(u'+');
  if (p < 0) {
    red = TTextFunc::Trim(text);
    blue.clear();
  } else {
    red = TTextFunc::Trim(text.left(p));
    blue = TTextFunc::Trim(text.mid(p + 1, 500));
  }
  return true;
}

void TAChipFuncBase::JoinRedBlue(const QString &red, const QString &blue, QString &text) {
  const QString b = TTextFunc::Trim(blue);
  text = TTextFunc::Trim(red);
  if (!b.isEmpty()) {
    text += QStringLiteral(" + ");
    text += b;
  }
}

void TAChipFuncBase::NormalizeText(const QString &text, QString &out) { out = text; }

void TAChipFuncBase::PatternToCommaList(const QString &pattern, QString &list) {
  if (pattern.contains(u',')) {
    list = pattern;
    return;
  }
  QString out;
  bool inGroup = false;
  for (const QChar c : pattern) {
    if ((c >= u'0' && c <= u'9') || c == u'#' || c == u'*') {
      out += c;
      if (!inGroup) out += u',';
    } else if (c == u'(') {
      inGroup = true;
    } else if (c == u')') {
      out += u',';
      inGroup = false;
    }
  }
  if (out.size() >= 2) out.chop(1);
  list = out;
}

void TAChipFuncBase::CommaListToPattern(const QString &list, QString &pattern) {
  if (!list.contains(u',')) {
    pattern = list;
    return;
  }
  QString out;
  for (const QString &raw : list.split(u',')) {
    const QString item = TTextFunc::Trim(raw);
    if (item.isEmpty())
      out += u'#';
    else if (item.size() > 1)
      out += u'(' + item + u')';
    else
      out += item;
  }
  pattern = out;
}

void TAChipFuncBase::ComplementCodesOfWidth(const TStrArrayChip &items, TStrArrayChip &out,
                                            bool all, int width) {
  TStrArrayChip result;
  result.reserve(items.size());
  for (const QString &item : items) {
    if (!all && (item.isEmpty() || item == QStringLiteral("#"))) {
      result.append(QString());
      continue;
    }
    // Every full code of the item removes its first occurrence from "0123".
    QString codes = QStringLiteral("0123");
    for (qsizetype i = 0; i + width <= item.size(); i += width) {
      const qsizetype p = codes.indexOf(QStringView(item).sliced(i, width));
      if (p >= 0) codes.remove(p, width);
    }
    result.append(codes);
  }
  out = result;
}

void TAChipFuncBase::ComplementCodes(const TStrArrayChip &items, TStrArrayChip &out, bool all) {
  ComplementCodesOfWidth(items, out, all, 1);
}

namespace {

constexpr qint64 Choose(int n, int k) {
  if (k < 0 || n < k) return 0;
  qint64 r = 1;
  for (int i = 0; i < k; ++i) r = r * (n - i) / (i + 1);
  return r;
}

// C(32 - k, 5 - c) for k = 0..32 and c = 0..5; entries with k < c are never used and 0.
struct ComboTable {
  qint64 v[33][6] = {};
  // cum[c][a]: the sum of v[k][c] for k = c + 1 .. a - 1, the share of a red a in place c + 1.
  qint64 cum[6][34] = {};
  constexpr ComboTable() {
    for (int k = 0; k <= 32; ++k)
      for (int c = 0; c <= 5; ++c) v[k][c] = k < c ? 0 : Choose(32 - k, 5 - c);
    for (int c = 0; c <= 5; ++c) {
      qint64 s = 0;
      for (int a = 0; a <= 33; ++a) {
        cum[c][a] = s;
        if (a >= c + 1 && a <= 32) s += v[a][c];
      }
    }
  }
};

constexpr ComboTable kCombo;
static_assert(kCombo.v[0][0] == 201376);
static_assert(kCombo.v[32][5] == 1);

}  // namespace

int TAChipFuncBase::GetRedComboIndex(const TBinChipD &chip) {
  qint64 rank = 1;
  int prev = 0;
  for (int i = 0; i < 6; ++i) {
    const int a = chip[i];
    if (a <= prev || a > 33)
      throw EConvertError(
          QStringLiteral("红球 %1 不是 01-33 的升序号码").arg(a, 2, 10, QChar(u'0')));
    rank += kCombo.cum[i][a];
    prev = a;
  }
  return int(rank);
}
