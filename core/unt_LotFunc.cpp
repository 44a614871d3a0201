#include "core/unt_LotFunc.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <cstdlib>

namespace {

// --- names and ranges ---

struct TFuncName {
  int Id;
  const char16_t *Name;
};

// Display names; 672 has two.
constexpr TFuncName kFuncNames[] = {
    {1, u"奇号个数"},
    {2, u"偶号个数"},
    {3, u"质号个数"},
    {4, u"大号个数"},
    {5, u"小号个数"},
    {6, u"大奇号个数"},
    {7, u"小奇号个数"},
    {8, u"大偶号个数"},
    {9, u"小偶号个数"},
    {20, u"首位和值"},
    {21, u"号码和值"},
    {22, u"奇号和值"},
    {23, u"偶号和值"},
    {24, u"质号和值"},
    {25, u"小号和值"},
    {26, u"大号和值"},
    {27, u"尾数和值"},
    {28, u"邻号间距和"},
    {29, u"尾号位积和"},
    {30, u"号码和值尾"},
    {31, u"一区和值"},
    {32, u"二区和值"},
    {33, u"三区和值"},
    {34, u"除3余数和"},
    {35, u"除4余数和"},
    {36, u"除5余数和"},
    {37, u"除6余数和"},
    {38, u"除7余数和"},
    {39, u"除8余数和"},
    {40, u"除9余数和"},
    {41, u"连号个数"},
    {42, u"连号组数"},
    {43, u"奇连号个数"},
    {44, u"偶连号个数"},
    {45, u"质连号个数"},
    {46, u"最大升序连号"},
    {47, u"最大奇号连续"},
    {48, u"最大偶号连续"},
    {49, u"最大质号连续"},
    {53, u"奇偶断点"},
    {61, u"最大邻号间距"},
    {62, u"最小邻号间距"},
    {64, u"AC值"},
    {65, u"最大号码"},
    {66, u"最小号码"},
    {67, u"极号间距"},
    {68, u"尾数组数"},
    {71, u"数字奇偶特征"},
    {72, u"数字质合特征"},
    {73, u"数字012路特征"},
    {74, u"尾号质合特征"},
    {75, u"尾号大小特征"},
    {76, u"尾号012路特征"},
    {77, u"尾号阴阳特征"},
    {81, u"号码散度"},
    {82, u"号码偏度"},
    {91, u"尾数最大值"},
    {92, u"尾数最小值"},
    {93, u"尾数跨度值"},
    {94, u"奇号和值尾"},
    {95, u"偶号和值尾"},
    {96, u"大号和值尾"},
    {97, u"小号和值尾"},
    {98, u"质号和值尾"},
    {99, u"邻号间距和尾"},
    {100, u"尾数位积和尾"},
    {201, u"第1位号码(红1)"},
    {202, u"第2位号码(红2)"},
    {203, u"第3位号码(红3)"},
    {204, u"第4位号码(红4)"},
    {205, u"第5位号码(红5)"},
    {206, u"第6位号码(红6)"},
    {207, u"第7位号码(蓝球)"},
    {221, u"差尾变换"},
    {222, u"和尾变换"},
    {501, u"常用过滤"},
    {505, u"分组号码过滤"},
    {506, u"号码和值过滤"},
    {507, u"连续号码过滤"},
    {508, u"号码间隔过滤"},
    {509, u"号码尾数过滤"},
    {601, u"号码组合过滤"},
    {602, u"定位过滤"},
    {603, u"断点过滤"},
    {604, u"胜负赔率过滤"},
    {605, u"号码匹配过滤"},
    {606, u"冷号过滤"},
    {611, u"交集滤除"},
    {612, u"交集保留"},
    {621, u"开奖历史过滤"},
    {622, u"号码遗传过滤"},
    {623, u"超级媒体对比过滤"},
    {624, u"历史指标排除过滤"},
    {631, u"超级媒体过滤"},
    {632, u"平均命中过滤"},
    {633, u"数字特征过滤"},
    {634, u"特征串过滤"},
    {641, u"和值奇偶过滤"},
    {642, u"余数个数过滤"},
    {643, u"号码区间过滤"},
    {644, u"号码等级和过滤"},
    {646, u"遗漏总值过滤"},
    {647, u"遗漏区间过滤"},
    {648, u"冷温热号过滤"},
    {649, u"散度偏度过滤"},
    {661, u"号码生克过滤"},
    {662, u"号码搭配过滤"},
    {671, u"行列组合过滤"},
    {672, u"江恩螺旋热线码选号"},
    {672, u"江恩螺旋过滤"},
    {673, u"衡值轮盘阵过滤"},
    {674, u"必选余数过滤"},
    {676, u"尾数匹配过滤"},
    {677, u"尾数类型过滤"},
    {678, u"位势号码过滤"},
    {679, u"位势间距过滤"},
    {680, u"余数比例过滤"},
    {681, u"尾数个数过滤"},
    {682, u"定位余数过滤"},
    {683, u"邻号间距个数过滤"},
    {684, u"号码变换过滤"},
    {685, u"高级常规过滤"},
    {686, u"常用分组过滤"},
    {803, u"号码和值组合过滤"},
    {804, u"号码差值组合过滤"},
    {805, u"自由分组过滤"},
    {806, u"数字对过滤"},
    {807, u"同位匹配过滤"},
    {809, u"间隔和值"},
    {815, u"限位匹配"},
    {853, u"号码和值组合统计"},
    {854, u"号码差值组合统计"},
    {855, u"历史媒体平均命中统计"},
    {856, u"位势间距走势"},
    {857, u"过滤指标尾数类型"},
    {858, u"号码变换历史统计"},
    {901, u"蓝球常规智能选号"},
    {902, u"幸运蓝球"},
    {903, u"红球黄金分割选号"},
    {1001, u"号码走势"},
    {1002, u"尾数走势"},
    {1003, u"奇偶走势"},
    {1004, u"大小走势"},
    {1005, u"质合走势"},
    {1006, u"012路走势"},
    {1007, u"尾数大小"},
    {1010, u"奇偶"},
    {1011, u"大小"},
    {1012, u"质合"},
    {1013, u"阴阳"},
    {1014, u"012路"},
    {1015, u"大中小号"},
};

struct TFuncRange {
  int Id;
  int Min;
  int Max;
};

// Ids whose range is not the default 0-7.
constexpr TFuncRange kFuncRanges[] = {
    {20, 0, 17},  {21, 0, 199}, {22, 0, 199},  {23, 0, 199}, {24, 0, 199}, {25, 0, 199},
    {26, 0, 199}, {27, 0, 60},  {28, 0, 64},   {29, 0, 244}, {30, 0, 9},   {31, 0, 199},
    {32, 0, 199}, {33, 0, 199}, {34, 0, 14},   {35, 0, 21},  {36, 0, 28},  {37, 0, 35},
    {38, 0, 42},  {39, 0, 49},  {40, 0, 56},   {51, 0, 6},   {52, 0, 6},   {53, 0, 6},
    {54, 0, 6},   {61, 1, 29},  {62, 1, 29},   {64, 0, 15},  {65, 0, 33},  {66, 0, 28},
    {67, 0, 32},  {81, 0, 32},  {82, 0, 32},   {91, 0, 9},   {92, 0, 9},   {93, 0, 9},
    {94, 0, 9},   {95, 0, 9},   {96, 0, 9},    {97, 0, 9},   {98, 0, 9},   {99, 0, 9},
    {100, 0, 9},  {644, 0, 77}, {646, 0, 180}, {679, 0, 27},
};

const QHash<QString, int> &NameIndex() {
  static const QHash<QString, int> index = [] {
    QHash<QString, int> h;
    h.reserve(int(std::size(kFuncNames)));
    for (const TFuncName &f : kFuncNames) h.insert(QString::fromUtf16(f.Name), f.Id);
    return h;
  }();
  return index;
}

// --- number classes ---

constexpr bool ClassMember(int n, int code) {
  const bool odd = n % 2 == 1;
  const bool big = n >= 17;
  const int t = n % 10;
  switch (code) {
    case 0:
      return odd;
    case 1:
      return !odd;
    case 2:
      return big;
    case 3:
      return !big;
    case 6:
      return n == 1 || n == 2 || n == 3 || n == 5 || n == 7 || n == 11 || n == 13 || n == 17 ||
             n == 19 || n == 23 || n == 29 || n == 31;
    case 8:
      return odd && big;
    case 9:
      return odd && !big;
    case 10:
      return !odd && big;
    case 11:
      return !odd && !big;
    case 12:
      return t == 0 || t == 3 || t == 4 || t == 6 || t == 7;
    case 13:
      return t == 1 || t == 2 || t == 5 || t == 8 || t == 9;
    case 14:
      return n >= 7 && n <= 9;
    case 15:
      return n >= 3 && n <= 6;
    case 16:
      return n <= 2;
    case 17:
      return n == 0 || n == 3 || n == 6 || n == 9;
    case 18:
      return n == 1 || n == 4 || n == 7;
    case 19:
      return n == 2 || n == 5 || n == 8;
    case 20:
      return n >= 5 && n <= 9;
    case 21:
      return n < 5 || n > 9;
    default:
      return false;
  }
}

constexpr int kLastClass = 21;

// Bit c of kClassBits[n]: n lies in class c.
constexpr std::array<quint32, 256> kClassBits = [] {
  std::array<quint32, 256> a{};
  for (int n = 0; n < 256; ++n)
    for (int c = 0; c <= kLastClass; ++c)
      if (ClassMember(n, c)) a[n] |= quint32(1) << c;
  return a;
}();

using LotFuncFast::kTail;

inline int Member(int n, int code) { return int((kClassBits[quint8(n)] >> code) & 1u); }
inline bool ValidClass(int code) { return code >= 0 && code <= kLastClass; }

inline int PopCount64(quint64 x) { return LotFuncFast::PopCount(x); }

// --- the entries a calculator runs over ---

// The masked entries in position order (a masked 0 included), with their position numbers.
struct TEntries {
  quint8 v[7];
  quint8 pos[7];
  int n = 0;

