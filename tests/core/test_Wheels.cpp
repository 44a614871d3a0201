// Every wheel file shipped in Matrix/ keeps its guarantee: for each hit-count subset of
// the pool some ticket of the file holds at least the guaranteed count of it.

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Mask = std::uint64_t;

fs::path MatrixDir() {
  // QEL_TEST_DATA_DIR is <source>/tests/core/data.
  return fs::path(QEL_TEST_DATA_DIR).lexically_normal().parent_path().parent_path().parent_path() / "resources" / "Matrix";
}

struct WheelFile {
  std::string rel;  // "S6/C10S6E5.db"
  int d = 0, n = 0, a = 0, c = 0;
};

bool ParseName(const std::string &dir, const std::string &file, WheelFile &w) {
  char tail[8] = {};
  if (std::sscanf(dir.c_str(), "S%d", &w.d) != 1) return false;
  if (std::sscanf(file.c_str(), "C%dS%dE%d%7s", &w.n, &w.a, &w.c, tail) != 4) return false;
  char back[64];
  std::snprintf(back, sizeof back, "S%d/C%dS%dE%d.db", w.d, w.n, w.a, w.c);
  w.rel = dir + "/" + file;
  return w.rel == back;
}

std::vector<WheelFile> ShippedWheels() {
  std::vector<WheelFile> v;
  std::error_code ec;
  for (const auto &e : fs::recursive_directory_iterator(MatrixDir(), ec)) {
    if (!e.is_regular_file()) continue;
    WheelFile w;
    w.rel = e.path().parent_path().filename().string() + "/" + e.path().filename().string();
    // A stray file fails its kind's test by name.
    if (!ParseName(e.path().parent_path().filename().string(), e.path().filename().string(), w)) w.d = 0;
    v.push_back(w);
  }
  std::sort(v.begin(), v.end(), [](const WheelFile &x, const WheelFile &y) { return x.rel < y.rel; });
  return v;
}

std::uint64_t Binom(int n, int k) {
  if (k < 0 || k > n) return 0;
  std::uint64_t r = 1;
  for (int i = 1; i <= k; ++i) r = r * std::uint64_t(n - k + i) / std::uint64_t(i);
  return r;
}

// Colex rank of a subset among the subsets of its size.
std::uint64_t Rank(Mask m) {
  std::uint64_t r = 0;
  for (int i = 1; m; ++i, m &= m - 1) r += Binom(std::countr_zero(m), i);
  return r;
}

Mask NextSameBits(Mask v) {
  const Mask t = v | (v - 1);
  return (t + 1) | (((~t & -~t) - 1) >> (std::countr_zero(v) + 1));
}

// The k-element sub-masks of m (no allocation once out has grown: this runs millions of times).
void SubMasks(Mask m, int k, std::vector<Mask> &out) {
  out.clear();
  int e[64];
  int n = 0;
  for (Mask x = m; x; x &= x - 1) e[n++] = std::countr_zero(x);
  if (k > n) return;
  int idx[64];
  for (int i = 0; i < k; ++i) idx[i] = i;
  for (;;) {
    Mask s = 0;
    for (int i = 0; i < k; ++i) s |= Mask(1) << e[idx[i]];
    out.push_back(s);
    int i = k - 1;
    while (i >= 0 && idx[i] == n - k + i) --i;
    if (i < 0) return;
    ++idx[i];
    for (int j = i + 1; j < k; ++j) idx[j] = idx[j - 1] + 1;
  }
}

std::string SubsetText(Mask m) {
  std::string s;
  for (; m; m &= m - 1) s += std::to_string(std::countr_zero(m) + 1) + " ";
  return s;
}

