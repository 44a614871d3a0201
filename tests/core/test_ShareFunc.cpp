#include "core/unt_Errors.h"
#include "core/unt_ShareFunc.h"
#include "core/unt_TextFunc.h"
#include "tests/common/TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QString U(const char *s) { return QString::fromUtf8(s); }

void Touch(const QString &path, const QByteArray &bytes = "x") {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << qPrintable(path);
  f.write(bytes);
}

TEST(ShareFunc, CombinationsExactAndOverflowFails) {
  struct {
    int n, k, fixed;
    qint64 value;
  } cases[] = {
      {33, 6, 0, 1107568},
      {33, 6, 2, 31465},
      {10, 3, 3, 1},
      {10, 3, 7, 1},
      {16, 1, 0, 16},
      {49, 6, 0, 13983816},
      {49, 24, 0, 63205303218876LL},
      {49, 25, 0, 63205303218876LL},
      {33, 0, 0, 1},
      {5, 7, 0, 0},
      {66, 33, 0, 7219428434016265740LL},  // the largest central value of 64 bits
  };
  for (const auto &c : cases)
    EXPECT_EQ(TShareFunc::Combinations(c.n, c.k, c.fixed), c.value)
        << c.n << " " << c.k << " " << c.fixed;
  for (int n = 0; n <= 49; ++n)
    for (int k = 1; k <= n; ++k)
      ASSERT_EQ(TShareFunc::Combinations(n, k),
                TShareFunc::Combinations(n - 1, k - 1) + TShareFunc::Combinations(n - 1, k))
          << n << " " << k;
  EXPECT_THROW(TShareFunc::Combinations(67, 33), EQelError);
  EXPECT_THROW(TShareFunc::Combinations(100, 50, 0), EQelError);
  try {
    TShareFunc::Combinations(100, 50, 0);
  } catch (const EQelError &e) {
    EXPECT_TRUE(e.Message().contains(U("C(100,50)"))) << qPrintable(e.Message());
  }
}

TEST(ShareFunc, StringHelpers) {
  EXPECT_EQ(TShareFunc::StrBefore(U("abc"), U("|")), U("abc"));
  EXPECT_EQ(TShareFunc::StrBefore(U("a|b|c"), U("|")), U("a"));
  EXPECT_EQ(TShareFunc::StrAfter(U("a|b|c"), U("|")), U("b|c"));
  EXPECT_EQ(TShareFunc::StrAfter(U("abc"), U("|")), U("abc"));
  EXPECT_EQ(TShareFunc::StrAfter(U("a&_&b"), U("&_&")), U("b"));
  EXPECT_EQ(TShareFunc::StrBefore(U("abc"), QString()), U("abc"));
  EXPECT_EQ(TShareFunc::StrAfter(U("abc"), QString()), U("abc"));
  EXPECT_EQ(TShareFunc::StrBetween(U("x[ab]y]"), U("["), U("]")), U("ab"));
  EXPECT_EQ(TShareFunc::StrBetween(U("a]b[c]"), U("["), U("]")), QString());
  EXPECT_EQ(TShareFunc::StrBetween(U("a[bc"), U("["), U("]")), QString());
  EXPECT_EQ(TShareFunc::CharPos(u'b', U("abcb")), 2);
  EXPECT_EQ(TShareFunc::CharPos(u'z', U("abc")), 0);
  EXPECT_EQ(TShareFunc::CharCount(u'b', U("abcb")), 2);
  EXPECT_EQ(TShareFunc::ReplaceChar(U("a;b;c"), u';', u'\r'), U("a\rb\rc"));
  EXPECT_EQ(TShareFunc::MaxOfArray({3, 9, -2}, 0), 9);
  EXPECT_EQ(TShareFunc::MinOfArray({3, 9, -2}, 0), -2);
  EXPECT_EQ(TShareFunc::MaxOfArray({}, 77), 77);
  EXPECT_EQ(TShareFunc::BitCount(0xFFFFFFFFu), 32);
  int a = 1, b = 2;
  TShareFunc::SwapInt(a, b);
  EXPECT_EQ(a * 10 + b, 21);
  QString s = U("x"), t = U("y");
  TShareFunc::SwapStr(s, t);
  EXPECT_EQ(s + t, U("yx"));
}

TEST(ShareFunc, UrlEncode) {
  struct {
    const char *in;
    const char *out;
  } cases[] = {
      {"a b-c", "a+b%2Dc"},
      {"AZaz09", "AZaz09"},
      {"中", "%D6%D0"},  // each byte of the code page 936 form
      {"x=1&y=~", "x%3D1%26y%3D%7E"},
      {"", ""},
  };
  for (const auto &c : cases) EXPECT_EQ(TShareFunc::UrlEncode(U(c.in)), U(c.out)) << c.in;
}