  TEntries(const TBinChipD &chip, const TPosMask &mask) {
    for (int i = 0; i < 7; ++i) {
      v[n] = chip[i];
      pos[n] = quint8(i + 1);
      n += mask[i] != 0;
    }
  }
};

// Order-free families over the masked positions, without gathering the entries: F[i] is 1
// when position i + 1 takes part. Same values as the list routines over the entries.
struct TMaskFlags {
  int f[7];
  explicit TMaskFlags(const TPosMask &mask) {
    for (int i = 0; i < 7; ++i) f[i] = mask[i] != 0;
  }
  bool Empty() const { return (f[0] | f[1] | f[2] | f[3] | f[4] | f[5] | f[6]) == 0; }
};

inline int MaskedClassCount(const TBinChipD &c, const TMaskFlags &m, int code) {
  if (!ValidClass(code)) return 0;
  int s = 0;
  for (int i = 0; i < 7; ++i) s += m.f[i] & Member(c[i], code);
  return s;
}

inline int MaskedClassSum(const TBinChipD &c, const TMaskFlags &m, int code) {
  if (!ValidClass(code)) return 0;
  int s = 0;
  for (int i = 0; i < 7; ++i) s += (m.f[i] & Member(c[i], code)) * c[i];
  return s;
}

inline int MaskedSum(const TBinChipD &c, const TMaskFlags &m) {
  int s = 0;
  for (int i = 0; i < 7; ++i) s += m.f[i] * c[i];
  return s;
}

inline int MaskedTailSum(const TBinChipD &c, const TMaskFlags &m) {
  int s = 0;
  for (int i = 0; i < 7; ++i) s += m.f[i] * kTail[c[i]];
  return s;
}

inline int MaskedTensSum(const TBinChipD &c, const TMaskFlags &m) {
  int s = 0;
  for (int i = 0; i < 7; ++i) s += m.f[i] * (c[i] / 10);
  return s;
}

inline int MaskedZoneSum(const TBinChipD &c, const TMaskFlags &m, int zone) {
  if (zone < 1 || zone > 3) return 0;
  const int lo = zone * 11 - 10;
  const int hi = zone * 11;
  int s = 0;
  for (int i = 0; i < 7; ++i) s += m.f[i] * (c[i] >= lo && c[i] <= hi ? c[i] : 0);
  return s;
}

inline int MaskedRemainderSum(const TBinChipD &c, const TMaskFlags &m, int d) {
  if (d < 1) return 0;
  int s = 0;
  for (int i = 0; i < 7; ++i) s += m.f[i] * (c[i] % d);
  return s;
}

inline int MaskedTailPosProduct(const TBinChipD &c, const TMaskFlags &m) {
  int s = 0;
  for (int i = 0; i < 7; ++i) s += m.f[i] * (i + 1) * kTail[c[i]];
  return s;
}

inline int MaskedTailGroups(const TBinChipD &c, const TMaskFlags &m) {
  unsigned bits = 0;
  for (int i = 0; i < 7; ++i) bits |= unsigned(-m.f[i]) & (1u << kTail[c[i]]);
  return PopCount64(bits);
}

// 0 for no entries.
inline int MaskedMaxTail(const TBinChipD &c, const TMaskFlags &m) {
  int t = 0;
  for (int i = 0; i < 7; ++i) t = std::max(t, m.f[i] * kTail[c[i]]);
  return t;
}

// 9 for no entries.
inline int MaskedMinTail(const TBinChipD &c, const TMaskFlags &m) {
  int t = 9;
  for (int i = 0; i < 7; ++i) t = std::min(t, m.f[i] ? int(kTail[c[i]]) : 9);
  return t;
}

inline int BallCount(const TBinChipD &chip, bool withBlue) {
  return withBlue && chip[6] != 0 ? 7 : 6;
}

// Families over a list of n entries.

inline int ListClassCount(const quint8 *v, int n, int code) {
  if (!ValidClass(code)) return 0;
  int c = 0;
  for (int i = 0; i < n; ++i) c += Member(v[i], code);
  return c;
}

inline int ListClassSum(const quint8 *v, int n, int code) {
  if (!ValidClass(code)) return 0;
  int s = 0;
  for (int i = 0; i < n; ++i) s += Member(v[i], code) * v[i];
  return s;
}

inline int ListSum(const quint8 *v, int n) {
  int s = 0;
  for (int i = 0; i < n; ++i) s += v[i];
  return s;
}

inline int ListTailSum(const quint8 *v, int n) {
  int s = 0;
  for (int i = 0; i < n; ++i) s += kTail[v[i]];
  return s;
}

// Masked rule: a neighbour pair counts only when the previous entry is not 0.
inline int ListGapSumMasked(const quint8 *v, int n) {
  int s = 0;
  int prev = 0;
  for (int i = 0; i < n; ++i) {
    if (prev != 0) s += std::abs(v[i] - prev);
    prev = v[i];
  }
  return s;
}

inline int ListGapSum(const quint8 *v, int n) {
  int s = 0;
  for (int i = 1; i < n; ++i) s += std::abs(v[i] - v[i - 1]);
  return s;
}

inline int ListConsecutive(const quint8 *v, int n) {
  int c = 0;
  for (int i = 1; i < n; ++i) c += v[i] == v[i - 1] + 1;
  return c;
}

inline int ListConsecutiveGroups(const quint8 *v, int n) {
  int groups = 0;
  bool inRun = false;
  for (int i = 1; i < n; ++i) {
    if (v[i] == v[i - 1] + 1) {
      groups += !inRun;
      inRun = true;
    } else {
      inRun = false;
    }
  }
  return groups;
}

// At least 1, also for no entries.
inline int ListMaxRun(const quint8 *v, int n) {
  int cur = 1;
  int best = 1;
  for (int i = 1; i < n; ++i) {
    if (v[i] == v[i - 1] + 1) {
      ++cur;
    } else {
      best = std::max(best, cur);
      cur = 1;
    }
  }
  return std::max(best, cur);
}

inline int ListClassConsecutive(const quint8 *v, int n, int code) {
  if (!ValidClass(code)) return 0;
  int c = 0;
  for (int i = 1; i < n; ++i) c += Member(v[i], code) & Member(v[i - 1], code);
  return c;
}

inline int ListMaxClassRun(const quint8 *v, int n, int code) {
  if (!ValidClass(code)) return 0;
  int cur = 0;
  int best = 0;
  for (int i = 0; i < n; ++i) {
    cur = Member(v[i], code) ? cur + 1 : 0;
    best = std::max(best, cur);
  }
  return best;
}

// Masked rule: after a 0 entry the next entry only restarts the comparison.
inline int ListChangesMasked(const quint8 *v, int n) {
  int c = 0;
  int prev = 0;
  for (int i = 0; i < n; ++i) {
    c += prev != 0 && v[i] != prev;
    prev = v[i];
  }
  return c;
}

inline int ListChanges(const quint8 *v, int n) {
  int c = 0;
  for (int i = 1; i < n; ++i) c += v[i] != v[i - 1];
  return c;
}

inline int ListOddEvenBreaks(const quint8 *v, int n) {
  int c = 0;
  for (int i = 1; i < n; ++i) c += (v[i - 1] & 1) & ~v[i] & 1;
  return c;
}

inline int ListBigSmallBreaks(const quint8 *v, int n) {
  int c = 0;
  for (int i = 1; i < n; ++i) c += v[i - 1] >= 17 && v[i] <= 16;
  return c;
}

inline int ListTailGroups(const quint8 *v, int n) {
  unsigned bits = 0;
  for (int i = 0; i < n; ++i) bits |= 1u << kTail[v[i]];
  return PopCount64(bits);
}

// 1000 for a single entry, 0 for none.
inline int ListDispersion(const quint8 *v, int n) {
  if (n == 0) return 0;
  if (n == 1) return 1000;
  int best = 0;
  for (int i = 0; i < n; ++i) {
    int nearest = 1 << 30;
    for (int j = 0; j < n; ++j)
      if (j != i) nearest = std::min(nearest, std::abs(v[i] - v[j]));
    best = std::max(best, nearest);
  }
  return best;
}

// Distinct abs(a - b) over all pairs of the first n balls, minus (n - 1).
inline int BallsAC(const quint8 *v, int n) {
  quint8 all = 0;
  for (int i = 0; i < n; ++i) all |= v[i];
  if (all < 64) {
    quint64 diffs = 0;
    for (int i = 0; i < n; ++i)
      for (int j = i + 1; j < n; ++j) diffs |= quint64(1) << std::abs(v[j] - v[i]);
    return PopCount64(diffs) - (n - 1);
  }
  quint64 diffs[4] = {0, 0, 0, 0};
  for (int i = 0; i < n; ++i)
    for (int j = i + 1; j < n; ++j) {
      const int d = std::abs(v[j] - v[i]);
      diffs[d >> 6] |= quint64(1) << (d & 63);
    }
  return PopCount64(diffs[0]) + PopCount64(diffs[1]) + PopCount64(diffs[2]) + PopCount64(diffs[3]) -
         (n - 1);
}

// The same small routines the inline fast path uses.
using LotFuncFast::MaxGap;
using LotFuncFast::MaxNumber;
using LotFuncFast::MinGap;
using LotFuncFast::MinNumber;

// Class codes of ids 1-9, 22-26, 43-45 / 47-49, 94-98.
constexpr int kCountCodes[9] = {0, 1, 6, 2, 3, 8, 9, 10, 11};
constexpr int kSumCodes[5] = {0, 1, 6, 3, 2};
constexpr int kRunCodes[3] = {0, 1, 6};
constexpr int kSumTailCodes[5] = {0, 1, 2, 3, 6};

inline int TailPosProduct(const quint8 *v, const quint8 *pos, int n) {
  int s = 0;
  for (int i = 0; i < n; ++i) s += pos[i] * kTail[v[i]];
  return s;
}

constexpr quint8 kPositions[7] = {1, 2, 3, 4, 5, 6, 7};

inline int Mod10(int x) { return ((x % 10) + 10) % 10; }

void FeatureChars(int t, char *out) {
  out[0] = (t & 1) ? '1' : '0';
  out[1] = t >= 5 ? '1' : '0';
  out[2] = ClassMember(t, 6) ? '1' : '0';
  out[3] = ClassMember(t, 12) ? '1' : '0';
  out[4] = char('0' + t % 3);
  out[5] = t >= 7 ? '2' : (t >= 3 ? '1' : '0');
}

}  // namespace

