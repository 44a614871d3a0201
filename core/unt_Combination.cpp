#include "core/unt_Combination.h"

#include "core/unt_Errors.h"
#include "core/unt_TextFunc.h"

#include <algorithm>
#include <limits>

namespace {
// Results are held in memory; beyond this many the task is not one for this generator.
constexpr qint64 MaxResults = 50'000'000;
}  // namespace

TCombination::TCombination(int n, int k, int bankerCount)
    : m_n(n), m_k(k), m_bankerCount(std::max(0, bankerCount)) {
  if (n < 0 || n > 255 || k < 0 || k > 255)
    throw EQelError(QStringLiteral("组合参数超出范围：%1 选 %2").arg(n).arg(k));
  const qint64 total = CombinationCount(n, k, 0);
  if (total > MaxResults)
    throw EQelError(
        QStringLiteral("组合数太大（%1 选 %2 共 %3 注），无法生成！").arg(n).arg(k).arg(total));
  m_lower.assign(k, 1);
  m_upper.assign(k, quint8(n));
  m_available.assign(n + 1, true);
  m_available[0] = false;
  m_bankers.assign(m_bankerCount, 0);
  m_bankerMin = m_bankerMax = m_bankerCount;
  m_results.reserve(size_t(total) * size_t(k));
  m_current.assign(k, 0);
}

qint64 TCombination::CombinationCount(int n, int k, int fixed) {
  const int nn = n - fixed, kk = k - fixed;
  if (kk < 0 || nn < kk) return 0;
  // Product nn(nn-1).. divided step by step keeps every partial result exact.
  const int m = std::min(kk, nn - kk);
  __int128 r = 1;
  for (int i = 0; i < m; ++i) {
    r = r * (nn - i) / (i + 1);
    if (r > std::numeric_limits<qint64>::max())
      throw EQelError(QStringLiteral("组合数 C(%1,%2) 超出范围").arg(nn).arg(kk));
  }
  return qint64(r);
}

bool TCombination::SetLabels(const QString &text) {
  m_labels = TTextFunc::SplitLines(text);
  return m_labels.size() > m_n;
}

bool TCombination::SetBankers(const QString &text) {
  for (int i = 0; i < m_bankerCount; ++i) {
    const qsizetype idx = m_labels.indexOf(text.mid(3 * i, 2));
    if (idx < 1 || idx > m_n) return false;
    m_bankers[i] = quint8(idx);
  }
  return true;
}

void TCombination::SetBankerRange(int min, int max) {
  m_bankerMin = min;
  m_bankerMax = max;
}

bool TCombination::SetBankerGroups(const QString &text) {
  QString t = text;
  t.replace(u';', u'\n');
  const QStringList lines = TTextFunc::SplitLines(t);
  m_groups.assign(lines.size(), TDanSet());
  bool anyColon = false;
  for (qsizetype g = 0; g < lines.size(); ++g) {
    const QString &line = lines[g];
    const qsizetype colon = line.indexOf(u':');
    if (colon < 0) continue;
    anyColon = true;
    TDanSet &set = m_groups[g];
    const QString codes = line.left(colon);
    set.CodeCount = int((codes.size() + 1) / 3);
    for (int i = 0; i < set.CodeCount; ++i) {
      const qsizetype idx = m_labels.indexOf(codes.mid(3 * i, 2));
      if (idx < 1 || idx > m_n) return false;
      set.Codes.push_back(quint8(idx));
    }
    std::sort(set.Codes.begin(), set.Codes.end());
    const qsizetype dash = line.indexOf(u'-', colon);
    if (dash < 0) return false;
    if (!TTextFunc::TryStrToInt(line.mid(colon + 1, dash - colon - 1), set.MinHits)) return false;
    if (!TTextFunc::TryStrToInt(line.mid(dash + 1, 2), set.MaxHits)) return false;
  }
  return anyColon;
}

void TCombination::SetPositionRange(int p, int lower, int upper) {
  if (p < 0 || p >= m_k) return;
  m_lower[p] = quint8(std::clamp(lower, 0, 255));
  m_upper[p] = quint8(std::clamp(upper, 0, 255));
}

qint64 TCombination::Generate(int mode) {
  m_results.clear();
  m_count = 0;
  if (mode < 0 || mode > 3) mode = 0;
  m_sortedBankers = m_bankers;
  std::sort(m_sortedBankers.begin(), m_sortedBankers.end());
  if (m_k == 0) {
    Store();  // the one empty combination
    return m_count;
  }
  if (mode == 1)
    EnumerateBounded(0);
  else
    Enumerate(0, mode);
  return m_count;
}

