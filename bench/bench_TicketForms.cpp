// Tickets per second of the ticket-form conversions over the whole single-ticket space.

#include "core/unt_AChipFunc.h"
#include "tests/common/AllTickets.h"

#include <benchmark/benchmark.h>

namespace {


void BM_BChipFToBChipD(benchmark::State &state) {
  const TArrBinChipF &all = AllSingleTickets();
  TBinChipD d;
  for (auto _ : state) {
    unsigned sum = 0;
    for (const TBinChipF &f : all) {
      TAChipFunc::BChipFToBChipD(f, d);
      sum += d[0] + d[6];
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * qint64(all.size()));
}
BENCHMARK(BM_BChipFToBChipD)->Unit(benchmark::kMillisecond);

void BM_BChipFToText(benchmark::State &state) {
  const TArrBinChipF &all = AllSingleTickets();
  QString text;
  for (auto _ : state) {
    qsizetype len = 0;
    for (const TBinChipF &f : all) {
      TAChipFunc::BChipFToText(f, text);
      len += text.size();
    }
    benchmark::DoNotOptimize(len);
  }
  state.SetItemsProcessed(state.iterations() * qint64(all.size()));
}
BENCHMARK(BM_BChipFToText)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_TextToBChipF(benchmark::State &state) {
  // Every single-ticket text is 22 characters; they lie side by side in one buffer, so
  // the figure is the parser's and not the heap's.
  const TArrBinChipF &all = AllSingleTickets();
  constexpr qsizetype kWidth = 22;
  QString buffer;
  buffer.reserve(qsizetype(all.size()) * kWidth);
  QString text;
  for (const TBinChipF &f : all) {
    TAChipFunc::BChipFToText(f, text);
    if (text.size() != kWidth) state.SkipWithError("unexpected text width");
    buffer += text;
  }
  const QChar *base = buffer.constData();
  TBinChipF f;
  for (auto _ : state) {
    unsigned sum = 0;
    for (size_t i = 0; i < all.size(); ++i) {
      const QString t = QString::fromRawData(base + i * kWidth, kWidth);
      TAChipFunc::TextToBChipF(t, f);
      sum += f[0] + f[6];
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * qint64(all.size()));
}
BENCHMARK(BM_TextToBChipF)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