// --- ids, names, ranges ---

int TLotFunc::GetFuncId(const QString &Name) { return NameIndex().value(Name, NoFuncId); }

bool TLotFunc::GetFuncRange(int Id, int &Min, int &Max, bool RealMin) {
  if (Id < 1) return false;
  Min = 0;
  Max = 7;
  for (const TFuncRange &r : kFuncRanges)
    if (r.Id == Id) {
      Min = r.Min;
      Max = r.Max;
      break;
    }
  if (RealMin) {
    if ((Id >= 21 && Id <= 26) || (Id >= 31 && Id <= 33)) Min = 21;
    if (Id == 27) Min = 3;
  }
  return true;
}

// --- values ---

int TLotFunc::GetBallCount(const TBinChipD &Chip, bool WithBlue) {
  return BallCount(Chip, WithBlue);
}

int TLotFunc::CalcFunc(int Id, const TBinChipD &Chip, const TPosMask &Mask, int Reserved) {
  Q_UNUSED(Reserved);
  const bool blue = Mask[6] != 0;
  // Values that ignore the mask or the order of the entries first.
  switch (Id) {
    case 61:
      return MaxGap(Chip);
    case 62:
      return MinGap(Chip);
    case 64:
      return LotFuncFast::ACValue(Chip, blue);
    case 65:
      return MaxNumber(Chip, blue);
    case 66:
      return MinNumber(Chip, blue);
    case 67:
      return MaxNumber(Chip, blue) - MinNumber(Chip, blue);
    case 201:
    case 202:
    case 203:
    case 204:
    case 205:
    case 206:
    case 207:
      return Chip[Id - 201];
    default:
      break;
  }
  const TMaskFlags m(Mask);
  switch (Id) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
    case 9:
      return MaskedClassCount(Chip, m, kCountCodes[Id - 1]);
    case 20:
      return MaskedTensSum(Chip, m);
    case 21:
      return MaskedSum(Chip, m);
    case 22:
    case 23:
    case 24:
    case 25:
    case 26:
      return MaskedClassSum(Chip, m, kSumCodes[Id - 22]);
    case 27:
      return MaskedTailSum(Chip, m);
    case 29:
      return MaskedTailPosProduct(Chip, m);
    case 30:
      return MaskedSum(Chip, m) % 10;
    case 31:
    case 32:
    case 33:
      return MaskedZoneSum(Chip, m, Id - 30);
    case 34:
    case 35:
    case 36:
    case 37:
    case 38:
    case 39:
    case 40:
      return MaskedRemainderSum(Chip, m, Id - 31);
    case 68:
      return MaskedTailGroups(Chip, m);
    case 91:
      return MaskedMaxTail(Chip, m);
    case 92:
      return MaskedMinTail(Chip, m);
    // No entries: no span (not 0 - 9).
    case 93:
      return m.Empty() ? 0 : MaskedMaxTail(Chip, m) - MaskedMinTail(Chip, m);
    case 94:
    case 95:
    case 96:
    case 97:
    case 98:
      return MaskedClassSum(Chip, m, kSumTailCodes[Id - 94]) % 10;
    case 100:
      return MaskedTailPosProduct(Chip, m) % 10;
    default:
      break;
  }
  // Values over neighbouring entries.
  const TEntries e(Chip, Mask);
  switch (Id) {
    case 28:
      return ListGapSumMasked(e.v, e.n);
    case 41:
      return ListConsecutive(e.v, e.n);
    case 42:
      return ListConsecutiveGroups(e.v, e.n);
    case 43:
    case 44:
    case 45:
      return ListClassConsecutive(e.v, e.n, kRunCodes[Id - 43]);
    case 46:
      return ListMaxRun(e.v, e.n);
    case 47:
    case 48:
    case 49:
      return ListMaxClassRun(e.v, e.n, kRunCodes[Id - 47]);
    case 51:
      return ListChangesMasked(e.v, e.n);
    case 53:
      return ListOddEvenBreaks(e.v, e.n);
    case 54:
      return ListBigSmallBreaks(e.v, e.n);
    case 81:
      return ListDispersion(e.v, e.n);
    case 99:
      return ListGapSumMasked(e.v, e.n) % 10;
    default:
      return 0;
  }
}