// First hit-count subset that no ticket covers, or 0 when the guarantee holds.
// byLookup: -1 picks the cheaper way, 1 looks subsets up, 0 scans the tickets.
Mask FirstUncovered(const WheelFile &w, const std::vector<Mask> &tickets, int byLookup = -1) {
  if (w.c == 0) return 0;
  const Mask stop = Mask(1) << w.n;
  const double lookups = double(Binom(w.a, w.c)) * (w.c + 2);
  if (byLookup == 1 || (byLookup < 0 && lookups < double(tickets.size()) / 2)) {
    // Mark every guarantee-sized subset some ticket holds; a subset is covered when one of its own is marked.
    std::vector<bool> held(Binom(w.n, w.c));
    std::vector<Mask> subs;
    for (Mask t : tickets) {
      SubMasks(t, w.c, subs);
      for (Mask s : subs) held[Rank(s)] = true;
    }
    for (Mask A = (Mask(1) << w.a) - 1; A < stop; A = NextSameBits(A)) {
      SubMasks(A, w.c, subs);
      if (std::none_of(subs.begin(), subs.end(), [&](Mask s) { return bool(held[Rank(s)]); })) return A;
    }
    return 0;
  }
  std::size_t last = 0;
  for (Mask A = (Mask(1) << w.a) - 1; A < stop; A = NextSameBits(A)) {
    if (std::popcount(A & tickets[last]) >= w.c) continue;
    std::size_t i = 0;
    while (i < tickets.size() && std::popcount(A & tickets[i]) < w.c) ++i;
    if (i == tickets.size()) return A;
    last = i;
  }
  return 0;
}

// The shipped files of one kind (ticket size, hit count, guarantee) up to 24 reds; each larger
// pool alone, since its check alone takes up to a few seconds.
struct WheelKind {
  std::string name;  // "S6_S6E5"
  std::vector<WheelFile> files;
};

std::vector<WheelKind> ShippedKinds() {
  std::vector<WheelKind> kinds;
  for (const WheelFile &w : ShippedWheels()) {
    const std::string name = "S" + std::to_string(w.d) + "_" + (w.n > 24 ? "C" + std::to_string(w.n) : std::string()) +
                             "S" + std::to_string(w.a) + "E" + std::to_string(w.c);
    auto it = std::find_if(kinds.begin(), kinds.end(), [&](const WheelKind &k) { return k.name == name; });
    if (it == kinds.end()) it = kinds.insert(kinds.end(), WheelKind{name, {}});
    it->files.push_back(w);
  }
  return kinds;
}

void CheckWheel(const WheelFile &w) {
  ASSERT_GT(w.d, 0) << w.rel << ": not a wheel file name";
  ASSERT_TRUE(w.n > w.d && w.n <= 33 && w.a <= w.d && w.c <= w.a) << w.rel;
  std::ifstream f(MatrixDir() / w.rel, std::ios::binary);
  ASSERT_TRUE(f) << w.rel;
  std::ostringstream all;
  all << f.rdbuf();
  const std::string text = all.str();
  ASSERT_TRUE(text.size() >= 2 && text.compare(text.size() - 2, 2, "\r\n") == 0) << w.rel << ": last line unterminated";

  std::vector<Mask> tickets;
  std::istringstream in(text);
  std::string line;
  int lineNo = 0;
  while (std::getline(in, line)) {
    ++lineNo;
    ASSERT_TRUE(!line.empty() && line.back() == '\r') << w.rel << ":" << lineNo << ": lines end in CR LF";
    line.pop_back();
    ASSERT_EQ(line.size(), std::size_t(2 * w.d)) << w.rel << ":" << lineNo;
    Mask t = 0;
    int prev = 0;
    for (int i = 0; i < w.d; ++i) {
      const char h = line[std::size_t(2 * i)], l = line[std::size_t(2 * i + 1)];
      ASSERT_TRUE(h >= '0' && h <= '9' && l >= '0' && l <= '9') << w.rel << ":" << lineNo;
      const int v = (h - '0') * 10 + (l - '0');
      ASSERT_TRUE(v > prev && v <= w.n) << w.rel << ":" << lineNo << ": indexes ascend within 1.." << w.n;
      prev = v;
      t |= Mask(1) << (v - 1);
    }
    tickets.push_back(t);
  }
  ASSERT_FALSE(tickets.empty()) << w.rel;
  std::vector<Mask> sorted = tickets;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << w.rel << ": repeated ticket";

  const Mask miss = FirstUncovered(w, tickets);
  EXPECT_EQ(miss, Mask(0)) << w.rel << ": no ticket holds " << w.c << " of " << SubsetText(miss);
}

