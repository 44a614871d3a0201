// Tickets per second of the ticket-form conversions over the whole single-ticket space.

#include "core/unt_AChipFunc.h"

#include <benchmark/benchmark.h>

namespace {

const TArrBinChipF &AllTickets() {
  static const TArrBinChipF all = [] {
    TArrBinChipF v;
    v.reserve(17721088);
    int r[6];
    for (r[0] = 1; r[0] <= 28; ++r[0])
      for (r[1] = r[0] + 1; r[1] <= 29; ++r[1])
        for (r[2] = r[1] + 1; r[2] <= 30; ++r[2])
          for (r[3] = r[2] + 1; r[3] <= 31; ++r[3])
            for (r[4] = r[3] + 1; r[4] <= 32; ++r[4])
              for (r[5] = r[4] + 1; r[5] <= 33; ++r[5])
                for (int b = 1; b <= 16; ++b) {
                  TBinChipD d{{quint8(r[0]), quint8(r[1]), quint8(r[2]), quint8(r[3]), quint8(r[4]),
                               quint8(r[5]), quint8(b)}};
                  TBinChipF f;
                  TAChipFunc::BChipDToBChipF(d, f);
                  v.push_back(f);
                }
    return v;
  }();
  return all;
}

void BM_BChipFToBChipD(benchmark::State &state) {
  const TArrBinChipF &all = AllTickets();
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
  const TArrBinChipF &all = AllTickets();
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
  const TArrBinChipF &all = AllTickets();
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
