#include "core/unt_AChipFunc.h"

#include "core/unt_Errors.h"
#include "core/unt_TextFunc.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace {

// Number texts "01".."33" by number, and per byte/bit of a bitmask ticket.
struct NumberTexts {
  QString byNumber[34];
  QString byBit[7][8];
  NumberTexts() {
    for (int n = 1; n <= 33; ++n) byNumber[n] = QStringLiteral("%1").arg(n, 2, 10, QChar(u'0'));
    for (int i = 0; i < 7; ++i)
      for (int bit = 0; bit < 8; ++bit) {
        const int n = i < 5 ? 8 * i + bit + 1 : 8 * (i - 5) + bit + 1;
        if (i == 4 && bit > 0) continue;
        byBit[i][bit] = byNumber[n];
      }
  }
};

const NumberTexts &Texts() {
  static const NumberTexts t;
  return t;
}

// For every red byte and value: the numbers of its set bits (ascending, zero-padded to 8)
// and how many there are.
struct RedByteTable {
  quint8 nums[5][256][8];
  quint8 count[256];
  RedByteTable() {
    std::memset(nums, 0, sizeof nums);
    for (int v = 0; v < 256; ++v) {
      count[v] = quint8(std::popcount(unsigned(v)));
      for (int i = 0; i < 5; ++i) {
        int k = 0;
        for (int bit = 0; bit < 8; ++bit)
          if (v & (1 << bit)) nums[i][v][k++] = quint8(8 * i + bit + 1);
      }
    }
  }
};

const RedByteTable &RedTable() {
  static const RedByteTable t;
  return t;
}

// The integer value of a two-character item as the platform's StrToInt reads it
// (leading blanks, an optional sign, digits); false when it is not an integer.
inline bool ItemValue(QChar c0, QChar c1, int &v) {
  auto digit = [](QChar c) { return c >= u'0' && c <= u'9'; };
  if (digit(c0) && digit(c1)) {
    v = (c0.unicode() - u'0') * 10 + (c1.unicode() - u'0');
    return true;
  }
  if ((c0 == u' ' || c0 == u'+') && digit(c1)) {
    v = c1.unicode() - u'0';
    return true;
  }
  if (c0 == u'-' && digit(c1)) {
    v = -(c1.unicode() - u'0');
    return true;
  }
  return false;
}

inline bool IsBlankOrBelow(QChar c) { return c.unicode() <= 0x20; }

QStringView TrimView(QStringView v) {
  qsizetype a = 0, b = v.size();
  while (a < b && IsBlankOrBelow(v[a])) ++a;
  while (b > a && IsBlankOrBelow(v[b - 1])) --b;
  return v.sliced(a, b - a);
}

[[noreturn]] void BadItem(QStringView item, bool blue, bool notInteger) {
  if (notInteger)
    throw EConvertError(QStringLiteral("'%1' 不是有效的整数").arg(item));
  throw EConvertError(blue ? QStringLiteral("'%1' 不是有效的蓝球号码（01-16）").arg(item)
                           : QStringLiteral("'%1' 不是有效的红球号码（01-33）").arg(item));
}

// Parses one part ("01 02 03") into the bytes at offset; itemMask selects items (null = all).
void ParsePart(QStringView part, TBinChipF &chip, int offset, int maxNo, const quint8 *itemMask,
               bool blue) {
  const qsizetype count = (part.size() + 1) / 3;
  for (qsizetype k = 0; k < count; ++k) {
    if (itemMask && !itemMask[k < 6 ? k : 6]) continue;
    const QChar c0 = part[3 * k];
    const QChar c1 = 3 * k + 1 < part.size() ? part[3 * k + 1] : QChar();
    int n;
    if (!ItemValue(c0, c1, n)) BadItem(part.sliced(3 * k, std::min<qsizetype>(2, part.size() - 3 * k)), blue, true);
    if (n == 0) continue;
    if (n < 0 || n > maxNo) BadItem(part.sliced(3 * k, 2), blue, false);
    chip[offset + (n - 1) / 8] |= quint8(1u << ((n - 1) % 8));
  }
}

