/*
 * Turns the draws stored in FL_Issue into statistics, number picks and media scores. Result texts
 * are parsed into bit masks, ComputeStatRows walks them from oldest to newest, and UpdateKJStat
 * stores the outcome in FL_KJStat, from which GetIssueMiss reads. CalcMiss and CountOccurrences go
 * to FL_Issue directly, so they do not need that table to be current, and the frequency and
 * golden-section picks build on CountOccurrences. TMediaFunc scores the rows of FL_MediaCommend
 * against the draw of the same issue. Results live in the database, so methods share state only
 * through its tables.
 */
#include "core/unt_LotIssue.h"

#include "core/unt_LtcFunc_Base.h"
#include "core/unt_Progress.h"
#include "core/unt_TextFunc.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

#include <bit>
#include <cmath>
#include <limits>
#include <optional>

namespace {

const QString kCrLf = QStringLiteral("\r\n");
// An issue counts as drawn only with a non-empty Result. The statistics queries share this text so
// that they agree on which draws exist.
const QString kDrawnFilter = QStringLiteral("Result IS NOT NULL AND Result <> ''");

// Values of one FL_KJStat row after LotIssue, in column order.
constexpr int kMissCols = 33 + 16;
// Indexes 0..32 are red omissions, 33..48 blue omissions and 49..52 the two sums and two repeat
// counts, 53 values in all.
constexpr int kStatCols = kMissCols + 4;
using TStatValues = std::array<int, kStatCols>;

// The order must match the indexes ComputeStatRows fills, because loading, inserting and
// GetIssueMiss pair columns with values by position alone.
const QStringList &StatColumns() {
  static const QStringList cols = [] {
    QStringList c;
    for (int n = 1; n <= 33; ++n) c << QStringLiteral("MissR%1").arg(n);
    for (int n = 1; n <= 16; ++n) c << QStringLiteral("MissB%1").arg(n);
    c << QStringLiteral("MissSumR") << QStringLiteral("MissSumRB") << QStringLiteral("InheritNumR")
      << QStringLiteral("InheritNumRB");
    return c;
  }();
  return cols;
}

// The red numbers of a red text as bits (bit n-1 = red n): every run of digits is one
// number; numbers outside 1..33 and anything after a "+" are ignored.
quint64 ParseReds(const QString &text) {
  quint64 bits = 0;
  int value = -1;
  auto flush = [&] {
    // The range test also keeps the shift inside the mask. A number that occurs twice sets the
    // same bit and counts once.
    if (value >= 1 && value <= 33) bits |= quint64(1) << (value - 1);
    value = -1;
  };
  for (const QChar c : text) {
    if (c == u'+') break;
    if (c >= u'0' && c <= u'9') {
      const int d = c.unicode() - u'0';
      // Once above 99 the value stops growing, so a long digit run cannot overflow: "1234" goes 1,
      // 12, 123, stays at 123 and is then rejected.
      value = value < 0 ? d : (value > 99 ? value : value * 10 + d);
    } else {
      flush();
    }
  }
  // The last number has no separator after it, or the loop stopped at the "+", so it is still
  // pending here.
  flush();
  return bits;
}

// The blue of a blue text: its first number when that is 1..16, else 0 (no blue).
int ParseBlue(const QString &text) {
  // -1 means no digit seen yet, which lets leading non-digits be skipped while a real 0 still
  // counts as the first number.
  int value = -1;
  for (const QChar c : text) {
    if (c >= u'0' && c <= u'9') {
      const int d = c.unicode() - u'0';
      value = value < 0 ? d : (value > 99 ? value : value * 10 + d);
    } else if (value >= 0) {
      break;
    }
  }
  return value >= 1 && value <= 16 ? value : 0;
}

struct TDraw {
  QString Issue;
  quint64 Reds = 0;
  int Blue = 0;  // 0: none
};

std::vector<TDraw> LoadDraws(TdmLottery &db) {
  // Ascending order is a precondition of ComputeStatRows, which takes the preceding element as the
  // previous draw.
  QSqlQuery q = db.Select(QStringLiteral("SELECT LotIssue, Result, Result2 FROM FL_Issue WHERE ") +
                          kDrawnFilter + QStringLiteral(" ORDER BY LotIssue"));
  std::vector<TDraw> draws;
  while (q.next())
    draws.push_back({q.value(0).toString(), ParseReds(q.value(1).toString()),
                     ParseBlue(q.value(2).toString())});
  return draws;
}

// The rows a full rebuild writes, one per draw in ascending order.
std::vector<TStatValues> ComputeStatRows(const std::vector<TDraw> &draws) {
  std::vector<TStatValues> rows(draws.size());
  // At the top of each pass these hold, per number, how many draws have gone by since it last
  // came, or since the start of the history if it never has.
  int missR[33] = {};
  int missB[16] = {};
  for (size_t i = 0; i < draws.size(); ++i) {
    const TDraw &x = draws[i];
    TStatValues &row = rows[i];
    // The sums use the omissions from before this draw, so they must be taken ahead of the counter
    // update below. A red absent for 4 draws and drawn now adds 4 here, and its own column then
    // becomes 0.
    int sumR = 0;
    for (int n = 0; n < 33; ++n)
      if (x.Reds >> n & 1) sumR += missR[n];
    const int sumRB = sumR + (x.Blue ? missB[x.Blue - 1] : 0);
    int inheritR = 0;
    int inheritRB = 0;
    // The first draw has no predecessor, so its repeat counts stay 0.
    if (i > 0) {
      const TDraw &p = draws[i - 1];
      inheritR = std::popcount(p.Reds & x.Reds);
      // Blue 0 stands for no blue, so two draws without one must not count as a repeat.
      inheritRB = inheritR + (p.Blue != 0 && p.Blue == x.Blue ? 1 : 0);
    }
    for (int n = 0; n < 33; ++n) missR[n] = (x.Reds >> n & 1) ? 0 : missR[n] + 1;
    // With Blue 0 no n matches, and all 16 blue omissions grow by one.
    for (int n = 0; n < 16; ++n) missB[n] = x.Blue == n + 1 ? 0 : missB[n] + 1;
    for (int n = 0; n < 33; ++n) row[n] = missR[n];
    for (int n = 0; n < 16; ++n) row[33 + n] = missB[n];
    row[kMissCols] = sumR;
    row[kMissCols + 1] = sumRB;
    row[kMissCols + 2] = inheritR;
    row[kMissCols + 3] = inheritRB;
  }
  return rows;
}

QHash<QString, TStatValues> LoadStatRows(TdmLottery &db) {
  QSqlQuery q = db.Select(QStringLiteral("SELECT LotIssue, ") + StatColumns().join(u',') +
                          QStringLiteral(" FROM FL_KJStat"));
  QHash<QString, TStatValues> rows;
  while (q.next()) {
    TStatValues v;
    for (int c = 0; c < kStatCols; ++c) v[c] = q.value(c + 1).toInt();
    rows.insert(q.value(0).toString(), v);
  }
  return rows;
}

// Round half to even of num / den (den > 0).
qint64 RoundDiv(qint64 num, qint64 den) {
  // Integer division truncates toward zero, so a negative remainder is shifted to make q the
  // floor. For -7 / 2, q = -3 and r = -1 become -4 and 1.
  qint64 q = num / den;
  qint64 r = num % den;
  if (r < 0) {
    r += den;
    --q;
  }
  // On an exact half only an odd q moves up: 5 / 2 stays 2, while 7 / 2 goes from 3 to 4.
  if (2 * r > den || (2 * r == den && (q & 1))) ++q;
  return q;
}

QString NumberListText(const std::vector<int> &numbers) {
  QStringList items;
  for (int n : numbers) items << QString::asprintf("%02d", n);
  return items.join(u' ');
}

// Shared numbers of two ticket texts; -1 when either is no readable ticket.
int HitCountText(const QString &a, const QString &b) {
  try {
    // Only EQelError becomes -1; any other exception passes through to the caller.
    return TLtcFuncBase::HitCountText(a, b);
  } catch (const EQelError &) {
    return -1;
  }
}

}  // namespace

