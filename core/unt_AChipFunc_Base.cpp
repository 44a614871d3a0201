#include "core/unt_AChipFunc_Base.h"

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