int TLotFunc::CalcFuncAllRest(int Id, const TBinChipD &Chip, bool WithBlue) {
  const quint8 *v = Chip.data();
  const int n = BallCount(Chip, WithBlue);
  switch (Id) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
    case 9:
      return ListClassCount(v, n, kCountCodes[Id - 1]);
    case 21:
      return ListSum(v, n);
    case 22:
    case 23:
    case 24:
    case 25:
    case 26:
      return ListClassSum(v, n, kSumCodes[Id - 22]);
    case 27:
      return ListTailSum(v, n);
    case 28:
      return ListGapSum(v, n);
    case 29:
      return TailPosProduct(v, kPositions, n);
    case 30:
      return ListSum(v, n) % 10;
    case 41:
      return ListConsecutive(v, 6);
    case 42:
      return ListConsecutiveGroups(v, 6);
    case 43:
    case 44:
    case 45:
      return ListClassConsecutive(v, n, kRunCodes[Id - 43]);
    case 46:
      return ListMaxRun(v, 6);
    case 47:
    case 48:
    case 49:
      return ListMaxClassRun(v, n, kRunCodes[Id - 47]);
    case 51:
      return ListChanges(v, 7);
    case 53:
      return ListOddEvenBreaks(v, 7);
    case 54:
      return ListBigSmallBreaks(v, 7);
    // 61 - 68 are always answered by the inline fast path.
    case 81:
      return ListDispersion(v, n);
    default:
      return 0;
  }
}