QString TLotIssue::GetResultAt(const QString &issue, int offset, bool withBlue, int lotteryId) {
  if (!withBlue) return TLotIssueOne::GetResultAt(issue, offset, false, lotteryId);
  TdmLottery *db = DbOrNull();
  if (!db) return {};
  try {
    // Offset 0 is the issue itself or, if it is not stored, the nearest earlier one. The drawn
    // filter is not applied, so issues without a result take up offsets too.
    QSqlQuery q =
        db->Select(QStringLiteral("SELECT Result, Result2 FROM FL_Issue WHERE "
                                  "LotIssue <= ? ORDER BY LotIssue DESC LIMIT 1 OFFSET ?"),
                   {issue, qMax(offset, 0)});
    if (q.next()) return q.value(0).toString() + QStringLiteral(" + ") + q.value(1).toString();
  } catch (const EDatabaseError &) {
  }
  // A database error ends here as well, so callers cannot tell it from a missing row.
  return {};
}

void TLotIssue::RebuildStats() {
  // If this throws, the media scores are not touched. The two steps do not share a transaction.
  UpdateKJStat(true);
  TMediaFunc::RecalcMatchStats();
}

void TLotIssue::UpdateStats() {
  UpdateKJStat(false);
  TMediaFunc::UpdateMatchStats();
}

