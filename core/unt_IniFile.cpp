#include "core/unt_IniFile.h"

#include "core/unt_Errors.h"
#include "core/unt_TextFunc.h"

#include <QFileInfo>

TExtIniFile *SysIni = nullptr;

namespace {

QString AsciiUpper(const QString &s) {
  QString r = s;
  for (QChar &c : r)
    if (c >= u'a' && c <= u'z') c = QChar(c.unicode() - 32);
  return r;
}

bool EndsSection(const QString &line) { return line.isEmpty() || line.startsWith(u'['); }

bool HasBreak(const QString &s) { return s.contains(u'\r') || s.contains(u'\n'); }

}  // namespace

TExtIniFile::TExtIniFile(const QString &fileName) : FileName(fileName) {
  if (!QFileInfo::exists(fileName)) return;
  QByteArray bytes;
  if (TTextFunc::ReadFileBytes(fileName, bytes, &m_loadError))
    Lines = TTextFunc::SplitLines(TTextFunc::FromAnsi(bytes));
  else if (m_loadError.isEmpty())
    m_loadError = QStringLiteral("无法读取");
}

int TExtIniFile::FindSection(const QString &section) const {
  const QString header = AsciiUpper(QStringLiteral("[") + section + QStringLiteral("]"));
  for (qsizetype i = 0; i < Lines.size(); ++i)
    if (AsciiUpper(Lines.at(i)) == header) return int(i);
  return -1;
}

QString TExtIniFile::ReadString(const QString &section, const QString &key,
                                const QString &def) const {
  const int h = FindSection(section);
  if (h < 0) return def;
  const QString prefix = key + u'=';
  for (qsizetype i = h + 1; i < Lines.size(); ++i) {
    const QString &line = Lines.at(i);
    if (EndsSection(line)) break;
    if (line.startsWith(prefix)) return line.mid(prefix.size());
  }
  return def;
}

int TExtIniFile::ReadInteger(const QString &section, const QString &key, int def) const {
  const QString s = ReadString(section, key, QString());
  if (s.isEmpty()) return def;
  return TTextFunc::StrToIntDef(s, def);
}

bool TExtIniFile::ReadBool(const QString &section, const QString &key, bool def) const {
  const QString s = TTextFunc::Trim(ReadString(section, key, QStringLiteral("A")));
  if (s == QStringLiteral("1")) return true;
  if (s == QStringLiteral("0")) return false;
  return def;
}

void TExtIniFile::ReadSectionKeys(const QString &section, QStringList &keys) const {
  if (!QFileInfo::exists(FileName)) return;
  const int h = FindSection(section);
  if (h < 0) return;
  for (qsizetype i = h + 1; i < Lines.size(); ++i) {
    const QString &line = Lines.at(i);
    if (EndsSection(line)) break;
    const qsizetype p = line.indexOf(u'=');
    keys.append(p < 0 ? QString() : line.left(p));
  }
}

void TExtIniFile::WriteString(const QString &section, const QString &key, const QString &value) {
  // A break would add lines (keys or sections) of its own; a key with "=" or starting
  // with "[" would not read back as itself.
  if (HasBreak(section) || HasBreak(key) || HasBreak(value) || key.contains(u'=') ||
      key.startsWith(u'['))
    throw EConvertError(
        QStringLiteral("设置项 [%1] %2 含有换行符或等号，不能写入").arg(section, key));
  const QString keyLine = key + u'=' + value;
  const QString prefix = key + u'=';
  QStringList next = Lines;
  const int h = next.isEmpty() ? -1 : FindSection(section);
  if (h < 0) {
    next.append(QStringLiteral("[") + section + QStringLiteral("]"));
    next.append(keyLine);
  } else {
    qsizetype i = h + 1;
    for (; i < next.size(); ++i) {
      const QString &line = next.at(i);
      if (EndsSection(line)) {
        next.insert(i, keyLine);
        break;
      }
      if (line.startsWith(prefix)) {
        next[i] = keyLine;
        break;
      }
    }
    if (i >= next.size()) next.append(keyLine);
  }
  if (AutoSave) {
    const QStringList old = Lines;
    Lines = next;
    try {
      Save();
    } catch (...) {
      Lines = old;
      throw;
    }
  } else {
    Lines = next;
  }
}

void TExtIniFile::WriteInteger(const QString &section, const QString &key, int value) {
  WriteString(section, key, QString::number(value));
}

void TExtIniFile::WriteBool(const QString &section, const QString &key, bool value) {
  WriteString(section, key, value ? QStringLiteral("1 ") : QStringLiteral("0"));
}

void TExtIniFile::EraseSection(const QString &section) {
  QStringList next = Lines;
  const int h = FindSection(section);
  if (h >= 0) {
    qsizetype end = h + 1;
    while (end < next.size() && !next.at(end).startsWith(u'[')) ++end;
    next.erase(next.begin() + h, next.begin() + end);
  }
  const QStringList old = Lines;
  Lines = next;
  if (AutoSave) {
    try {
      Save();
    } catch (...) {
      Lines = old;
      throw;
    }
  }
}

void TExtIniFile::Save() {
  // Saving what was not read would replace the whole file by the few lines written since.
  if (!m_loadError.isEmpty())
    throw EFileError(
        QStringLiteral("设置文件 %1 无法读取（%2），不能写入").arg(FileName, m_loadError));
  TTextFunc::SaveAnsiLines(FileName, Lines);
}