void ParseTicket(const QString &text, TBinChipF &chip, const TPosMask *mask) {
  chip = TBinChipF{};
  const QStringView all(text);
  if (TrimView(all).isEmpty()) return;
  const qsizetype p = all.indexOf(u'+');
  const QStringView red = TrimView(p < 0 ? all : all.first(p));
  const QStringView blue =
      p < 0 ? QStringView() : TrimView(all.sliced(p + 1, std::min<qsizetype>(500, all.size() - p - 1)));
  if (mask) {
    quint8 redMask[7];
    for (int i = 0; i < 6; ++i) redMask[i] = (*mask)[i];
    redMask[6] = 0;  // red items past the sixth have no mask byte
    ParsePart(red, chip, 0, 33, redMask, false);
    if ((*mask)[6]) ParsePart(blue, chip, 5, 16, nullptr, true);
  } else {
    ParsePart(red, chip, 0, 33, nullptr, false);
    ParsePart(blue, chip, 5, 16, nullptr, true);
  }
}

}  // namespace

void TAChipFunc::ClearBChipD(TBinChipD &chip) { chip = TBinChipD{}; }

void TAChipFunc::TextToBChipF(const QString &text, TBinChipF &chip) {
  ParseTicket(text, chip, nullptr);
}

void TAChipFunc::TextToBChipFMasked(const QString &text, const TPosMask &mask, TBinChipF &chip) {
  ParseTicket(text, chip, &mask);
}

void TAChipFunc::BChipFToText(const TBinChipF &chip, QString &text) {
  // Same result as joining the red and blue texts with JoinRedBlue, written in place.
  const NumberTexts &t = Texts();
  text.resize(0);
  bool first = true;
  for (int i = 0; i < 5; ++i) {
    unsigned v = chip[i];
    while (v) {
      const int bit = std::countr_zero(v);
      v &= v - 1;
      if (i == 4 && bit > 0) continue;
      if (!first) text += u' ';
      text += t.byBit[i][bit];
      first = false;
    }
  }
  if (chip[5] | chip[6]) {
    text += QStringLiteral(" + ");
    first = true;
    for (int i = 5; i < 7; ++i) {
      unsigned v = chip[i];
      while (v) {
        const int bit = std::countr_zero(v);
        v &= v - 1;
        if (!first) text += u' ';
        text += t.byBit[i][bit];
        first = false;
      }
    }
  }
}

QString TAChipFunc::BChipFToText(const TBinChipF &chip) {
  QString s;
  BChipFToText(chip, s);
  return s;
}

void TAChipFunc::TextToBChipD(const QString &text, TBinChipD &chip) {
  TBinChipF f;
  TextToBChipF(text, f);
  BChipFToBChipD(f, chip);
}

void TAChipFunc::BChipFToBChipD(const TBinChipF &chip, TBinChipD &out) {
  const RedByteTable &t = RedTable();
  quint8 buf[48] = {};
  int k = 0;
  for (int i = 0; i < 5; ++i) {
    const quint8 v = chip[i];
    std::memcpy(buf + k, t.nums[i][v], 8);
    k += t.count[v];
  }
  std::memcpy(out.b, buf, 7);
  if (k >= 8) return;  // an eighth red stops the conversion before the blue
  const quint8 b5 = chip[5], b6 = chip[6];
  if (b5) {
    out[6] = std::popcount(unsigned(b5)) == 1 ? quint8(std::countr_zero(unsigned(b5)) + 1) : 0;
  } else if (b6) {
    out[6] = quint8(8 + (std::popcount(unsigned(b6)) == 1 ? std::countr_zero(unsigned(b6)) + 1 : 0));
  }
}

void TAChipFunc::BChipDToBChipF(const TBinChipD &chip, TBinChipF &out) {
  ClearBChipF(out);
  for (int i = 0; i < 6; ++i) {
    const int n = chip[i];
    if (n >= 1 && n <= 33) out[(n - 1) / 8] |= quint8(1u << ((n - 1) % 8));
  }
  const int b = chip[6];
  if (b >= 1 && b <= 16) out[5 + (b - 1) / 8] |= quint8(1u << ((b - 1) % 8));
}