void TLotIssue::UpdateKJStat(bool rebuild) {
  TdmLottery &db = Db();
  const std::vector<TDraw> draws = LoadDraws(db);
  // Both modes compute the whole history in memory, since an omission depends on all earlier
  // draws. They differ only in which rows get written.
  const std::vector<TStatValues> rows = ComputeStatRows(draws);

  std::vector<size_t> toWrite;
  QStringList toDelete;
  if (rebuild) {
    toWrite.resize(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) toWrite[i] = i;
  } else {
    // Starts with all stored rows and loses each one that matches a draw, so what remains belongs
    // to issues no longer drawn. With 1, 2, 3 stored and 1, 3, 4 drawn, 4 is written, 2 is
    // deleted, and 1 and 3 are rewritten only if their values differ.
    QHash<QString, TStatValues> existing = LoadStatRows(db);
    for (size_t i = 0; i < rows.size(); ++i) {
      auto it = existing.find(draws[i].Issue);
      if (it == existing.end()) {
        toWrite.push_back(i);
        continue;
      }
      if (it.value() != rows[i]) toWrite.push_back(i);
      existing.erase(it);
    }
    toDelete = existing.keys();
    // An up-to-date table costs no transaction.
    if (toWrite.empty() && toDelete.isEmpty()) return;
  }

  // Stands outside the try, so a transaction that never began is not rolled back.
  if (!db.BeginTrans()) throw EDatabaseError(db.LastError());
  try {
    // Being local to the try block, the query is destroyed before the handler rolls back.
    QSqlQuery q(db.Connection());
    // QSqlQuery reports errors by return value; throwing instead sends each failure through the
    // rollback below.
    auto fail = [&](const QSqlQuery &query) { throw EDatabaseError(query.lastError().text()); };
    if (rebuild && !q.exec(QStringLiteral("DELETE FROM FL_KJStat"))) fail(q);
    for (const QString &issue : std::as_const(toDelete)) {
      if (!q.prepare(QStringLiteral("DELETE FROM FL_KJStat WHERE LotIssue = ?"))) fail(q);
      q.addBindValue(issue);
      if (!q.exec()) fail(q);
    }
    if (!toWrite.empty()) {
      // One placeholder for LotIssue plus one per value column, 54 in all.
      QString marks = QStringLiteral("?");
      for (int c = 0; c < kStatCols; ++c) marks += QStringLiteral(",?");
      // Prepared once and bound anew for each row. REPLACE lets a changed row take the place of
      // the stored one with the same unique key.
      if (!q.prepare(QStringLiteral("INSERT OR REPLACE INTO FL_KJStat (LotIssue,") +
                     StatColumns().join(u',') + QStringLiteral(") VALUES (") + marks +
                     QStringLiteral(")")))
        fail(q);
      for (size_t i : toWrite) {
        q.bindValue(0, draws[i].Issue);
        for (int c = 0; c < kStatCols; ++c) q.bindValue(c + 1, rows[i][c]);
        if (!q.exec()) fail(q);
      }
    }
    // A failed commit throws inside the try and so is rolled back too.
    if (!db.CommitTrans()) throw EDatabaseError(db.LastError());
  } catch (...) {
    db.RollbackTrans();
    throw;
  }
}