// --- number classes ---

bool TLotFunc::InClass(quint8 No, int ClassCode) {
  return ValidClass(ClassCode) && Member(No, ClassCode);
}
bool TLotFunc::IsBig(quint8 No) { return Member(No, ccBig); }
bool TLotFunc::IsBigOdd(quint8 No) { return Member(No, ccBigOdd); }
bool TLotFunc::IsSmallOdd(quint8 No) { return Member(No, ccSmallOdd); }
bool TLotFunc::IsBigEven(quint8 No) { return Member(No, ccBigEven); }
bool TLotFunc::IsSmallEven(quint8 No) { return Member(No, ccSmallEven); }
bool TLotFunc::IsPrime(quint8 No) { return Member(No, ccPrime); }
bool TLotFunc::IsYinYangTail1(quint8 No) { return Member(No, ccTailYang); }
bool TLotFunc::IsYinYangTail0(quint8 No) { return Member(No, ccTailYin); }
bool TLotFunc::IsDigitLarge(quint8 No) { return Member(No, ccDigitLarge); }
bool TLotFunc::IsDigitMiddle(quint8 No) { return Member(No, ccDigitMiddle); }
bool TLotFunc::IsDigitSmall(quint8 No) { return Member(No, ccDigitSmall); }
bool TLotFunc::IsDigitMod3Zero(quint8 No) { return Member(No, ccDigitMod0); }
bool TLotFunc::IsDigitMod3One(quint8 No) { return Member(No, ccDigitMod1); }
bool TLotFunc::IsDigitMod3Two(quint8 No) { return Member(No, ccDigitMod2); }
bool TLotFunc::IsDigitBig(quint8 No) { return Member(No, ccDigitBig); }

