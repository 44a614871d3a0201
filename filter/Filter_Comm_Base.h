#pragma once
// The common-condition filter: up to sixteen number properties, each with an inclusive
// range, each tolerant on its own.

#include "core/unt_CurLotDef.h"
#include "filter/unt_Filter_Base.h"

#include <vector>

struct TCommFilterItem {
  int FuncId = -1;
  int Min = 0;
  int Max = 0;
  bool Tolerant = false;
  bool IncBlue = false;
};

class TCommFilterBase : public TFilter {
 public:
  // Name "常用过滤", id -1, tolerant, not counted as one, no windows.
  TCommFilterBase();
  ~TCommFilterBase() override = default;

  void CountViolations(const QString &BetText, int &Errors, int &SupErrors) override;
  void DebugBet(const QString &BetText, bool ShowAll, TDebugResult &Result) override;
  bool EditSettings() override;
  bool Validate() override;
  bool ParseSettings() override;
  void CountAllViolations(const QString &BetText, int &Errors, int &SupErrors) override;
  int BatchAide(QStringList &Lines, const TBatFltSet &ASet) override;

  bool ReadsBetText() const override { return false; }

  // The item operations; no implementation here (EAbstractError).
  virtual int ItemValue(int Index, const TBinChipD &Ticket);
  virtual int ItemIndex(const QString &Name);
  virtual void SetItemPrefix(int Index, const QString &Prefix);

  // Whether ToleranceList (entries each ended by "|") holds Name as a whole entry.
  static bool ListHasEntry(const QString &List, const QString &Name);

  QStringList Lines;
  std::vector<TCommFilterItem> Items;
  QString ToleranceList;

 protected:
  // True when no item value reads the blue, so the verdict of one red set serves all of
  // its blues. The base knows nothing of its items' values and says false.
  virtual bool ValuesReadRedsOnly() const { return false; }

 private:
  bool FRedsOnly = false;
  bool FCacheValid = false;
  quint64 FCacheReds = 0;
  int FCacheErrors = 0;
};