// Walks from the newest draw back and counts, for each number, the draws passed before it is first
// met. A red last seen in the third newest draw gets 2; one never met gets the number of draws in
// the range.
void TLotIssue::CalcMiss(TMissArrR &missR, TMissArrB &missB, const QString &fromIssue,
                         const QString &toIssue) {
  missR.fill(0);
  missB.fill(0);
  QString sql = QStringLiteral("SELECT Result, Result2 FROM FL_Issue WHERE ") + kDrawnFilter +
                QStringLiteral(" AND LotIssue >= ?");
  QVariantList params{fromIssue};
  if (!toIssue.isEmpty()) {
    sql += QStringLiteral(" AND LotIssue <= ?");
    params << toIssue;
  }
  sql += QStringLiteral(" ORDER BY LotIssue DESC");
  QSqlQuery q = Db().Select(sql, params);
  constexpr quint64 kAllReds = (quint64(1) << 33) - 1;
  constexpr quint32 kAllBlues = (1u << 16) - 1;
  quint64 foundR = 0;
  quint32 foundB = 0;
  // The masks are tested before the next row is fetched, so reading ends as soon as all 33 reds
  // and 16 blues have been met.
  while ((foundR != kAllReds || foundB != kAllBlues) && q.next()) {
    const quint64 reds = ParseReds(q.value(0).toString());
    const int blue = ParseBlue(q.value(1).toString());
    for (int n = 0; n < 33; ++n) {
      // Once met, a number's omission is final, and older draws must not change it.
      if (foundR >> n & 1) continue;
      if (reds >> n & 1)
        foundR |= quint64(1) << n;
      else
        ++missR[n];
    }
    for (int n = 0; n < 16; ++n) {
      if (foundB >> n & 1) continue;
      if (blue == n + 1)
        foundB |= 1u << n;
      else
        ++missB[n];
    }
  }
}

bool TLotIssue::GetIssueMiss(TMissArrR &missR, TMissArrB &missB, const QString &issue,
                             bool updateFirst) {
  missR.fill(0);
  missB.fill(0);
  // A row holds the omissions after its own draw, so the previous issue's row is the state just
  // before this one.
  const QString prev = GetPrevIssue(issue);
  if (prev.isEmpty()) return false;
  // Without this the row is taken as stored and may predate later corrections to the draws. The
  // update can throw EDatabaseError.
  if (updateFirst) UpdateKJStat(false);
  QSqlQuery q = Db().Select(QStringLiteral("SELECT ") + StatColumns().mid(0, kMissCols).join(u',') +
                                QStringLiteral(" FROM FL_KJStat WHERE LotIssue = ?"),
                            {prev});
  if (!q.next()) return false;
  for (int n = 0; n < 33; ++n) missR[n] = q.value(n).toInt();
  for (int n = 0; n < 16; ++n) missB[n] = q.value(33 + n).toInt();
  return true;
}

void TLotIssue::CountOccurrences(const QString &issue, int count, int kind, TCountArr &counts) {
  counts.fill(0);
  // SQLite reads a negative LIMIT as no limit, so such a count would otherwise take in the whole
  // history.
  if (count <= 0) return;
  QSqlQuery q =
      Db().Select(QStringLiteral("SELECT Result, Result2 FROM FL_Issue WHERE ") + kDrawnFilter +
                      QStringLiteral(" AND LotIssue < ? ORDER BY LotIssue DESC LIMIT ?"),
                  {issue, count});
  // Any kind other than 1, 2 or 3 leaves all counts at zero.
  const bool reds = kind == 1 || kind == 3;
  const bool blues = kind == 2 || kind == 3;
  while (q.next()) {
    if (reds) {
      const quint64 bits = ParseReds(q.value(0).toString());
      for (int n = 0; n < 33; ++n)
        if (bits >> n & 1) ++counts[n];
    }
    if (blues) {
      const int blue = ParseBlue(q.value(1).toString());
      // With kind 3 reds and blues share slots: red 07 and blue 07 in one draw add 2 to counts[6].
      if (blue) ++counts[blue - 1];
    }
  }
}

