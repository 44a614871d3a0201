#pragma once
// Ticket forms of the current lottery and the ticket under test.

#include <QtGlobal>

#include <array>
#include <cstring>
#include <vector>

// Bitmask ticket: bytes 0-4 the red set (red n = bit (n-1)%8 of byte (n-1)/8),
// bytes 5-6 the blue set. Also the record layout of the ticket file.
struct TBinChipF {
  quint8 b[7] = {0, 0, 0, 0, 0, 0, 0};

  quint8 &operator[](int i) { return b[i]; }
  quint8 operator[](int i) const { return b[i]; }
  quint8 *data() { return b; }
  const quint8 *data() const { return b; }
  static constexpr int size() { return 7; }
  bool operator==(const TBinChipF &o) const { return std::memcmp(b, o.b, 7) == 0; }
  bool operator!=(const TBinChipF &o) const { return !(*this == o); }
  // The 33 red bits as one integer (bit n-1 = red n).
  quint64 RedBits() const {
    return quint64(b[0]) | quint64(b[1]) << 8 | quint64(b[2]) << 16 | quint64(b[3]) << 24 |
           quint64(b[4] & 1) << 32;
  }
  // The 16 blue bits as one integer (bit n-1 = blue n).
  quint32 BlueBits() const { return quint32(b[5]) | quint32(b[6]) << 8; }
};
static_assert(sizeof(TBinChipF) == 7);

// Number-form ticket: six reds ascending in bytes 0-5, the blue in byte 6; 0 = no number.
// Positions are counted 1..7 (7 = the blue).
struct TBinChipD {
  quint8 b[7] = {0, 0, 0, 0, 0, 0, 0};

  quint8 &operator[](int i) { return b[i]; }
  quint8 operator[](int i) const { return b[i]; }
  quint8 *data() { return b; }
  const quint8 *data() const { return b; }
  static constexpr int size() { return 7; }
  bool operator==(const TBinChipD &o) const { return std::memcmp(b, o.b, 7) == 0; }
  bool operator!=(const TBinChipD &o) const { return !(*this == o); }
};
static_assert(sizeof(TBinChipD) == 7);

using TArrBinChipF = std::vector<TBinChipF>;
using TArrBinChipD = std::vector<TBinChipD>;

// Position mask: one byte per position 1..7, non-zero = the position takes part.
// Written in condition texts as seven characters "Y" (take part) or other ("n").
struct TPosMask {
  quint8 b[7] = {0, 0, 0, 0, 0, 0, 0};

  quint8 &operator[](int i) { return b[i]; }
  quint8 operator[](int i) const { return b[i]; }
  static constexpr int size() { return 7; }
  bool operator==(const TPosMask &o) const { return std::memcmp(b, o.b, 7) == 0; }
  static TPosMask All() { return TPosMask{{1, 1, 1, 1, 1, 1, 1}}; }
  static TPosMask Reds() { return TPosMask{{1, 1, 1, 1, 1, 1, 0}}; }
};

// The ticket under test during a filtering or statistics pass; CurChipD is always
// the number form of CurChipF. Main thread only.
extern TBinChipF CurChipF;
extern TBinChipD CurChipD;