void PrintTo(const WheelKind &k, std::ostream *os) { *os << k.name; }

// One case per kind keeps each under a few seconds with sanitizers while CTest spreads them.
class ShippedWheel : public testing::TestWithParam<WheelKind> {};

TEST_P(ShippedWheel, KeepsItsGuarantee) {
  for (const WheelFile &w : GetParam().files) {
    SCOPED_TRACE(w.rel);
    CheckWheel(w);
  }
}

INSTANTIATE_TEST_SUITE_P(Matrix, ShippedWheel, testing::ValuesIn(ShippedKinds()),
                         [](const testing::TestParamInfo<WheelKind> &info) { return info.param.name; });

TEST(WheelCheck, FindsTheSubsetNoTicketCovers) {
  const Mask first6 = 0x3F;  // 01..06
  for (int byLookup = 0; byLookup <= 1; ++byLookup) {
    // Any six of seven numbers share five with 01..06.
    EXPECT_EQ(FirstUncovered(WheelFile{"", 6, 7, 6, 5}, {first6}, byLookup), Mask(0));
    // With eight numbers 03..08 shares only four.
    const Mask miss = FirstUncovered(WheelFile{"", 6, 8, 6, 5}, {first6}, byLookup);
    EXPECT_EQ(std::popcount(miss), 6);
    EXPECT_LT(std::popcount(miss & first6), 5);
    // Both tickets together still leave 01 02 03 06 07 08 (three and three).
    const Mask last6 = 0xFC;
    const Mask miss2 = FirstUncovered(WheelFile{"", 6, 8, 6, 5}, {first6, last6}, byLookup);
    EXPECT_LT(std::popcount(miss2 & first6), 5);
    EXPECT_LT(std::popcount(miss2 & last6), 5);
    EXPECT_NE(miss2, Mask(0));
  }
}

// The wheels the bet methods ask for: six-number tickets for the standard wheel, seven to
// nine for the compound one, and with one or two extra bankers the smaller wheel behind them.
TEST(ShippedWheels, EveryOfferedWheelShipsUpToTwentyReds) {
  const std::vector<std::pair<int, int>> standard = {{6, 5}, {6, 4}, {5, 5}, {5, 4}, {5, 3},
                                                     {4, 4}, {4, 3}, {3, 3}, {3, 2}, {2, 2}};
  std::vector<std::pair<int, int>> compound = {{7, 6}, {7, 5}, {7, 4}};
  compound.insert(compound.end(), standard.begin(), standard.end());
  std::set<std::tuple<int, int, int>> kinds;
  for (int bankers = 0; bankers <= 2; ++bankers) {
    for (auto [a, c] : standard) kinds.insert({6 - bankers, a - bankers, c - bankers});
    for (int d = 7; d <= 9; ++d)
      for (auto [a, c] : compound) kinds.insert({d - bankers, a - bankers, c - bankers});
  }
  std::set<std::string> shipped;
  for (const WheelFile &w : ShippedWheels()) shipped.insert(w.rel);
  std::vector<std::string> missing;
  for (auto [d, a, c] : kinds)
    for (int n = d + 1; n <= 20; ++n) {
      char rel[64];
      std::snprintf(rel, sizeof rel, "S%d/C%dS%dE%d.db", d, n, a, c);
      if (!shipped.count(rel)) missing.push_back(rel);
    }
  EXPECT_TRUE(missing.empty()) << missing.size() << " missing, first " << (missing.empty() ? "" : missing.front());
  EXPECT_TRUE(shipped.count("S6/C10S6E5.db"));
}

}  // namespace
