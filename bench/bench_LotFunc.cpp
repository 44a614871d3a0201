// Number functions of the common-condition filter over every single ticket: the sixteen
// all-balls values per ticket, reds only and with the blue, in ns per ticket.

#include "core/unt_LotFunc.h"
#include "tests/common/AllTickets.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

const TArrBinChipD &AllTickets() {
  static const TArrBinChipD all = [] {
    TArrBinChipD v;
    v.reserve(17721088);
    ForEachRedSet([&](TBinChipD d) {
      for (int blue = 1; blue <= 16; ++blue) {
        d[6] = quint8(blue);
        v.push_back(d);
      }
      return true;
    });
    return v;
  }();
  return all;
}

// The ids of the common-condition filter, in its order; read at run time, as the filter
// reads them from its items.
const std::vector<int> kCommonIds = {1, 4, 21, 27, 66, 65, 43, 44, 67, 61, 64, 41, 3, 68, 42, 62};

// Time per ticket, printed with its unit (for example "35.2ns").
void Report(benchmark::State &state, qint64 tickets) {
  state.SetItemsProcessed(state.iterations() * tickets);
  state.counters["time_per_ticket"] = benchmark::Counter(
      double(tickets), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Arg 0: reds only, 1: with the blue.
void BM_CommonSixteen(benchmark::State &state) {
  const TArrBinChipD &all = AllTickets();
  const bool withBlue = state.range(0) != 0;
  std::vector<int> ids = kCommonIds;
  benchmark::DoNotOptimize(ids.data());
  for (auto _ : state) {
    unsigned sum = 0;
    for (const TBinChipD &d : all)
      for (int id : ids) sum += unsigned(TLotFunc::CalcFuncAll(id, d, withBlue));
    benchmark::DoNotOptimize(sum);
  }
  Report(state, qint64(all.size()));
}
BENCHMARK(BM_CommonSixteen)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The same sixteen ids in the masked form over every position (reds only: "YYYYYYn").
void BM_CommonSixteenMasked(benchmark::State &state) {
  const TArrBinChipD &all = AllTickets();
  const TPosMask mask = state.range(0) != 0 ? TPosMask::All() : TPosMask::Reds();
  std::vector<int> ids = kCommonIds;
  benchmark::DoNotOptimize(ids.data());
  for (auto _ : state) {
    unsigned sum = 0;
    for (const TBinChipD &d : all)
      for (int id : ids) sum += unsigned(TLotFunc::CalcFunc(id, d, mask, 0));
    benchmark::DoNotOptimize(sum);
  }
  Report(state, qint64(all.size()));
}
BENCHMARK(BM_CommonSixteenMasked)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// One id at a time over the whole space, with the blue: where the time goes.
void BM_OneId(benchmark::State &state) {
  const TArrBinChipD &all = AllTickets();
  const int id = int(state.range(0));
  for (auto _ : state) {
    unsigned sum = 0;
    for (const TBinChipD &d : all) sum += unsigned(TLotFunc::CalcFuncAll(id, d, true));
    benchmark::DoNotOptimize(sum);
  }
  Report(state, qint64(all.size()));
}
BENCHMARK(BM_OneId)
    ->Args({1})
    ->Args({4})
    ->Args({21})
    ->Args({27})
    ->Args({66})
    ->Args({65})
    ->Args({43})
    ->Args({44})
    ->Args({67})
    ->Args({61})
    ->Args({64})
    ->Args({41})
    ->Args({3})
    ->Args({68})
    ->Args({42})
    ->Args({62})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