TEST(ShareFunc, NumKeyPressAndShuffle) {
  EXPECT_EQ(TShareFunc::NumKeyPress(U("12"), u'3'), QChar(u'3'));
  EXPECT_EQ(TShareFunc::NumKeyPress(U("12"), QChar(8)), QChar(8));
  EXPECT_EQ(TShareFunc::NumKeyPress(U("12"), u'.'), QChar(u'.'));
  EXPECT_TRUE(TShareFunc::NumKeyPress(U("1.2"), u'.').isNull());
  EXPECT_TRUE(TShareFunc::NumKeyPress(U("12"), u'a').isNull());
  EXPECT_TRUE(TShareFunc::NumKeyPress(U("12"), u'-').isNull());

  QStringList list;
  for (int i = 0; i < 50; ++i) list << QString::number(i);
  QStringList shuffled = list;
  TShareFunc::ShuffleStrings(shuffled);
  EXPECT_NE(shuffled, list);
  shuffled.sort();
  QStringList sorted = list;
  sorted.sort();
  EXPECT_EQ(shuffled, sorted);
}

struct ScrambleCase {
  const char *text;
  const char *key;
};

class Scramble : public testing::TestWithParam<ScrambleCase> {};

TEST_P(Scramble, RoundTrip) {
  const QString text = U(GetParam().text);
  const QString key = U(GetParam().key);
  const int bytes = int(TTextFunc::ToAnsi(text).size());
  const QString data = TShareFunc::EncodeStr(text, key);
  EXPECT_EQ(data.size(), 2 * bytes + 2);
  for (const QChar c : data) EXPECT_TRUE((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F'));
  bool ok = false;
  EXPECT_EQ(TShareFunc::DecodeStr(data, key, &ok), text);
  EXPECT_TRUE(ok);
  // The random start makes every output different, each decoding the same.
  QString again = TShareFunc::EncodeStr(text, key);
  for (int i = 0; i < 5 && again == data; ++i) again = TShareFunc::EncodeStr(text, key);
  EXPECT_NE(again, data);
  EXPECT_EQ(TShareFunc::DecodeStr(again, key), text);
  if (!text.isEmpty()) {
    EXPECT_NE(TShareFunc::DecodeStr(data, U("other")), text);
  }
}

INSTANTIATE_TEST_SUITE_P(Texts, Scramble,
                         testing::Values(ScrambleCase{"user;secret", "k3y"},
                                         ScrambleCase{"张三;密码123", "key"},
                                         ScrambleCase{"a", "longer key than the text"},
                                         ScrambleCase{"~!@# $%^&*()_+{}|", "Z"},
                                         ScrambleCase{"", "key"}));

TEST(ShareFunc, DecodeReportsUndecodableData) {
  const QString good = TShareFunc::EncodeStr(U("abc"), U("key"));
  struct {
    QString data;
    QString result;
    bool ok;
  } cases[] = {
      {QString(), QString(), false},
      {U("7F"), QString(), true},
      {U("7FZZ00"), U("7FZZ00"), false},
      {U("7F 1"), U("7F 1"), false},
      {U("7F+1"), U("7F+1"), false},
      {U("G0"), U("G0"), false},
      {U("5"), U("5"), false},
      {good + U("7"), U("abc"), false},  // a last single digit is ignored but reported
  };
  for (const auto &c : cases) {
    bool ok = !c.ok;
    EXPECT_EQ(TShareFunc::DecodeStr(c.data, U("key"), &ok), c.result) << qPrintable(c.data);
    EXPECT_EQ(ok, c.ok) << qPrintable(c.data);
  }
  // Lower-case hex decodes like upper case.
  EXPECT_EQ(TShareFunc::DecodeStr(good.toLower(), U("key")), U("abc"));
}

TEST(ShareFunc, ProgramFolderAndCaseBlindPaths) {
  QString app = TShareFunc::AppPath();
  EXPECT_TRUE(app.endsWith(u'/'));
  EXPECT_EQ(app, QCoreApplication::applicationDirPath() + u'/');
  EXPECT_FALSE(TShareFunc::CommonAppDataPath().isEmpty());
  EXPECT_TRUE(TShareFunc::CommonAppDataPath().startsWith(TestTempRoot()));
  QString special;
  TShareFunc::GetSpecialFolder(QStandardPaths::GenericDataLocation, special);
  EXPECT_EQ(special, TShareFunc::CommonAppDataPath());

  QTemporaryDir tmp;
  const QString base = tmp.path();
  ASSERT_TRUE(QDir(base).mkpath(U("Data/Sub")));
  Touch(base + U("/Data/WinList.mod"));
  struct {
    const char *rel;
    const char *resolved;
  } cases[] = {
      {"data\\winlist.MOD", "/Data/WinList.mod"},
      {"DATA/sub/", "/Data/Sub/"},
      {"data\\missing\\File.txt", "/Data/missing/File.txt"},
      {"Soft\\StatMod.htm", "/Soft/StatMod.htm"},
  };
  for (const auto &c : cases)
    EXPECT_EQ(TShareFunc::ResolvePath(base, U(c.rel)), base + U(c.resolved)) << c.rel;
  EXPECT_EQ(TShareFunc::ResolvePath(base, U("/etc/hosts")), U("/etc/hosts"));
  EXPECT_EQ(TShareFunc::ResolvePath(base + u'/', U("data\\WINLIST.mod")),
            base + U("/Data/WinList.mod"));
}

TEST(ShareFunc, FilesSaveLoadAndDelete) {
  QTemporaryDir tmp;
  const QString dir = tmp.path();
  const QString file = dir + U("/t.txt");
  EXPECT_EQ(TShareFunc::LoadFileToStr(file), QString());
  EXPECT_TRUE(TShareFunc::SaveStrToFile(file, U("中文\r\nab")));
  QByteArray bytes;
  ASSERT_TRUE(TTextFunc::ReadFileBytes(file, bytes));
  EXPECT_EQ(bytes, QByteArray("\xD6\xD0\xCE\xC4\r\nab"));
  EXPECT_EQ(TShareFunc::LoadFileToStr(file), U("中文\r\nab"));
  EXPECT_THROW(TShareFunc::SaveStrToFile(dir, U("x")), EFileError);

  for (const char *name : {"~CurTZ.tmp", "~noext", "~FltTZ.TMP", "keep.txt", "a~b.tmp"})
    Touch(dir + u'/' + U(name));
  QFile::setPermissions(dir + U("/~CurTZ.tmp"), QFileDevice::ReadOwner);
  ASSERT_TRUE(QDir(dir).mkdir(U("~sub")));
  TShareFunc::DeleteFilesIn(dir, U("~*.*"));
  QStringList left = QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
  left.sort();
  EXPECT_EQ(left, (QStringList{U("a~b.tmp"), U("keep.txt"), U("t.txt"), U("~sub")}));
  EXPECT_THROW(TShareFunc::DeleteFilesIn(dir + U("/nowhere"), U("*.*")), EFileError);

  const QString cwd = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(dir));
  TShareFunc::DeleteFiles(U("*.txt"));
  QDir::setCurrent(cwd);
  EXPECT_FALSE(QFile::exists(dir + U("/keep.txt")));
  EXPECT_TRUE(QFile::exists(dir + U("/a~b.tmp")));
}

class RecordingShell : public IShellSeam {
 public:
  bool OpenUrl(const QString &url) override {
    urls << url;
    return result;
  }
  QStringList urls;
  bool result = true;
};

TEST(ShareFunc, MessagesGoThroughTheSeam) {
  ScriptedMessages &m = TestMessages();
  TShareFunc::ShowInfo(U("完成"));
  EXPECT_EQ(TShareFunc::ShowWarning(U("注意")), IDOK);
  m.Answer(IDYES);
  EXPECT_EQ(TShareFunc::AskQuestion(U("保存吗？")), IDYES);
  EXPECT_EQ(TShareFunc::AskQuestion(U("再问")), IDNO);
  EXPECT_EQ(TShareFunc::AskQuestion(U("三键"), MB_YESNOCANCEL), IDCANCEL);
  ASSERT_EQ(m.entries.size(), 5u);
  EXPECT_EQ(m.entries[0].kind, U("info"));
  EXPECT_EQ(m.entries[1].kind, U("warning"));
  EXPECT_EQ(m.entries[2].kind, U("question"));
  EXPECT_EQ(m.Texts(), (QStringList{U("完成"), U("注意"), U("保存吗？"), U("再问"), U("三键")}));
  EXPECT_EQ(TShareFunc::Caption(), U("系统提示"));

  // No test is asked when checking is off; the warning only when one is given.
  m.Reset();
  EXPECT_TRUE(TShareFunc::IsOnline(U("未联网"), false));
  EXPECT_TRUE(m.entries.empty());

  RecordingShell shell;
  TShareFunc::SetShellSeam(&shell);
  TShareFunc::OpenUrl(U("http://example.com/a"));
  EXPECT_EQ(shell.urls, QStringList{U("http://example.com/a")});
  EXPECT_TRUE(m.entries.empty());
  shell.result = false;
  TShareFunc::OpenUrl(U("http://example.com/b"));
  EXPECT_EQ(m.entries.size(), 1u);

  m.Reset();
  TShareFunc::ShowHelpTopic(U("/nonexistent/qel.chm"), 5);
  ASSERT_EQ(m.entries.size(), 1u);
  EXPECT_TRUE(m.Last().contains(U("qel.chm")));
  TShareFunc::SetShellSeam(nullptr);
}

}  // namespace
