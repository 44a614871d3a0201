#pragma once
// INI-style settings files held in memory as lines and written back on every change.

#include <QString>
#include <QStringList>

class TExtIniFile {
 public:
  explicit TExtIniFile(const QString &fileName);

  QString ReadString(const QString &section, const QString &key, const QString &def) const;
  int ReadInteger(const QString &section, const QString &key, int def) const;
  bool ReadBool(const QString &section, const QString &key, bool def) const;
  // Appends the keys of the section (not cleared first); only when the file exists.
  void ReadSectionKeys(const QString &section, QStringList &keys) const;

  // Each write saves the whole file atomically. A section, key or value holding a line
  // break (or a key holding "=" or starting with "[") is refused with EConvertError; a failed save
  // raises EFileError and leaves the file on disk as it was.
  void WriteString(const QString &section, const QString &key, const QString &value);
  void WriteInteger(const QString &section, const QString &key, int value);
  void WriteBool(const QString &section, const QString &key, bool value);
  void EraseSection(const QString &section);

  // Writes the lines to FileName (what every change does while AutoSave is set). A file
  // that exists but could not be read is never overwritten: EFileError.
  void Save();

  QString FileName;
  QStringList Lines;
  bool AutoSave = true;

 private:
  int FindSection(const QString &section) const;

  QString m_loadError;  // why an existing file could not be read; empty when it was
};

// The program's settings object over "qel.ini" in the work folder (set at start-up).
extern TExtIniFile *SysIni;