void TAChipFunc::SetSingleBlue(TBinChipF &chip, quint8 blue) {
  if (blue >= 1 && blue <= 8) {
    chip[5] = quint8(1u << (blue - 1));
    chip[6] = 0;
  } else if (blue >= 9 && blue <= 16) {
    chip[5] = 0;
    chip[6] = quint8(1u << (blue - 9));
  }
}

namespace {
[[noreturn]] void Abstract(const char *name) {
  throw EAbstractError(
      QStringLiteral("%1 没有为本彩种实现").arg(QString::fromLatin1(name)));
}
}  // namespace

void TAChipFunc::ChipToPattern(const TBinChipF &, QString &) { Abstract("ChipToPattern"); }
void TAChipFunc::PatternToChip(const QString &, TBinChipF &) { Abstract("PatternToChip"); }
void TAChipFunc::CommaListToChip(const QString &, TBinChipF &) { Abstract("CommaListToChip"); }
void TAChipFunc::FillChipWithCodeSet(const QString &, TBinChipF &) {
  Abstract("FillChipWithCodeSet");
}
quint8 TAChipFunc::CodeSetToByte(const QString &) { Abstract("CodeSetToByte"); }

qint64 TAChipFunc::GetBetCount(const TBinChipF &chip) {
  const int reds = std::popcount(chip.RedBits() | (quint64(chip[4] & 0xFE) << 32));
  const int blues = std::popcount(chip.BlueBits());
  if (reds < 6) return 0;
  qint64 c = 1;
  for (int i = 0; i < 6; ++i) c *= reds - i;
  c /= 720;
  return blues < 2 ? c : c * blues;
}

qint64 TAChipFunc::GetTextBetCount(const QString &text) {
  QString t = text;
  if (t.contains(u'(')) PatternToCommaList(text, t);
  TBinChipF chip;
  TextToBChipF(t, chip);
  return GetBetCount(chip);
}

void TAChipFunc::DescribeChip(const TBinChipF &chip, QString &text) {
  const int reds = std::popcount(chip.RedBits() | (quint64(chip[4] & 0xFE) << 32));
  const int blues = std::popcount(chip.BlueBits());
  text = QStringLiteral("%1 个红球，%2 个蓝球，共 %3 注").arg(reds).arg(blues).arg(GetBetCount(chip));
}

void TAChipFunc::DescribeText(const QString &text, QString &out) {
  TBinChipF chip;
  TextToBChipF(text, chip);
  DescribeChip(chip, out);
}

void TAChipFunc::GetAllNumbersChip(TBinChipF &chip) {
  chip = TBinChipF{{0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0xFF, 0xFF}};
}

void TAChipFunc::UnionChips(const TBinChipF &a, const TBinChipF &b, TBinChipF &out) {
  for (int i = 0; i < 7; ++i) out[i] = a[i] | b[i];
}

void TAChipFunc::SubtractChips(const TBinChipF &a, const TBinChipF &b, TBinChipF &out) {
  for (int i = 0; i < 7; ++i) out[i] = a[i] & quint8(~b[i]);
}

void TAChipFunc::IntersectChips(const TBinChipF &a, const TBinChipF &b, TBinChipF &out) {
  for (int i = 0; i < 7; ++i) out[i] = a[i] & b[i];
}

void TAChipFunc::CheckIllegalChars(const QString &text, QString &msg) {
  msg.clear();
  for (const QChar c : text) {
    if (c == u' ' || c == u'+' || (c >= u'0' && c <= u'9')) continue;
    msg = text + QStringLiteral(" 包含非法字符：") + c;
    return;
  }
}

const QString &TAChipFunc::NumberText(int n) {
  static const QString empty;
  return n >= 1 && n <= 33 ? Texts().byNumber[n] : empty;
}
