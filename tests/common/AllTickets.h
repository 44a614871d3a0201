#pragma once
// The whole single-ticket space for exhaustive tests and benchmarks: every six-of-33 red
// set in lexicographic order, and every single ticket (each red set with blues 1..16).

#include "core/unt_AChipFunc.h"

// Calls visit(reds) for each red set (blue 0) until it returns false; false when stopped.
template <class Visit>
bool ForEachRedSet(Visit &&visit) {
  TBinChipD d;
  for (int a = 1; a <= 28; ++a)
    for (int b = a + 1; b <= 29; ++b)
      for (int c = b + 1; c <= 30; ++c)
        for (int e = c + 1; e <= 31; ++e)
          for (int f = e + 1; f <= 32; ++f)
            for (int g = f + 1; g <= 33; ++g) {
              d = TBinChipD{{quint8(a), quint8(b), quint8(c), quint8(e), quint8(f), quint8(g), 0}};
              if (!visit(d)) return false;
            }
  return true;
}

// All 17,721,088 single tickets in bitmask form, the sixteen blues of a red set together.
inline const TArrBinChipF &AllSingleTickets() {
  static const TArrBinChipF all = [] {
    TArrBinChipF v;
    v.reserve(17721088);
    ForEachRedSet([&](TBinChipD d) {
      for (int blue = 1; blue <= 16; ++blue) {
        d[6] = quint8(blue);
        TBinChipF f;
        TAChipFunc::BChipDToBChipF(d, f);
        v.push_back(f);
      }
      return true;
    });
    return v;
  }();
  return all;
}