// --- families ---

int TLotFunc::CountClass(const TBinChipD &Chip, const TPosMask &Mask, int ClassCode) {
  return MaskedClassCount(Chip, TMaskFlags(Mask), ClassCode);
}
int TLotFunc::CountClassAll(const TBinChipD &Chip, bool WithBlue, int ClassCode) {
  return ListClassCount(Chip.data(), BallCount(Chip, WithBlue), ClassCode);
}
int TLotFunc::CalcClassSum(const TBinChipD &Chip, const TPosMask &Mask, int ClassCode) {
  return MaskedClassSum(Chip, TMaskFlags(Mask), ClassCode);
}
int TLotFunc::CalcClassSumAll(const TBinChipD &Chip, bool WithBlue, int ClassCode) {
  return ListClassSum(Chip.data(), BallCount(Chip, WithBlue), ClassCode);
}
int TLotFunc::CalcNumberSum(const TBinChipD &Chip, const TPosMask &Mask) {
  return MaskedSum(Chip, TMaskFlags(Mask));
}
int TLotFunc::CalcNumberSumAll(const TBinChipD &Chip, bool WithBlue) {
  return ListSum(Chip.data(), BallCount(Chip, WithBlue));
}
int TLotFunc::CalcZoneSum(const TBinChipD &Chip, const TPosMask &Mask, int Zone) {
  return MaskedZoneSum(Chip, TMaskFlags(Mask), Zone);
}
int TLotFunc::CalcTensSum(const TBinChipD &Chip, const TPosMask &Mask) {
  return MaskedTensSum(Chip, TMaskFlags(Mask));
}
int TLotFunc::CalcTailSum(const TBinChipD &Chip, const TPosMask &Mask) {
  return MaskedTailSum(Chip, TMaskFlags(Mask));
}
int TLotFunc::CalcTailSumAll(const TBinChipD &Chip, bool WithBlue) {
  return ListTailSum(Chip.data(), BallCount(Chip, WithBlue));
}
int TLotFunc::CalcGapSum(const TBinChipD &Chip, const TPosMask &Mask) {
  const TEntries e(Chip, Mask);
  return ListGapSumMasked(e.v, e.n);
}
int TLotFunc::CalcGapSumAll(const TBinChipD &Chip, bool WithBlue) {
  return ListGapSum(Chip.data(), BallCount(Chip, WithBlue));
}
int TLotFunc::CalcTailPosProduct(const TBinChipD &Chip, const TPosMask &Mask) {
  return MaskedTailPosProduct(Chip, TMaskFlags(Mask));
}
int TLotFunc::CalcTailPosProductAll(const TBinChipD &Chip, bool WithBlue) {
  return TailPosProduct(Chip.data(), kPositions, BallCount(Chip, WithBlue));
}
int TLotFunc::CalcSumTail(const TBinChipD &Chip, const TPosMask &Mask) {
  return CalcNumberSum(Chip, Mask) % 10;
}
int TLotFunc::CalcSumTailAll(const TBinChipD &Chip, bool WithBlue) {
  return CalcNumberSumAll(Chip, WithBlue) % 10;
}
int TLotFunc::CalcRemainderSum(const TBinChipD &Chip, const TPosMask &Mask, int Divisor) {
  return MaskedRemainderSum(Chip, TMaskFlags(Mask), Divisor);
}
int TLotFunc::CalcMaxTail(const TBinChipD &Chip, const TPosMask &Mask) {
  return MaskedMaxTail(Chip, TMaskFlags(Mask));
}
int TLotFunc::CalcMinTail(const TBinChipD &Chip, const TPosMask &Mask) {
  return MaskedMinTail(Chip, TMaskFlags(Mask));
}
int TLotFunc::CalcTailSpan(const TBinChipD &Chip, const TPosMask &Mask) {
  return CalcFunc(93, Chip, Mask);
}
int TLotFunc::CountConsecutive(const TBinChipD &Chip, const TPosMask &Mask) {
  const TEntries e(Chip, Mask);
  return ListConsecutive(e.v, e.n);
}
int TLotFunc::CountConsecutiveAll(const TBinChipD &Chip, bool) {
  return ListConsecutive(Chip.data(), 6);
}
int TLotFunc::CountConsecutiveGroups(const TBinChipD &Chip, const TPosMask &Mask) {
  const TEntries e(Chip, Mask);
  return ListConsecutiveGroups(e.v, e.n);
}
int TLotFunc::CountConsecutiveGroupsAll(const TBinChipD &Chip, bool) {
  return ListConsecutiveGroups(Chip.data(), 6);
}
int TLotFunc::CalcMaxRun(const TBinChipD &Chip, const TPosMask &Mask) {
  const TEntries e(Chip, Mask);
  return ListMaxRun(e.v, e.n);
}
int TLotFunc::CalcMaxRunAll(const TBinChipD &Chip, bool) { return ListMaxRun(Chip.data(), 6); }
int TLotFunc::CountClassConsecutive(const TBinChipD &Chip, const TPosMask &Mask, int ClassCode) {
  const TEntries e(Chip, Mask);
  return ListClassConsecutive(e.v, e.n, ClassCode);
}
int TLotFunc::CountClassConsecutiveAll(const TBinChipD &Chip, bool WithBlue, int ClassCode) {
  return ListClassConsecutive(Chip.data(), BallCount(Chip, WithBlue), ClassCode);
}
int TLotFunc::CalcMaxClassRun(const TBinChipD &Chip, const TPosMask &Mask, int ClassCode) {
  const TEntries e(Chip, Mask);
  return ListMaxClassRun(e.v, e.n, ClassCode);
}
int TLotFunc::CalcMaxClassRunAll(const TBinChipD &Chip, bool WithBlue, int ClassCode) {
  return ListMaxClassRun(Chip.data(), BallCount(Chip, WithBlue), ClassCode);
}
int TLotFunc::CountChanges(const TBinChipD &Chip, const TPosMask &Mask) {
  const TEntries e(Chip, Mask);
  return ListChangesMasked(e.v, e.n);
}
int TLotFunc::CountChangesAll(const TBinChipD &Chip, bool) { return ListChanges(Chip.data(), 7); }
int TLotFunc::CountOddEvenBreaks(const TBinChipD &Chip, const TPosMask &Mask) {
  const TEntries e(Chip, Mask);
  return ListOddEvenBreaks(e.v, e.n);
}
int TLotFunc::CountOddEvenBreaksAll(const TBinChipD &Chip, bool) {
  return ListOddEvenBreaks(Chip.data(), 7);
}
int TLotFunc::CountBigSmallBreaks(const TBinChipD &Chip, const TPosMask &Mask) {
  const TEntries e(Chip, Mask);
  return ListBigSmallBreaks(e.v, e.n);
}
int TLotFunc::CountBigSmallBreaksAll(const TBinChipD &Chip, bool) {
  return ListBigSmallBreaks(Chip.data(), 7);
}
int TLotFunc::CalcMaxGap(const TBinChipD &Chip) { return MaxGap(Chip); }
int TLotFunc::CalcMinGap(const TBinChipD &Chip) { return MinGap(Chip); }
int TLotFunc::CalcACValue(const TBinChipD &Chip, bool WithBlue) {
  return BallsAC(Chip.data(), BallCount(Chip, WithBlue));
}
int TLotFunc::CalcMaxNumber(const TBinChipD &Chip, bool WithBlue) {
  return MaxNumber(Chip, WithBlue);
}
int TLotFunc::CalcMinNumber(const TBinChipD &Chip, bool WithBlue) {
  return MinNumber(Chip, WithBlue);
}
int TLotFunc::CalcSpan(const TBinChipD &Chip, bool WithBlue) {
  return MaxNumber(Chip, WithBlue) - MinNumber(Chip, WithBlue);
}
int TLotFunc::CountTailGroups(const TBinChipD &Chip, const TPosMask &Mask) {
  return MaskedTailGroups(Chip, TMaskFlags(Mask));
}
int TLotFunc::CountTailGroupsAll(const TBinChipD &Chip, bool WithBlue) {
  return ListTailGroups(Chip.data(), BallCount(Chip, WithBlue));
}
int TLotFunc::CalcDispersion(const TBinChipD &Chip, const TPosMask &Mask) {
  const TEntries e(Chip, Mask);
  return ListDispersion(e.v, e.n);
}
int TLotFunc::CalcDispersionAll(const TBinChipD &Chip, bool WithBlue) {
  return ListDispersion(Chip.data(), BallCount(Chip, WithBlue));
}

