#include "core/unt_Errors.h"
#include "core/unt_TextFunc.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <climits>

namespace {

QString U(const char *s) { return QString::fromUtf8(s); }

TEST(TextFunc, TrimDropsControlCharactersOnly) {
  EXPECT_EQ(TTextFunc::Trim(U("\x07 \t ab c\r\n")), U("ab c"));
  EXPECT_EQ(TTextFunc::Trim(U("\u3000ab\u3000")), U("\u3000ab\u3000"));
  EXPECT_EQ(TTextFunc::TrimLeft(U("  a ")), U("a "));
  EXPECT_EQ(TTextFunc::TrimRight(U("  a ")), U("  a"));
  EXPECT_EQ(TTextFunc::Trim(U(" \x01 ")), QString());
}

TEST(TextFunc, LinesSplitAtEveryBreakAndJoinWithCrLf) {
  struct {
    const char *text;
    QStringList lines;
  } cases[] = {
      {"a\r\nb\rc\nd", {U("a"), U("b"), U("c"), U("d")}},
      {"a\r\n", {U("a")}},
      {"a\n\nb\r\n\r\n", {U("a"), U(""), U("b"), U("")}},
      {"\r\n", {U("")}},
      {"", {}},
      {"a\n\rb", {U("a"), U(""), U("b")}},
  };
  for (const auto &c : cases) EXPECT_EQ(TTextFunc::SplitLines(U(c.text)), c.lines) << c.text;
  EXPECT_EQ(TTextFunc::JoinLines({U("a"), U(""), U("b")}), U("a\r\n\r\nb\r\n"));
  EXPECT_EQ(TTextFunc::JoinLines({}), QString());
}

TEST(TextFunc, CodePage936WritingAndReading) {
  EXPECT_EQ(TTextFunc::ToAnsi(U("双色球 ab")), QByteArray("\xCB\xAB\xC9\xAB\xC7\xF2 ab"));
  EXPECT_EQ(TTextFunc::FromAnsi(QByteArray("\xCB\xAB\xC9\xAB\xC7\xF2 ab")), U("双色球 ab"));
  // The euro sign of code page 936 is the single byte 0x80.
  EXPECT_EQ(TTextFunc::ToAnsi(U("€5")), QByteArray("\x80"
                                                   "5"));
  EXPECT_EQ(TTextFunc::FromAnsi(QByteArray("\xD6\xD0\x80\xCE\xC4\x80")), U("中€文€"));
  // Characters outside code page 936 are kept (GB18030), not replaced by "?".
  for (const char *text : {"中\U00020000文", "a😀b"}) {
    const QByteArray bytes = TTextFunc::ToAnsi(U(text));
    EXPECT_FALSE(bytes.contains('?')) << text;
    EXPECT_EQ(TTextFunc::FromAnsi(bytes), U(text));
  }
  EXPECT_EQ(TTextFunc::FromAnsi(QByteArray("\xEF\xBB\xBF") + U("中€").toUtf8()), U("中€"));
}

TEST(TextFunc, IntegerTexts) {
  struct {
    const char *text;
    bool ok;
    int value;
  } cases[] = {
      {"12", true, 12},
      {" 7", true, 7},
      {"+3", true, 3},
      {"-2147483648", true, INT_MIN},
      {"2147483647", true, INT_MAX},
      {"2147483648", false, 0},
      {"5 ", false, 0},
      {"", false, 0},
      {"-", false, 0},
      {"1a", false, 0},
      {"\xEF\xBC\x91", false, 0},
  };
  for (const auto &c : cases) {
    int v = -99;
    EXPECT_EQ(TTextFunc::TryStrToInt(U(c.text), v), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(v, c.value) << c.text;
    }
    EXPECT_EQ(TTextFunc::StrToIntDef(U(c.text), -5), c.ok ? c.value : -5) << c.text;
  }
  EXPECT_THROW(TTextFunc::StrToInt(U("x1")), EConvertError);
}

TEST(TextFunc, FilesWholeOrNotAtAll) {
  QTemporaryDir dir;
  const QString path = dir.path() + U("/f.txt");
  EXPECT_TRUE(TTextFunc::LoadAnsiLines(path).isEmpty());
  TTextFunc::SaveAnsiLines(path, {U("第一"), U(""), U("x")});
  QByteArray bytes;
  ASSERT_TRUE(TTextFunc::ReadFileBytes(path, bytes));
  EXPECT_EQ(bytes, QByteArray("\xB5\xDA\xD2\xBB\r\n\r\nx\r\n"));
  EXPECT_EQ(TTextFunc::LoadAnsiLines(path), (QStringList{U("第一"), U(""), U("x")}));

  QString err;
  EXPECT_FALSE(TTextFunc::WriteFileAtomic(dir.path(), "x", &err));
  EXPECT_FALSE(err.isEmpty());
  EXPECT_FALSE(TTextFunc::WriteFileAtomic(dir.path() + U("/none/f.txt"), "x", &err));
  EXPECT_THROW(TTextFunc::SaveAnsiLines(dir.path() + U("/none/f.txt"), {U("a")}), EFileError);
  EXPECT_FALSE(TTextFunc::ReadFileBytes(dir.path() + U("/missing"), bytes, &err));
}

}  // namespace