QString TLotIssue::GetCodesByFreq(const QString &issue, int count, int lowerTenths,
                                  int upperTenths) {
  TCountArr counts;
  CountOccurrences(issue, count, 1, counts);
  qint64 total = 0;
  for (int c : counts) total += c;
  // Averages and limits are kept in ten-thousandths to stay in integers. With 600 reds counted,
  // avg is 181818, and tenths 5 and 15 give the limits 90909 and 272727, so counts 10 to 27 are
  // picked.
  const qint64 avg = RoundDiv(total * 10000, 33);
  const qint64 lo = RoundDiv(qint64(lowerTenths) * avg, 10);
  const qint64 hi = RoundDiv(qint64(upperTenths) * avg, 10);
  std::vector<int> picked;
  for (int n = 0; n < 33; ++n) {
    const qint64 v = qint64(counts[n]) * 10000;
    // The upper limit is exclusive, so adjoining ranges never share a number. With no draws both
    // limits are 0 and nothing is picked.
    if (lo <= v && v < hi) picked.push_back(n + 1);
  }
  return NumberListText(picked);
}

void TLotIssue::GetBlueHistory(const QString &issue, int count, std::vector<int> &blues) {
  blues.clear();
  if (count <= 0) return;
  // Filters on Result2 rather than Result, so the issues taken can differ from those
  // CountOccurrences uses.
  QSqlQuery q = Db().Select(
      QStringLiteral("SELECT Result2 FROM FL_Issue WHERE Result2 IS NOT NULL AND Result2 <> '' "
                     "AND LotIssue < ? ORDER BY LotIssue DESC LIMIT ?"),
      {issue, count});
  // A blue outside 1..16 comes back as 0, so that no caller indexes outside its table.
  while (q.next()) blues.push_back(ParseBlue(q.value(0).toString()));
}

QString TLotIssue::GoldenPick(const QString &issue, int historyCount, const QString &windows,
                              int pickCount, int ballCount, int kind) {
  // The upper bound is the size of the counts array, which is indexed by ballCount below.
  ballCount = qBound(1, ballCount, 33);
  TCountArr counts;
  CountOccurrences(issue, historyCount, kind, counts);
  const int centre = int(std::trunc(ballCount * 0.618));
  // For 33 balls the centre is 20; with pickCount 6 the start is 18, so ranks 18 to 23 are taken.
  const int start = centre - pickCount / 2 + 1;
  std::vector<bool> marked(ballCount, false);
  // The remainder of a negative number is negative in C++, hence the second step: with 33 balls,
  // -1 becomes 32, making 33 and 1 neighbours.
  const auto ring = [ballCount](int i) { return ((i % ballCount) + ballCount) % ballCount; };
  for (const QString &item : windows.split(u',')) {
    const QString w = TTextFunc::Trim(item);
    if (w.isEmpty()) continue;
    // Width 5 gives half 2, two neighbours on each side. An even width 4 gives the same, and 1 or
    // less scores a number by its own count alone.
    const int half = qMax(0, TTextFunc::StrToIntDef(w, 1)) / 2;
    std::vector<qint64> score(ballCount);
    for (int i = 0; i < ballCount; ++i) {
      qint64 s = counts[i];
      for (int d = 1; d <= half; ++d) s += counts[ring(i + d)] + counts[ring(i - d)];
      score[i] = s;
    }
    // Rank by ascending score, the lower number first on equal scores.
    for (int rank = 1; rank <= ballCount; ++rank) {
      int best = 0;
      for (int i = 1; i < ballCount; ++i)
        if (score[i] < score[best]) best = i;
      // Takes the number out of the later ranks, since every number still waiting scores lower.
      score[best] = std::numeric_limits<qint64>::max();
      if (rank >= start && rank < start + pickCount) marked[best] = true;
    }
  }
  std::vector<int> picked;
  for (int i = 0; i < ballCount; ++i)
    if (marked[i]) picked.push_back(i + 1);
  return NumberListText(picked);
}

