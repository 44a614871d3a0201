#pragma once
// k-of-n combinations of a labelled pool, optionally constrained by bankers or banker
// groups, as texts or bitmask tickets.

#include "core/unt_CurLotDef.h"

#include <QString>
#include <QStringList>

#include <vector>

// A banker group: its codes (pool numbers) and the accepted number of hits.
struct TDanSet {
  int CodeCount = 0;
  std::vector<quint8> Codes;
  int MinHits = 0;
  int MaxHits = 0;
};
using TArrDanSet = std::vector<TDanSet>;

class TCombination {
 public:
  // Pool numbers are 1..n; bankerCount bankers are read by SetBankers.
  // Raises EQelError when n or k is outside 0..255 or the combination count is too
  // large to be held in memory.
  TCombination(int n, int k, int bankerCount = 0);

  // C(N - Fixed, K - Fixed) in 64 bits.
  static qint64 CombinationCount(int n, int k, int fixed);

  // Line i of text labels pool number i (line 0 is ignored); true when there are more
  // than n lines.
  bool SetLabels(const QString &text);
  // The two-character codes at 3i (i < banker count), looked up in the labels; false at
  // the first code not found.
  bool SetBankers(const QString &text);
  void SetBankerRange(int min, int max);
  // Groups separated by ";" or line breaks: "01 02 03:1-2;07 08:0-1".
  bool SetBankerGroups(const QString &text);
  void SetTemplate(const TBinChipF &ticket) { m_template = ticket; }
  void SetTemplates(const TArrBinChipF &tickets) { m_templates = tickets; }
  void SetSuffix(const QString &suffix) { m_suffix = suffix; }
  // Bounds of position p (0-based) and the repeats flag of the per-position mode.
  void SetPositionRange(int p, int lower, int upper);
  void SetRepeats(bool repeats) { m_repeats = repeats; }

  // 0 plain, 1 per-position bounds, 2 bankers, 3 banker groups; others as 0.
  // Returns the number of results.
  qint64 Generate(int mode);

  qint64 ResultCount() const { return m_count; }
  // The k pool numbers (ascending) of result i.
  const quint8 *Result(qint64 i) const { return m_results.data() + i * m_k; }
  int N() const { return m_n; }
  int K() const { return m_k; }
  const TArrDanSet &BankerGroups() const { return m_groups; }
  const std::vector<quint8> &Bankers() const { return m_bankers; }

  // One line per result: its labels joined by blanks, trimmed, then the suffix.
  int GetStrings(QStringList &strings) const;
  // One ticket per result with the blue bytes of the template. Raises EConvertError
  // for a label that is not a red number (an empty label sets nothing).
  qint64 ToTickets(TArrBinChipF &tickets) const;
  // One ticket per result and template ticket (one with no blue when there is none).
  qint64 ToTicketsMulti(TArrBinChipF &tickets) const;

 private:
  void Enumerate(int p, int mode);
  void EnumerateBounded(int p);
  bool Accept(int mode) const;
  void Store();
  // Red bits of every result, from the labels.
  std::vector<TBinChipF> RedTickets() const;

  int m_n = 0;
  int m_k = 0;
  std::vector<quint8> m_lower, m_upper;
  std::vector<bool> m_available;
  bool m_repeats = false;
  int m_bankerCount = 0;
  std::vector<quint8> m_bankers;
  std::vector<quint8> m_sortedBankers;
  int m_bankerMin = 0, m_bankerMax = 0;
  TArrDanSet m_groups;
  std::vector<quint8> m_results;
  qint64 m_count = 0;
  std::vector<quint8> m_current;
  QStringList m_labels;
  QString m_suffix;
  TBinChipF m_template;
  TArrBinChipF m_templates;
};
