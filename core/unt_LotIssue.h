#pragma once
// The draw history as the program reaches it: the queries of TLotIssueOne plus the
// derived table FL_KJStat (omissions, omission sums, repeats), omission and frequency
// questions, the golden-section picks, and the scoring of media recommendations.

#include "core/unt_LotIssue_One.h"

#include <array>
#include <vector>

// Omissions of the reds 1..33 and blues 1..16, index = number - 1.
using TMissArrR = std::array<int, 33>;
using TMissArrB = std::array<int, 16>;
// Occurrence counts, index = number - 1 (blues use the first 16).
using TCountArr = std::array<int, 33>;

// One match of the football-pool variant's match list.
struct TTeamVs {
  int ItemID = 0;
  int MatchID = 0;
  int MatchType = 0;
  QString sHostTeam;
  QString sVisitTeam;
  int HostTeam = 0;
  int VisitTeam = 0;
};
using TArrTeamVs = std::vector<TTeamVs>;

class TLotIssue : public TLotIssueOne {
 public:
  // As the base; WithBlue gives Result + " + " + Result2 of the row found.
  static QString GetResultAt(const QString &issue, int offset, bool withBlue = false,
                             int lotteryId = 0);
  // UpdateKJStat(true), then the media hits recomputed.
  static void RebuildStats();
  // UpdateKJStat(false), then the unscored media hits.
  static void UpdateStats();

  // Brings FL_KJStat up to date with the drawn issues of FL_Issue, in one transaction.
  // Rebuild empties it first. Otherwise every row that a full rebuild would write
  // differently (a new, back-filled or corrected draw and all rows after it) is
  // rewritten, and rows of issues no longer drawn are removed, so the table always
  // equals a full rebuild. Raises EDatabaseError (the table is then as before).
  static void UpdateKJStat(bool rebuild);
  // Omissions as of the newest drawn issue with FromIssue <= key <= ToIssue (no upper
  // bound when ToIssue is empty). Raises EDatabaseError.
  static void CalcMiss(TMissArrR &missR, TMissArrB &missB, const QString &fromIssue,
                       const QString &toIssue);
  // Omissions just before Issue: the FL_KJStat row of the previous issue. False, with
  // zeroed arrays, when there is no previous issue or it has no row.
  static bool GetIssueMiss(TMissArrR &missR, TMissArrB &missB, const QString &issue,
                           bool updateFirst);
  // How often each number came in the Count drawn issues before Issue: Kind 1 reds,
  // 2 the blue, 3 both. Raises EDatabaseError.
  static void CountOccurrences(const QString &issue, int count, int kind, TCountArr &counts);
  // The reds n with LowerTenths/10 * avg <= count(n) < UpperTenths/10 * avg over the
  // Count draws before Issue, as a number text: (15, 10000) hot, (5, 15) warm, (0, 5) cold.
  static QString GetCodesByFreq(const QString &issue, int count, int lowerTenths, int upperTenths);
  // The blues of the last Count issues before Issue that have one, newest first (0 for
  // a text that is no blue 1..16).
  static void GetBlueHistory(const QString &issue, int count, std::vector<int> &blues);
  // Golden-section picks over the counts of HistoryCount draws; Windows is a ","-list
  // of odd window widths. Ranks outside 1..BallCount are left out.
  static QString GoldenRedPick(const QString &issue, int historyCount, const QString &windows,
                               int pickCount, int ballCount = 33);
  static QString GoldenBluePick(const QString &issue, int historyCount, const QString &windows,
                                int pickCount, int ballCount = 16);
  // "issue-reds+blue" items of the drawn issues of the range, ascending, ","-joined.
  static QString GetIssueResultItems(const QString &fromIssue, const QString &toIssue);
  // Appends the match list of the issue, ordered by ItemID.
  static void GetTeamVs(const QString &issue, TArrTeamVs &teams);

 private:
  static QString GoldenPick(const QString &issue, int historyCount, const QString &windows,
                            int pickCount, int ballCount, int kind);
};

class TMediaFunc {
 public:
  // Numbers shared by the recommendation and the draw (reds and blue); RedOnly cuts the
  // draw at its first "+". -1 when either text is no readable ticket.
  static int CountHits(const QString &commend, const QString &drawText, bool redOnly);
  // Scores the recommendations whose MatchNum is NULL or negative against the draw of
  // their own issue (issues not drawn yet stay unscored); 0 when there were none, else 1.
  static int UpdateMatchStats();
  // Clears every MatchNum, then UpdateMatchStats.
  static int RecalcMatchStats();
  // The distinct media names in name order, each followed by CR LF.
  static QString GetMediaNames();
  // Average MatchNum (or BaseHit) of the issue's scored recommendations times 10000,
  // rounded half to even; 0 when there are none.
  static qint64 GetAvgHit(const QString &issue, bool useMatchNum);
};
