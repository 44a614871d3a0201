#pragma once
// Shared record types of the lottery core.

#include <QDateTime>
#include <QString>
#include <QtGlobal>

#include <array>
#include <cstring>
#include <vector>

// One draw of the draw history.
struct TLotIssueInfo {
  QString LotIssue;
  QDateTime EndTime;
  QString Result;   // the reds, "01 02 03 04 05 06"
  QString Result2;  // the blue, "01"
  int Sale = 0;
  int Bonus1 = 0;
  int Bonus2 = 0;
  int Bonus3 = 0;
  int Count1 = 0;
  int Count2 = 0;
  int Count3 = 0;
  QString Memo;
};
using TArrIssue = std::vector<TLotIssueInfo>;

// A ticket recommended by a media source.
struct TMediaChip {
  QString MediaName;
  QString ChipText;
};
using TArrMediaChip = std::vector<TMediaChip>;

// Set of the values 0..255: value v is bit v mod 8 of byte v div 8.
struct TByteSet {
  quint8 b[32] = {};

  bool Contains(int v) const { return unsigned(v) < 256u && (b[unsigned(v) >> 3] >> (v & 7)) & 1; }
  // Values outside 0..255 are ignored.
  void Include(int v) {
    if (unsigned(v) < 256u) b[unsigned(v) >> 3] |= quint8(1u << (v & 7));
  }
  void Exclude(int v) {
    if (unsigned(v) < 256u) b[unsigned(v) >> 3] &= quint8(~(1u << (v & 7)));
  }
  void Clear() { *this = TByteSet{}; }
  bool IsEmpty() const {
    for (quint8 x : b)
      if (x) return false;
    return true;
  }
  bool operator==(const TByteSet &o) const { return std::memcmp(b, o.b, 32) == 0; }
};

// Set of the values 0..39 (remainders, tails, digits); a value above 39 is never a member.
struct TCodeSet40 {
  quint8 b[5] = {};

  bool Contains(int v) const { return unsigned(v) < 40u && (b[unsigned(v) >> 3] >> (v & 7)) & 1; }
  void Include(int v) {
    if (unsigned(v) < 40u) b[unsigned(v) >> 3] |= quint8(1u << (v & 7));
  }
  void Exclude(int v) {
    if (unsigned(v) < 40u) b[unsigned(v) >> 3] &= quint8(~(1u << (v & 7)));
  }
  void Clear() { *this = TCodeSet40{}; }
  // The members as one integer, bit v = value v.
  quint64 Bits() const {
    return quint64(b[0]) | quint64(b[1]) << 8 | quint64(b[2]) << 16 | quint64(b[3]) << 24 |
           quint64(b[4]) << 32;
  }
  bool IsEmpty() const { return Bits() == 0; }
  bool operator==(const TCodeSet40 &o) const { return std::memcmp(b, o.b, 5) == 0; }
};

// Values 0..999 in five bands: band k holds 200k..200k+199 at bit v - 200k.
struct TBandedValueSet {
  TByteSet Bands[5];

  void Clear() { *this = TBandedValueSet{}; }
};

// One set per position 1..7 of a number-form ticket.
using TPosSets = std::array<TByteSet, 7>;
using TPosCodeSets = std::array<TCodeSet40, 7>;

// Number grid, indexed [row][column] from 0; a cell holds a number or 0 (empty).
using TByteArrayChip = std::vector<quint8>;
using TArrByteArrChip = std::vector<TByteArrayChip>;

// Balls per row and column of a grid: [0] rows without a ball, [1..6] balls in rows 1..6,
// [7] columns without a ball, [8..13] balls in columns 1..6.
using TRowColCounts = std::array<quint8, 14>;

// One position item of a positional condition.
struct TBitValSet {
  int Position = 0;  // 1..7
  int MinValue = 0;
  int MaxValue = 0;
  TByteSet Values;
};
using TArrBitValSet = std::vector<TBitValSet>;

// A remainder and how often it must occur.
struct TModCount {
  int Remainder = 0;
  int Count = 0;
};
using TArrModCount = std::vector<TModCount>;

// Numbers that carry one grade.
struct TCodeGradeSet {
  quint8 Grade = 0;
  TByteSet Numbers;
};
using TArrCodeGradeSet = std::vector<TCodeGradeSet>;
