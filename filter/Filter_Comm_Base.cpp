#include "filter/Filter_Comm_Base.h"

#include "core/unt_AChipFunc.h"
#include "core/unt_Errors.h"
#include "core/unt_LtcFunc_Base.h"
#include "core/unt_TextFunc.h"

#include <array>
#include <cstring>

namespace {

quint64 RedKey(const TBinChipD &chip) {
  quint64 k = 0;
  std::memcpy(&k, chip.b, 6);
  return k;
}

}  // namespace

TCommFilterBase::TCommFilterBase() {
  Tolerant = true;
  Name = QStringLiteral("常用过滤");
  Id = -1;
  CountAsOne = false;
}

bool TCommFilterBase::ListHasEntry(const QString &List, const QString &Name) {
  qsizetype start = 0;
  while (start < List.size()) {
    qsizetype bar = List.indexOf(u'|', start);
    if (bar < 0) bar = List.size();
    if (QStringView(List).mid(start, bar - start) == Name) return true;
    start = bar + 1;
  }
  return false;
}

int TCommFilterBase::ItemValue(int, const TBinChipD &) { RaiseAbstract(); }

int TCommFilterBase::ItemIndex(const QString &) { RaiseAbstract(); }

void TCommFilterBase::SetItemPrefix(int, const QString &) { RaiseAbstract(); }

void TCommFilterBase::CountViolations(const QString &, int &Errors, int &SupErrors) {
  SupErrors = 0;
  const quint64 reds = FRedsOnly ? RedKey(CurChipD) : 0;
  if (FRedsOnly && FCacheValid && reds == FCacheReds) {
    Errors = FCacheErrors;
    return;
  }
  Errors = 0;
  const int n = int(Items.size());
  for (int i = 0; i < n; ++i) {
    const TCommFilterItem &it = Items[size_t(i)];
    const int v = ItemValue(i, CurChipD);
    if (v < it.Min || v > it.Max) {
      if (!it.Tolerant) {
        Errors = FilterHardFailure;
        break;
      }
      ++Errors;
    }
  }
  if (FRedsOnly) {
    FCacheValid = true;
    FCacheReds = reds;
    FCacheErrors = Errors;
  }
}

void TCommFilterBase::CountAllViolations(const QString &, int &Errors, int &SupErrors) {
  Errors = 0;
  SupErrors = 0;
  const int n = int(Items.size());
  for (int i = 0; i < n; ++i) {
    const int v = ItemValue(i, CurChipD);
    if (v < Items[size_t(i)].Min || v > Items[size_t(i)].Max) ++Errors;
  }
}

void TCommFilterBase::DebugBet(const QString &BetText, bool ShowAll, TDebugResult &Result) {
  TFilter::DebugBet(BetText, ShowAll, Result);
  const int n = int(Items.size());
  for (int i = 0; i < n; ++i) {
    const int v = ItemValue(i, CurChipD);
    const bool bad = v < Items[size_t(i)].Min || v > Items[size_t(i)].Max;
    if (bad) {
      ++Result.Errors;
      ++Result.Total;
    }
    if (ShowAll || bad)
      Result.Rows.push_back(
          {i < Lines.size() ? Lines.at(i) : QString(), QString::number(v), bad ? 1 : 0});
  }
}

bool TCommFilterBase::EditSettings() { return true; }

bool TCommFilterBase::Validate() { return true; }

bool TCommFilterBase::ParseSettings() {
  CountAsOne = false;
  FCacheValid = false;
  QString text = Condition;
  text.replace(u';', u'\r');
  Lines = TTextFunc::SplitLines(text);
  Items.assign(size_t(Lines.size()), TCommFilterItem());
  for (int i = 0; i < int(Lines.size()); ++i) {
    TCommFilterItem &it = Items[size_t(i)];
    QString line = Lines.at(i);
    const qsizetype bar = line.indexOf(u'|');
    if (bar >= 0) {
      SetItemPrefix(i, line.left(bar + 1));
      line = line.mid(bar + 1);
    }
    const qsizetype colon = line.indexOf(u':');
    const QString name = colon < 0 ? QString() : line.left(colon);
    it.FuncId = ItemIndex(name);
    // A malformed range leaves what was read before it.
    const qsizetype tilde = line.indexOf(u'~');
    if (colon < 0 || tilde < colon) continue;
    if (!TTextFunc::TryStrToInt(line.mid(colon + 1, tilde - colon - 1), it.Min)) {
      it.Min = 0;
      continue;
    }
    if (!TTextFunc::TryStrToInt(line.mid(tilde + 1, 10), it.Max)) {
      it.Max = 0;
      continue;
    }
    it.Tolerant = ListHasEntry(ToleranceList, name);
  }
  FRedsOnly = ValuesReadRedsOnly();
  return true;
}

int TCommFilterBase::BatchAide(QStringList &Lines, const TBatFltSet &ASet) {
  Condition = TTextFunc::JoinLines(Lines);
  if (!ParseSettings()) return 0;
  const TBinChipD saved = CurChipD;
  int changed = 0;
  std::array<int, 316> counts;
  for (int i = 0; i < int(Items.size()) && i < int(Lines.size()); ++i) {
    const qsizetype colon = Lines.at(i).indexOf(u':');
    if (colon < 0) continue;  // nothing to rewrite in a line without a range
    counts.fill(0);
    for (const TBinChipF &chip : ASet.BinCodes) {
      TAChipFunc::BChipFToBChipD(chip, CurChipD);
      const int v = ItemValue(i, CurChipD);
      if (v >= 0 && v < int(counts.size())) ++counts[size_t(v)];
    }
    QString range;
    TLotFuncBase::GetRangeByRate(counts, 0, ASet.OverlayRate, range);
    if (range.isEmpty()) continue;
    Lines[i] = Lines.at(i).left(colon + 1) + range;
    ++changed;
  }
  CurChipD = saved;
  FCacheValid = false;
  return changed;
}