int TLotFunc::CalcSkewness(const TBinChipD &Chip, const TBinChipD &Ref, const TPosMask &Mask) {
  const TEntries a(Chip, Mask);
  const TEntries b(Ref, Mask);
  int best = 0;
  for (int i = 0; i < a.n; ++i) {
    int nearest = 1 << 30;
    for (int j = 0; j < b.n; ++j) nearest = std::min(nearest, std::abs(a.v[i] - b.v[j]));
    best = std::max(best, nearest);
  }
  return best;
}

int TLotFunc::CalcSkewnessAll(const TBinChipD &Chip, const TBinChipD &Ref, bool WithBlue) {
  const int n = BallCount(Chip, WithBlue);
  int best = 0;
  for (int i = 0; i < n; ++i) {
    int nearest = 1 << 30;
    for (int j = 0; j < n; ++j) nearest = std::min(nearest, std::abs(Chip[i] - Ref[j]));
    best = std::max(best, nearest);
  }
  return best;
}

int TLotFunc::CalcConvertDigit(const TBinChipD &Chip, int Kind, int Pair) {
  if (Pair < 1 || Pair > 3) return 0;
  const int a = Chip[2 * Pair - 2];
  const int b = Chip[2 * Pair - 1];
  if (Kind == 221) return std::abs(a - b) % 10;
  if (Kind == 222) return (a + b) % 10;
  return 0;
}

void TLotFunc::GetTailFeature(int Id, const TBinChipD &Chip, const TPosMask &Mask, QString &Text) {
  char t[7];
  GetTailFeature(Id, Chip, Mask, t);
  Text = QString::fromLatin1(t, 6);
}

void TLotFunc::GetTailFeature(int Id, const TBinChipD &Chip, const TPosMask &Mask,
                              char (&Text)[7]) {
  FeatureChars(Mod10(CalcFunc(Id, Chip, Mask)), Text);
  Text[6] = 0;
}
