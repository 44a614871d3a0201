// Nanoseconds per ticket of the ticket comparisons and the counting routines of the
// condition kinds, over every red set of 6 of 33 (the blue cycles through 1..16).

#include "core/unt_AChipFunc.h"
#include "core/unt_LtcFunc_Base.h"
#include "tests/common/AllTickets.h"

#include <benchmark/benchmark.h>

namespace {

struct Tickets {
  TArrBinChipF f;
  TArrBinChipD d;
};

const Tickets &AllRedSets() {
  static const Tickets all = [] {
    Tickets t;
    t.f.reserve(1107568);
    t.d.reserve(1107568);
    int k = 0;
    ForEachRedSet([&](TBinChipD d) {
      d[6] = quint8(1 + k++ % 16);
      TBinChipF f;
      TAChipFunc::BChipDToBChipF(d, f);
      t.d.push_back(d);
      t.f.push_back(f);
      return true;
    });
    return t;
  }();
  return all;
}

template <typename F>
void RunOverTickets(benchmark::State &state, F &&f) {
  const Tickets &all = AllRedSets();
  for (auto _ : state) {
    int sum = 0;
    for (size_t i = 0; i < all.d.size(); ++i) sum += f(all.f[i], all.d[i]);
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * qint64(all.d.size()));
  state.counters["ns/ticket"] =
      benchmark::Counter(double(state.iterations()) * double(all.d.size()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_Comparisons(benchmark::State &state) {
  TBinChipF ref;
  TAChipFunc::TextToBChipF(QStringLiteral("03 09 17 22 28 33 + 12"), ref);
  RunOverTickets(state, [&](const TBinChipF &f, const TBinChipD &) {
    return TLtcFuncBase::HitCount(f, ref) + TLtcFuncBase::GetPrizeHitCode(f, ref) +
           TLtcFuncBase::CountRedMissesUpTo(f, ref, 3) + TLtcFuncBase::AtMostOneMiss(f, ref) +
           TLtcFuncBase::ChipInside(f, ref);
  });
}
BENCHMARK(BM_Comparisons)->Unit(benchmark::kMillisecond);

// One counting routine per argument, with the condition structures a filter parses once.
void BM_CountingRoutine(benchmark::State &state) {
  TByteSet tails, gaps, diffs;
  TLtcFuncBase::CommaListToSet(QStringLiteral("1,3,5,7"), tails);
  TLtcFuncBase::CommaListToSet(QStringLiteral("0,1,2"), gaps);
  TLtcFuncBase::CommaListToSet(QStringLiteral("1,2,3,10,20"), diffs);
  TCodeSet40 rem;
  rem.Include(0);
  rem.Include(2);
  TPosCodeSets posTails;
  for (int k = 0; k < 7; ++k) posTails[k].Include(k);
  const TArrModCount mods = {{0, 2}, {1, 2}, {2, 2}};
  TArrByteArrChip spiral;
  TLtcFuncBase::BuildSpiralGrid(1, 33, spiral);
  const QString codes = QStringLiteral("R2C2R5");
  const TPosMask all = TPosMask::All(), reds = TPosMask::Reds();
  switch (state.range(0)) {
    case 0:
      state.SetLabel("CountTailHits");
      RunOverTickets(state, [&](const TBinChipF &, const TBinChipD &d) {
        return TLtcFuncBase::CountTailHits(d, false, false, tails);
      });
      break;
    case 1:
      state.SetLabel("CountRemainderHits");
      RunOverTickets(state, [&](const TBinChipF &, const TBinChipD &d) {
        return TLtcFuncBase::CountRemainderHits(d, 3, rem, all, true);
      });
      break;
    case 2:
      state.SetLabel("CountRingGapHits");
      RunOverTickets(state, [&](const TBinChipF &, const TBinChipD &d) {
        return TLtcFuncBase::CountRingGapHits(d, gaps);
      });
      break;
    case 3:
      state.SetLabel("CountPosTailHits");
      RunOverTickets(state, [&](const TBinChipF &, const TBinChipD &d) {
        return TLtcFuncBase::CountPosTailHits(d, posTails);
      });
      break;
    case 4:
      state.SetLabel("CountPairDiffHits");
      RunOverTickets(state, [&](const TBinChipF &, const TBinChipD &d) {
        return TLtcFuncBase::CountPairDiffHits(d, diffs, reds);
      });
      break;
    case 5:
      state.SetLabel("CountModScaleHits");
      RunOverTickets(state, [&](const TBinChipF &, const TBinChipD &d) {
        return TLtcFuncBase::CountModScaleHits(d, 3, mods, true);
      });
      break;
    case 6:
      state.SetLabel("CountDigitPairs");
      RunOverTickets(state, [&](const TBinChipF &, const TBinChipD &d) {
        return TLtcFuncBase::CountDigitPairs(d, 1);
      });
      break;
    default:
      state.SetLabel("CountGridRowColHits");
      RunOverTickets(state, [&](const TBinChipF &, const TBinChipD &d) {
        return TLtcFuncBase::CountGridRowColHits(d, codes, spiral, false);
      });
      break;
  }
}
BENCHMARK(BM_CountingRoutine)->DenseRange(0, 7)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
