#include "core/unt_AChipFunc.h"

#include "core/unt_Errors.h"
#include "core/unt_TextFunc.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <iterator>

namespace {

// Number texts "01".."33" by number.
struct NumberTexts {
  QString byNumber[34];
  NumberTexts() {
    for (int n = 1; n <= 33; ++n) byNumber[n] = QStringLiteral("%1").arg(n, 2, 10, QChar(u'0'));
  }
};

const NumberTexts &Texts() {
  static const NumberTexts t;
  return t;
}

// For every red byte and value: the numbers of its set bits, ascending, packed into the
// low bytes of a 64-bit word, and how many there are; for a blue byte the 1-based
// number of its one set bit (0 when it has several). Built at compile time.
struct ByteTables {
  quint64 redNums[5][256] = {};
  quint8 count[256] = {};
  quint8 single[256] = {};
  constexpr ByteTables() {
    for (int v = 0; v < 256; ++v) {
      int k = 0;
      for (int bit = 0; bit < 8; ++bit)
        if (v & (1 << bit)) {
          for (int i = 0; i < 5; ++i) redNums[i][v] |= quint64(8 * i + bit + 1) << (8 * k);
          ++k;
        }
      count[v] = quint8(k);
      single[v] = 0;
      if (k == 1)
        for (int bit = 0; bit < 8; ++bit)
          if (v == (1 << bit)) single[v] = quint8(bit + 1);
    }
  }
};

constexpr ByteTables kBytes;

// The integer value of a two-character item as the platform's StrToInt reads it
// (a leading blank, an optional sign, digits); false when it is not an integer.
inline bool ItemValue(char16_t c0, char16_t c1, int &v) {
  const unsigned d0 = unsigned(c0) - u'0', d1 = unsigned(c1) - u'0';
  if (d1 > 9) return false;
  if (d0 <= 9) {
    v = int(d0 * 10 + d1);
    return true;
  }
  if (c0 == u' ' || c0 == u'+') {
    v = int(d1);
    return true;
  }
  if (c0 == u'-') {
    v = -int(d1);
    return true;
  }
  return false;
}

inline bool IsBlankOrBelow(char16_t c) { return c <= 0x20; }

// Trims [a, b) of s by the Trim rule.
inline void TrimRange(const char16_t *s, qsizetype &a, qsizetype &b) {
  while (a < b && IsBlankOrBelow(s[a])) ++a;
  while (b > a && IsBlankOrBelow(s[b - 1])) --b;
}

// Stores the bits (bit n-1 = number n) of one part into the chip's bytes at offset.
inline void StoreBits(TBinChipF &chip, int offset, int bytes, quint64 bits) {
  for (int i = 0; i < bytes; ++i) chip[offset + i] |= quint8(bits >> (8 * i));
}

// Parses one part ("01 02 03", s[0..len) trimmed) into the chip's bytes at offset; item k
// (0-based) is taken only when itemMask[k] is set (null = all; items past the seventh have
// no mask byte). On a bad item the numbers before it are stored, then EConvertError.
void ParsePart(const char16_t *s, qsizetype len, TBinChipF &chip, int offset, int maxNo,
               const quint8 *itemMask, bool blue) {
  const qsizetype count = (len + 1) / 3;
  const int bytes = blue ? 2 : 5;
  quint64 bits = 0;
  for (qsizetype k = 0; k < count; ++k) {
    if (itemMask && (k > 6 || !itemMask[k])) continue;
    const char16_t *item = s + 3 * k;
    int n;
    const bool isInt = ItemValue(item[0], item[1], n);
    if (isInt && n >= 0 && n <= maxNo) {
      if (n) bits |= quint64(1) << (n - 1);
      continue;
    }
    StoreBits(chip, offset, bytes, bits);
    const QString text = QString::fromUtf16(item, 2);
    if (!isInt) throw EConvertError(QStringLiteral("'%1' 不是有效的整数").arg(text));
    throw EConvertError(blue ? QStringLiteral("'%1' 不是有效的蓝球号码（01-16）").arg(text)
                             : QStringLiteral("'%1' 不是有效的红球号码（01-33）").arg(text));
  }
  StoreBits(chip, offset, bytes, bits);
}

void ParseTicket(const QString &text, TBinChipF &chip, const TPosMask *mask) {
  chip = TBinChipF{};
  const char16_t *s = reinterpret_cast<const char16_t *>(text.constData());
  const qsizetype n = text.size();
  qsizetype a = 0, b = n;
  TrimRange(s, a, b);
  if (a == b) return;
  qsizetype p = 0;
  while (p < n && s[p] != u'+') ++p;
  qsizetype ra = 0, rb = p;
  TrimRange(s, ra, rb);
  qsizetype ba = n, bb = n;
  if (p < n) {
    ba = p + 1;
    bb = std::min(n, p + 1 + 500);
    TrimRange(s, ba, bb);
  }
  const qsizetype blueLen = bb - ba;
  if (mask) {
    // Red item k reads mask byte k-1, so a seventh red follows the blue's byte.
    ParsePart(s + ra, rb - ra, chip, 0, 33, mask->b, false);
    if ((*mask)[6]) ParsePart(s + ba, blueLen, chip, 5, 16, nullptr, true);
  } else {
    ParsePart(s + ra, rb - ra, chip, 0, 33, nullptr, false);
    ParsePart(s + ba, blueLen, chip, 5, 16, nullptr, true);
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
  // Same result as joining the red and blue texts with JoinRedBlue, written in place
  // into the text's own buffer (no allocation once it has the room).
  const quint64 reds = chip.RedBits();
  const quint32 blues = chip.BlueBits();
  const int nr = std::popcount(reds), nb = std::popcount(blues);
  qsizetype len = nr > 0 ? 3 * nr - 1 : 0;
  if (nb > 0) len += 3 * nb + 2;
  text.resize(len + 1);  // room for the blank written after the last number
  char16_t *p = reinterpret_cast<char16_t *>(text.data());
  auto put = [&p](unsigned n) {
    p[0] = char16_t(u'0' + n / 10);
    p[1] = char16_t(u'0' + n % 10);
    p[2] = u' ';
    p += 3;
  };
  for (quint64 v = reds; v; v &= v - 1) put(unsigned(std::countr_zero(v)) + 1);
  if (nr > 0) --p;  // the blank after the last red
  if (nb > 0) {
    p[0] = u' ';
    p[1] = u'+';
    p[2] = u' ';
    p += 3;
    for (quint32 v = blues; v; v &= v - 1) put(unsigned(std::countr_zero(v)) + 1);
  }
  text.resize(len);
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
  // The reds are gathered in one register, the k-th set red in byte k-1; a byte whose
  // reds start past the eighth adds nothing (the conversion stops there).
  quint64 d = 0;
  unsigned k = 0;
  for (int i = 0; i < 5; ++i) {
    const quint8 v = chip[i];
    if (k < 8) d |= kBytes.redNums[i][v] << (8 * k);
    k += kBytes.count[v];
  }
  if (k < 8) {
    // Blue: the first non-zero blue byte; with none, position 7 keeps a seventh red.
    const quint8 b5 = chip[5], b6 = chip[6];
    if (b5)
      d = (d & 0x0000FFFFFFFFFFFFull) | quint64(kBytes.single[b5]) << 48;
    else if (b6)
      d = (d & 0x0000FFFFFFFFFFFFull) | quint64(8 + kBytes.single[b6]) << 48;
  }
  for (int i = 0; i < 7; ++i) out[i] = quint8(d >> (8 * i));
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
  throw EAbstractError(QStringLiteral("%1 没有为本彩种实现").arg(QString::fromLatin1(name)));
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
  text =
      QStringLiteral("%1 个红球，%2 个蓝球，共 %3 注").arg(reds).arg(blues).arg(GetBetCount(chip));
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
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text.at(i);
    if (c == u' ' || c == u'+' || (c >= u'0' && c <= u'9')) continue;
    // A character outside the basic plane is named whole, not by half of its pair.
    const bool pair = c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
    msg = text + QStringLiteral(" 包含非法字符：") + text.mid(i, pair ? 2 : 1);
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
  // Codes of two characters each; an odd last character removes nothing.
  ComplementCodesOfWidth(items, out, all, 2);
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
                              .arg(chip[0])
                              .arg(chip[1])
                              .arg(chip[2])
                              .arg(chip[3])
                              .arg(chip[4])
                              .arg(chip[5]));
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
      c[Prime][n] =
          std::find(std::begin(primes), std::end(primes), n) != std::end(primes) ? '1' : '0';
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
QString TAChipFunc::TailPrimePattern(const TBinChipD &chip) {
  return FeatureString(chip, TailPrime);
}
QString TAChipFunc::TailBigSmallPattern(const TBinChipD &chip) {
  return FeatureString(chip, TailBigSmall);
}
QString TAChipFunc::TailMod3Pattern(const TBinChipD &chip) { return FeatureString(chip, TailMod3); }
QString TAChipFunc::TailYinYangPattern(const TBinChipD &chip) {
  return FeatureString(chip, TailYinYang);
}