QString TLotIssue::GoldenRedPick(const QString &issue, int historyCount, const QString &windows,
                                 int pickCount, int ballCount) {
  return GoldenPick(issue, historyCount, windows, pickCount, ballCount, 1);
}

QString TLotIssue::GoldenBluePick(const QString &issue, int historyCount, const QString &windows,
                                  int pickCount, int ballCount) {
  // Blue counts fill only the first 16 slots; a larger ball count would rank the empty slots as
  // numbers too.
  return GoldenPick(issue, historyCount, windows, pickCount, qMin(ballCount, 16), 2);
}

QString TLotIssue::GetIssueResultItems(const QString &fromIssue, const QString &toIssue) {
  // Both bounds always apply; unlike in CalcMiss, an empty toIssue is not an open end.
  QSqlQuery q = Db().Select(
      QStringLiteral("SELECT LotIssue, Result, Result2 FROM FL_Issue WHERE ") + kDrawnFilter +
          QStringLiteral(" AND LotIssue >= ? AND LotIssue <= ? ORDER BY LotIssue"),
      {fromIssue, toIssue});
  QStringList items;
  while (q.next())
    items << TTextFunc::Trim(q.value(0).toString()) + u'-' +
                 TTextFunc::Trim(q.value(1).toString()) + u'+' +
                 TTextFunc::Trim(q.value(2).toString());
  return items.join(u',');
}

void TLotIssue::GetTeamVs(const QString &issue, TArrTeamVs &teams) {
  // The inner join drops entries whose MatchID has no row in FT_MatchInfo.
  QSqlQuery q = Db().Select(
      QStringLiteral("SELECT p.ItemID, p.MatchID, m.MatchType, p.HostTeam, p.VisitTeam, "
                     "m.HostTeam, m.VisitTeam FROM FL_Player p JOIN FT_MatchInfo m "
                     "ON p.MatchID = m.MatchID WHERE p.LotIssue = ? ORDER BY p.ItemID"),
      {issue});
  while (q.next()) {
    TTeamVs t;
    t.ItemID = q.value(0).toInt();
    t.MatchID = q.value(1).toInt();
    t.MatchType = q.value(2).toInt();
    // The team texts come from FL_Player, the integer team values from FT_MatchInfo.
    t.sHostTeam = q.value(3).toString();
    t.sVisitTeam = q.value(4).toString();
    t.HostTeam = q.value(5).toInt();
    t.VisitTeam = q.value(6).toInt();
    teams.push_back(std::move(t));
  }
}

// ---------------------------------------------------------------------------------------

int TMediaFunc::CountHits(const QString &commend, const QString &drawText, bool redOnly) {
  QString draw = drawText;
  if (redOnly) {
    const qsizetype plus = draw.indexOf(u'+');
    // "01 05 + 07" becomes "01 05"; a text without "+" is compared whole.
    if (plus >= 0) draw = TTextFunc::Trim(draw.left(plus));
  }
  return HitCountText(commend, draw);
}

