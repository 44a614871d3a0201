#pragma once
// The plug-in manager: registers, orders and removes filter and function plug-ins in
// the settings file.

#include <QDialog>
#include <QString>

class QLineEdit;
class QPushButton;
class QTableWidget;
class TExtIniFile;

struct TDllFltInfo {
  QString Name;
  QString Version;
  QString Author;
  QString Path;
};

class TfrmDllFltManage : public QDialog {
  Q_OBJECT
 public:
  explicit TfrmDllFltManage(QWidget *parent = nullptr);

  // Opens the manager for kind 0 (filter plug-ins) or 1 (function plug-ins); true when
  // the user saved.
  static bool Execute(int kind, QWidget *parent = nullptr);

  // Reads name, version and maker from a library; Info stays empty (and the user is told)
  // when it cannot be loaded.
  static void GetPlugInInfo(const QString &path, const QString &nameExport, TDllFltInfo &info);

  // The registration value "version&_&maker&_&path" split, the path made absolute.
  static TDllFltInfo ParseRegistration(const QString &name, const QString &value);
  // The path as stored: relative when it lies inside the program folder.
  static QString StoredPath(const QString &path);

  void SetKind(int kind);
  void LoadList();
  void SaveList();
  // What btnAdd does once a file is chosen; false (with the message) when it is refused.
  bool AddPlugin(const QString &path);
  void DeleteSelected();
  void MoveSelected(int delta);

  int Kind() const { return m_kind; }
  QString Section() const { return m_section; }
  QTableWidget *Grid() const { return sgrdDllFlt; }
  QLineEdit *PathBox() const { return edtDllFilename; }

  // The settings file the manager edits (SysIni unless a test sets another).
  static void SetIniFile(TExtIniFile *ini);

 private:
  void ShowSelectedPath();
  void AppendRow(const TDllFltInfo &info);
  void ChooseAndAdd();

  int m_kind = 0;
  QString m_nameExport;
  QString m_section;
  QString m_fileTypes;
  QString m_folder;

  QTableWidget *sgrdDllFlt;
  QLineEdit *edtDllFilename;
  QPushButton *btnMoveUp;
  QPushButton *btnMoveDown;
  QPushButton *btnAdd;
  QPushButton *btnDelete;
  QPushButton *btnOK;
  QPushButton *btnClose;
  QPushButton *btnHelp;
};
