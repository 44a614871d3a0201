#include "core/unt_AChipFunc.h"

#include "core/unt_Errors.h"
#include "core/unt_TextFunc.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <iterator>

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

// Parses one part ("01 02 03") into the bytes at offset; item k (0-based) is taken only
// when itemMask[k] is set (null = all; items past the seventh have no mask byte).
void ParsePart(QStringView part, TBinChipF &chip, int offset, int maxNo, const quint8 *itemMask,
               bool blue) {
  const qsizetype count = (part.size() + 1) / 3;
  for (qsizetype k = 0; k < count; ++k) {
    if (itemMask && (k > 6 || !itemMask[k])) continue;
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
    // Red item k reads mask byte k-1, so a seventh red follows the blue's byte.
    ParsePart(red, chip, 0, 33, mask->b, false);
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

void TAChipFunc::PatternToLines(const QString &pattern, QStringList &lines) {
  QString list = pattern;
  if (!pattern.contains(u',')) PatternToCommaList(pattern, list);
  list.replace(u',', QStringLiteral("\r\n"));
  lines = TTextFunc::SplitLines(list);
}

void TAChipFunc::PatternToArray(const QString &pattern, TStrArrayChip &items) {
  PatternToLines(pattern, items);
}

void TAChipFunc::GetPatternHeads(const QString &pattern, QString &text) {
  TStrArrayChip items;
  PatternToArray(pattern, items);
  QStringList heads;
  for (const QString &item : items) heads.append(item.left(2));
  text = heads.join(u',');
}

void TAChipFunc::GetPatternTails(const QString &pattern, QString &text) {
  TStrArrayChip items;
  PatternToArray(pattern, items);
  QStringList tails;
  for (const QString &item : items)
    tails.append(item.size() <= 2 ? QStringLiteral("#") : item.mid(2));
  text = tails.join(u',');
}

void TAChipFunc::ComplementCodes(const TStrArrayChip &items, TStrArrayChip &out, bool all) {
  // Codes of two characters each: every full pair of the item removes its first
  // occurrence from "0123".
  TStrArrayChip result;
  result.reserve(items.size());
  for (const QString &item : items) {
    if (!all && (item.isEmpty() || item == QStringLiteral("#"))) {
      result.append(QString());
      continue;
    }
    QString codes = QStringLiteral("0123");
    for (qsizetype i = 0; i + 1 < item.size(); i += 2) {
      const qsizetype p = codes.indexOf(QStringView(item).sliced(i, 2));
      if (p >= 0) codes.remove(p, 2);
    }
    result.append(codes);
  }
  out = result;
}

void TAChipFunc::PositionListsToText(const QString &lists, QString &text) {
  const QStringList items = lists.split(u',');
  QString red;
  for (qsizetype i = 0; i < items.size() && i < 6; ++i) UnionNumberTexts(red, items.at(i), red);
  if (items.size() >= 7)
    JoinRedBlue(red, TTextFunc::Trim(items.at(6)), text);
  else
    text = red;
}

int TAChipFunc::RedPosition(const TBinChipD &chip, quint8 no) {
  for (int i = 0; i < 6; ++i)
    if (chip[i] == no) return i + 1;
  return -1;
}

void TAChipFunc::GetNeighbourTickets(const TBinChipD &chip, TArrBinChipD &tickets) {
  int prev = 0;
  for (int i = 0; i < 6; ++i) {
    if (chip[i] <= prev || chip[i] > 33)
      throw EConvertError(QStringLiteral("不是 01-33 的六个升序红球：%1 %2 %3 %4 %5 %6")
                              .arg(chip[0]).arg(chip[1]).arg(chip[2])
                              .arg(chip[3]).arg(chip[4]).arg(chip[5]));
    prev = chip[i];
  }
  tickets.clear();
  tickets.reserve(162);
  for (int drop = 5; drop >= 0; --drop) {
    quint8 kept[5];
    for (int i = 0, j = 0; i < 6; ++i)
      if (i != drop) kept[j++] = chip[i];
    for (int place = 0; place < 6; ++place) {
      const int lo = place == 0 ? 1 : kept[place - 1] + 1;
      const int hi = place == 5 ? 33 : kept[place] - 1;
      for (int v = lo; v <= hi; ++v) {
        if (v == chip[drop]) continue;
        TBinChipD t;
        for (int i = 0, j = 0; i < 6; ++i) t[i] = i == place ? quint8(v) : kept[j++];
        tickets.push_back(t);
      }
    }
  }
}

namespace {

// One character per number 0..33 for each digit feature.
enum Feature { OddEven, Prime, Mod3, TailPrime, TailBigSmall, TailMod3, TailYinYang, FeatureCount };

struct FeatureTable {
  char c[FeatureCount][256];
  FeatureTable() {
    for (int n = 0; n < 256; ++n) {
      const int t = n % 10;
      c[OddEven][n] = n % 2 ? '1' : '0';
      static const int primes[] = {1, 2, 3, 5, 7, 11, 13, 17, 19, 23, 29, 31};
      c[Prime][n] = std::find(std::begin(primes), std::end(primes), n) != std::end(primes) ? '1' : '0';
      c[Mod3][n] = char('0' + n % 3);
      c[TailPrime][n] = (t == 1 || t == 2 || t == 3 || t == 5 || t == 7) ? '1' : '0';
      c[TailBigSmall][n] = t >= 5 ? '1' : '0';
      c[TailMod3][n] = char('0' + t % 3);
      c[TailYinYang][n] = (t == 0 || t == 3 || t == 4 || t == 6 || t == 7) ? '1' : '0';
    }
  }
};

QString FeatureString(const TBinChipD &chip, Feature f) {
  static const FeatureTable table;
  QString s(7, Qt::Uninitialized);
  for (int i = 0; i < 7; ++i) s[i] = QChar(char16_t(table.c[f][chip[i]]));
  return s;
}

}  // namespace

QString TAChipFunc::OddEvenPattern(const TBinChipD &chip) { return FeatureString(chip, OddEven); }
QString TAChipFunc::PrimePattern(const TBinChipD &chip) { return FeatureString(chip, Prime); }
QString TAChipFunc::Mod3Pattern(const TBinChipD &chip) { return FeatureString(chip, Mod3); }
QString TAChipFunc::TailPrimePattern(const TBinChipD &chip) { return FeatureString(chip, TailPrime); }
QString TAChipFunc::TailBigSmallPattern(const TBinChipD &chip) {
  return FeatureString(chip, TailBigSmall);
}
QString TAChipFunc::TailMod3Pattern(const TBinChipD &chip) { return FeatureString(chip, TailMod3); }
QString TAChipFunc::TailYinYangPattern(const TBinChipD &chip) {
  return FeatureString(chip, TailYinYang);
}