int TMediaFunc::UpdateMatchStats() {
  TdmLottery &db = TLotIssue::Db();
  struct TRow {
    QString Issue, Media, Commend;
  };
  // The rows are read in full first, so the query is finished before the same table is updated.
  std::vector<TRow> rows;
  {
    QSqlQuery q =
        db.Select(QStringLiteral("SELECT LotIssue, MediaName, Commend FROM FL_MediaCommend "
                                 "WHERE MatchNum IS NULL OR MatchNum < 0 ORDER BY LotIssue"));
    while (q.next())
      rows.push_back({q.value(0).toString(), q.value(1).toString(), q.value(2).toString()});
  }
  if (rows.empty()) return 0;
  // The window is worth showing only for more than a few rows.
  std::optional<TProgressScope> progress;
  if (rows.size() > 20)
    progress.emplace(int(rows.size()), QStringLiteral("正在进行历史媒体数据统计，请稍等 ..."));
  // If no transaction can be started the scoring still goes on, and this function then neither
  // commits nor rolls back.
  const bool inTrans = db.BeginTrans();
  QString lastIssue;
  QString draw;
  bool first = true;
  int done = 0;
  try {
    for (const TRow &r : rows) {
      if (progress) TProgress::SetPosition(++done, false);
      // Rows come ordered by issue, so each draw is fetched once per run of equal issues. The flag
      // forces a fetch for the first row even if its issue is empty, like the initial lastIssue.
      if (first || r.Issue != lastIssue) {
        first = false;
        lastIssue = r.Issue;
        // The draw of this very issue: a recommendation for an issue not drawn yet waits.
        draw.clear();
        QSqlQuery q = db.Select(
            QStringLiteral("SELECT Result, Result2 FROM FL_Issue WHERE LotIssue = ?"), {r.Issue});
        if (q.next() && !TTextFunc::Trim(q.value(0).toString()).isEmpty())
          draw = TTextFunc::Trim(q.value(0).toString() + QStringLiteral(" + ") +
                                 q.value(1).toString());
      }
      // An issue with no draw leaves the text empty, so its rows are skipped and picked up again
      // by a later call.
      if (draw.size() <= 6) continue;
      const int match = CountHits(r.Commend, draw, false);
      const int base = CountHits(r.Commend, draw, true);
      // An unreadable text writes nothing, so the row stays among the unscored ones.
      if (match < 0 || base < 0) continue;
      db.ExecSQL(QStringLiteral("UPDATE FL_MediaCommend SET MatchNum = ?, BaseHit = ? "
                                "WHERE LotIssue = ? AND MediaName = ?"),
                 {match, base, r.Issue, r.Media});
    }
  } catch (...) {
    // A transaction left open would hold every later write of the program.
    if (inTrans) db.RollbackTrans();
    throw;
  }
  if (inTrans && !db.CommitTrans()) db.RollbackTrans();
  // Says that rows were waiting, even if every one was skipped.
  return 1;
}

int TMediaFunc::RecalcMatchStats() {
  // A NULL MatchNum is what UpdateMatchStats selects by, so this queues every row. BaseHit keeps
  // its old value until the row is scored again.
  TLotIssue::Db().ExecSQL(QStringLiteral("UPDATE FL_MediaCommend SET MatchNum = NULL"));
  return UpdateMatchStats();
}

QString TMediaFunc::GetMediaNames() {
  QSqlQuery q = TLotIssue::Db().Select(
      QStringLiteral("SELECT DISTINCT MediaName FROM FL_MediaCommend ORDER BY MediaName"));
  QString out;
  while (q.next()) out += q.value(0).toString() + kCrLf;
  return out;
}

qint64 TMediaFunc::GetAvgHit(const QString &issue, bool useMatchNum) {
  TdmLottery *db = TLotIssue::DbOrNull();
  if (!db) return 0;
  // The column comes from these two fixed names only.
  const QString col = useMatchNum ? QStringLiteral("MatchNum") : QStringLiteral("BaseHit");
  try {
    // The >= 0 test drops NULL as well as negative scores, so unscored rows do not pull the
    // average down.
    QSqlQuery q = db->Select(QStringLiteral("SELECT SUM(%1), COUNT(%1) FROM FL_MediaCommend "
                                            "WHERE LotIssue = ? AND %1 >= 0")
                                 .arg(col),
                             {issue});
    if (!q.next()) return 0;
    const qint64 n = q.value(1).toLongLong();
    // Keeps RoundDiv's divisor positive; SUM is NULL when no row qualifies.
    if (n <= 0) return 0;
    // 7 hits over 3 rows give 70000 / 3, returned as 23333.
    return RoundDiv(q.value(0).toLongLong() * 10000, n);
  } catch (const EDatabaseError &) {
    return 0;
  }
}