void TCombination::Enumerate(int p, int mode) {
  const int from = p == 0 ? 1 : m_current[p - 1] + 1;
  // Enough numbers must be left for the deeper positions.
  const int to = m_n - (m_k - 1 - p);
  for (int v = from; v <= to; ++v) {
    if (!m_available[v]) continue;
    m_current[p] = quint8(v);
    if (p + 1 == m_k) {
      if (Accept(mode)) Store();
    } else {
      m_available[v] = false;
      Enumerate(p + 1, mode);
      m_available[v] = true;
    }
  }
}

void TCombination::EnumerateBounded(int p) {
  int from = m_lower[p];
  if (!m_repeats && p > 0) from = std::max(from, m_current[p - 1] + 1);
  from = std::max(from, 1);
  const int to = std::min<int>(m_upper[p], m_n);
  for (int v = from; v <= to; ++v) {
    if (!m_repeats && !m_available[v]) continue;
    m_current[p] = quint8(v);
    if (p + 1 == m_k) {
      if (m_count >= MaxResults) throw EQelError(QStringLiteral("组合数太大，无法生成！"));
      Store();
    } else {
      if (!m_repeats) m_available[v] = false;
      EnumerateBounded(p + 1);
      if (!m_repeats) m_available[v] = true;
    }
  }
}

bool TCombination::Accept(int mode) const {
  auto hits = [this](const std::vector<quint8> &sorted) {
    // Merge of two ascending lists.
    int c = 0;
    size_t i = 0, j = 0;
    while (i < m_current.size() && j < sorted.size()) {
      if (m_current[i] < sorted[j]) {
        ++i;
      } else if (m_current[i] > sorted[j]) {
        ++j;
      } else {
        ++c;
        ++i;
        ++j;
      }
    }
    return c;
  };
  if (mode == 2) {
    if (m_bankerCount <= 0) return true;
    const int c = hits(m_sortedBankers);
    return c >= m_bankerMin && c <= m_bankerMax;
  }
  if (mode == 3) {
    for (const TDanSet &g : m_groups) {
      const int c = hits(g.Codes);
      if (c < g.MinHits || c > g.MaxHits) return false;
    }
  }
  return true;
}

void TCombination::Store() {
  m_results.insert(m_results.end(), m_current.begin(), m_current.end());
  ++m_count;
}

int TCombination::GetStrings(QStringList &strings) const {
  for (qint64 r = 0; r < m_count; ++r) {
    const quint8 *c = Result(r);
    QString line;
    for (int i = 0; i < m_k; ++i) {
      if (i) line += u' ';
      line += m_labels.value(c[i]);
    }
    strings << TTextFunc::Trim(line) + m_suffix;
  }
  return int(m_count);
}

std::vector<TBinChipF> TCombination::RedTickets() const {
  // Label of every pool number as a red number (0 = no number).
  std::vector<int> value(m_n + 1, 0);
  for (int i = 1; i <= m_n; ++i) {
    const QString label = TTextFunc::Trim(m_labels.value(i));
    if (label.isEmpty()) continue;
    int v = 0;
    if (!TTextFunc::TryStrToInt(label, v) || v < 0 || v > 33)
      throw EConvertError(QStringLiteral("'%1' 不是有效的红球号码").arg(label));
    value[i] = v;
  }
  std::vector<TBinChipF> out(static_cast<size_t>(m_count));
  for (qint64 r = 0; r < m_count; ++r) {
    const quint8 *c = Result(r);
    TBinChipF &t = out[size_t(r)];
    for (int i = 0; i < m_k; ++i) {
      const int v = value[c[i]];
      if (v > 0) t[(v - 1) / 8] |= quint8(1u << ((v - 1) % 8));
    }
  }
  return out;
}

qint64 TCombination::ToTickets(TArrBinChipF &tickets) const {
  std::vector<TBinChipF> reds = RedTickets();
  for (TBinChipF &t : reds) {
    t[5] = m_template[5];
    t[6] = m_template[6];
  }
  tickets.insert(tickets.end(), reds.begin(), reds.end());
  return m_count;
}

qint64 TCombination::ToTicketsMulti(TArrBinChipF &tickets) const {
  const std::vector<TBinChipF> reds = RedTickets();
  if (m_templates.empty()) {
    tickets.insert(tickets.end(), reds.begin(), reds.end());
    return qint64(reds.size());
  }
  tickets.reserve(tickets.size() + reds.size() * m_templates.size());
  for (const TBinChipF &r : reds) {
    for (const TBinChipF &tpl : m_templates) {
      TBinChipF t = r;
      t[5] = tpl[5];
      t[6] = tpl[6];
      tickets.push_back(t);
    }
  }
  return qint64(reds.size() * m_templates.size());
}
