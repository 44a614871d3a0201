#pragma once
// Program-wide helpers: message boxes, folders, small file, string and number
// routines and the keyed hex scramble.

#include <QByteArray>
#include <QObject>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <random>
#include <vector>

// Button sets and answers of the message boxes (the platform's ids).
enum : int {
  MB_OK = 0,
  MB_OKCANCEL = 1,
  MB_YESNOCANCEL = 3,
  MB_YESNO = 4,
  IDOK = 1,
  IDCANCEL = 2,
  IDYES = 6,
  IDNO = 7,
};

// How the engine asks the user. The UI registers message boxes captioned "系统提示";
// tests register a scripted one. Owner is the window the box belongs to, or null.
class IMessageSeam {
 public:
  virtual ~IMessageSeam() = default;
  virtual void Info(const QString &text, QObject *owner) = 0;
  virtual int Warning(const QString &text, QObject *owner) = 0;
  virtual int Question(const QString &text, int buttons, QObject *owner) = 0;
};

// How the engine opens documents and web pages (the UI registers the desktop's opener).
class IShellSeam {
 public:
  virtual ~IShellSeam() = default;
  virtual bool OpenUrl(const QString &url) = 0;
};

class TShareFunc {
 public:
  static QString Caption() { return QStringLiteral("系统提示"); }

  // Seams; null restores the default (messages go to the log, questions answer No).
  static void SetMessageSeam(IMessageSeam *seam);
  static IMessageSeam *MessageSeam();
  static void SetShellSeam(IShellSeam *seam);

  static void ShowInfo(const QString &text, QObject *owner = nullptr);
  static int ShowWarning(const QString &text, QObject *owner = nullptr);
  static int AskQuestion(const QString &text, int buttons = MB_YESNO, QObject *owner = nullptr);

  // Folders. CommonAppDataPath is the user's data folder (XDG); AppPath is the program
  // folder with a trailing "/" followed by RelativeName, resolved without regard to case.
  static QString CommonAppDataPath();
  // The path of a platform folder; empty when the platform cannot give it.
  static void GetSpecialFolder(QStandardPaths::StandardLocation folderId, QString &path);
  static QString AppPath(const QString &relativeName = QString());
  // Resolves a stored relative path ("data\WinList.mod") under base: "\" becomes "/"
  // and each component is matched without regard to case; an absolute path stays.
  static QString ResolvePath(const QString &base, const QString &relativeName);

  static QString LoadFileToStr(const QString &fileName);
  // Replaces the file atomically; raises EFileError when it cannot be written.
  static bool SaveStrToFile(const QString &fileName, const QString &text);
  // Deletes the files of folder matching a Windows-style mask ("~*.*" also matches
  // names without a dot); folders are skipped. Raises EFileError for a missing folder.
  static void DeleteFilesIn(const QString &folder, const QString &mask);
  // The same in the current folder.
  static void DeleteFiles(const QString &mask);

  static void ShowHelpTopic(const QString &chmFile, int topic);
  static void OpenUrl(const QString &url);
  static bool IsOnline(const QString &warningText, bool check);

  // C(N - Fixed, K - Fixed), exact; 1 when Fixed >= K, 0 when fewer than K - Fixed
  // numbers are left. Raises EQelError when the result does not fit 64 bits.
  static qint64 Combinations(int n, int k, int fixed = 0);
  static int BitCount(quint32 value);
  static int MaxOfArray(const std::vector<int> &values, int def);
  static int MinOfArray(const std::vector<int> &values, int def);
  static void SwapInt(int &a, int &b);
  static void SwapStr(QString &a, QString &b);
  static int CharPos(QChar ch, const QString &s);
  static int CharCount(QChar ch, const QString &s);
  static QString ReplaceChar(const QString &s, QChar oldChar, QChar newChar);
  static QString StrBefore(const QString &s, const QString &sep);
  static QString StrAfter(const QString &s, const QString &sep);
  static QString StrBetween(const QString &s, const QString &startSep, const QString &endSep);
  // Letters and digits stay, a blank becomes "+", every other byte of the code page 936
  // form becomes "%XX".
  static QString UrlEncode(const QString &s);
  // Key filter of number edits: returns the key to pass on, or a null QChar to drop it.
  static QChar NumKeyPress(const QString &editText, QChar key);
  // Fisher-Yates over the program's generator.
  static void ShuffleStrings(QStringList &list);

  // Keyed hex scramble of short texts (code page 936 bytes).
  static QString EncodeStr(const QString &text, const QString &key);
  // Reverse of EncodeStr. Data that is not hex comes back unchanged; ok (when given)
  // tells whether the data decoded: hex pairs only, an even length, at least one pair.
  static QString DecodeStr(const QString &data, const QString &key, bool *ok = nullptr);

  // The program's one random generator; seeded from the clock, fixed by tests.
  static std::mt19937_64 &Random();
  static void SeedRandom(quint64 seed);
};
