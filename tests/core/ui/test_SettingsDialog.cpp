// The settings dialog, driven offscreen.

#include "core/ui/ConfigForm.h"
#include "core/unt_IniFile.h"
#include "core/unt_LotteryVar.h"
#include "core/unt_ShareFunc.h"
#include "core/unt_TextFunc.h"
#include "core/unt_UnDoList.h"
#include "tests/common/TestSupport.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

class SettingsDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_dir.isValid());
    m_oldIni = SysIni;
    m_oldWork = WorkDir;
    WorkDir = m_dir.path() + QStringLiteral("/");
    m_ini = std::make_unique<TExtIniFile>(IniPath());
    SysIni = m_ini.get();
    m_saved = {DefaultChipDir, ShowChipInfo, ShowFltInfo, CheckInternet};
  }
  void TearDown() override {
    SysIni = m_oldIni;
    WorkDir = m_oldWork;
    DefaultChipDir = m_saved.dir;
    ShowChipInfo = m_saved.chip;
    ShowFltInfo = m_saved.flt;
    CheckInternet = m_saved.net;
  }
  QString IniPath() const { return m_dir.path() + QStringLiteral("/qel.ini"); }
  QString Value(const QString &key) const {
    return TExtIniFile(IniPath()).ReadString(QStringLiteral("SYSTEM"), key,
                                             QStringLiteral("<none>"));
  }
  void Seed(const QStringList &lines) {
    TTextFunc::SaveAnsiLines(IniPath(), QStringList{QStringLiteral("[SYSTEM]")} + lines);
    m_ini = std::make_unique<TExtIniFile>(IniPath());
    SysIni = m_ini.get();
  }

  QTemporaryDir m_dir;
  std::unique_ptr<TExtIniFile> m_ini;
  TExtIniFile *m_oldIni = nullptr;
  QString m_oldWork;
  struct {
    QString dir;
    bool chip, flt, net;
  } m_saved;
};

TEST_F(SettingsDialogTest, DefaultsAndCancelWritesNothing) {
  TUnDoList undo;
  TfrmConfig dlg(&undo);
  dlg.FormCreate();
  EXPECT_EQ(dlg.windowTitle(), QStringLiteral("系统设置"));
  EXPECT_EQ(dlg.pageConfig->count(), 3);
  EXPECT_EQ(dlg.pageConfig->tabText(1), QStringLiteral(" 投注设置 "));
  EXPECT_EQ(dlg.pageConfig->currentIndex(), 0);
  for (QCheckBox *c :
       {dlg.chkShowExceed, dlg.chkAutoUpdateInfo, dlg.chk360Scan, dlg.chkShowChipInfo,
        dlg.chkShowFilterInfo, dlg.chkAutoLoadProj, dlg.chkReDo, dlg.chkCheckInternet})
    EXPECT_TRUE(c->isChecked()) << c->objectName().toStdString();
  EXPECT_FALSE(dlg.chkUncombineBeforeFlt->isChecked());
  EXPECT_FALSE(dlg.chkUncombineBeforeFlt->isEnabled());
  EXPECT_EQ(dlg.edtRedoTimes->value(), 5);
  EXPECT_EQ(dlg.edtRedoTimes->minimum(), 1);
  EXPECT_EQ(dlg.edtRedoTimes->maximum(), 100);
  EXPECT_EQ(dlg.edtDefaultFileDir->text(), TShareFunc::AppPath() + QStringLiteral("User/"));
  EXPECT_TRUE(dlg.rdbClearFltBeforeLoad[0]->isChecked());
  EXPECT_TRUE(dlg.rdbIsSaveFlt2Batch[0]->isChecked());
  EXPECT_TRUE(dlg.rdbUseSysProxy->isChecked());
  EXPECT_FALSE(dlg.edtProxyIP->isEnabled());
  EXPECT_TRUE(dlg.edtFBL->text().contains(QStringLiteral(" × ")));
  EXPECT_TRUE(dlg.Lbl_Memory->text().endsWith(QStringLiteral(" MB")));
  EXPECT_TRUE(dlg.Lbl_CPUName->text().contains(QStringLiteral(" × ")));

  dlg.chkShowExceed->setChecked(false);
  dlg.btnCancel->click();
  EXPECT_EQ(dlg.result(), QDialog::Rejected);
  EXPECT_FALSE(QFileInfo::exists(IniPath()));
  EXPECT_FALSE(dlg.Applied());
}

TEST_F(SettingsDialogTest, ApplyWritesEveryKey) {
  TUnDoList undo;
  TfrmConfig dlg(&undo);
  dlg.FormCreate();
  dlg.btnApply->click();
  const struct {
    const char *key;
    const char *value;
  } expected[] = {{"pageConfig", "0"},
                  {"chkShowExceed", "1"},
                  {"autoupdate", "1"},
                  {"Scan360", "1"},
                  {"ShowChipInfo", "1"},
                  {"ShowFltInfo", "1"},
                  {"UncombineBeforeFlt", "0"},
                  {"AutoLoadProj", "1"},
                  {"chkReDo", "1"},
                  {"edtRedoTimes", "5"},
                  {"ClearFlt4Load", "0"},
                  {"SaveFlt2Batch", "0"},
                  {"rdbUseProxy", "0"},
                  {"edtProxyIP", ""},
                  {"edtProxyPort", ""},
                  {"rdbUseSysProxy", "1"},
                  {"rdbNotUseProxy", "0"},
                  {"chkCheckInternet", "1"}};
  for (const auto &e : expected)
    EXPECT_EQ(TTextFunc::Trim(Value(QString::fromUtf8(e.key))), QString::fromUtf8(e.value))
        << e.key;
  EXPECT_EQ(Value(QStringLiteral("DefaultChipDir")),
            TShareFunc::AppPath() + QStringLiteral("User/"));
  EXPECT_TRUE(dlg.Applied());
}

TEST_F(SettingsDialogTest, ApplyTakesEffect) {
  TUnDoList undo;
  {
    TfrmConfig dlg(&undo);
    dlg.FormCreate();
    dlg.chkReDo->setChecked(false);
    EXPECT_FALSE(dlg.edtRedoTimes->isEnabled());
    dlg.chkReDo->setChecked(true);
    dlg.edtRedoTimes->setValue(8);
    dlg.chkReDo->setChecked(false);
    dlg.chkShowChipInfo->setChecked(false);
    dlg.chkShowFilterInfo->setChecked(false);
    dlg.chkCheckInternet->setChecked(false);
    dlg.edtDefaultFileDir->setText(QStringLiteral("/tmp/bets/"));
    dlg.rdbUseProxy->click();
    EXPECT_TRUE(dlg.edtProxyIP->isEnabled());
    dlg.edtProxyIP->setText(QStringLiteral("10.0.0.1"));
    dlg.edtProxyPort->setText(QStringLiteral("8080"));
    dlg.rdbClearFltBeforeLoad[2]->click();
    dlg.rdbIsSaveFlt2Batch[1]->click();
    dlg.pageConfig->setCurrentIndex(2);
    dlg.btnOK->click();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
  }
  EXPECT_FALSE(undo.Enabled);
  EXPECT_FALSE(undo.SaveSnapshot());
  EXPECT_EQ(undo.Capacity, 8);
  EXPECT_EQ(undo.Names.size(), 8);
  EXPECT_FALSE(ShowChipInfo);
  EXPECT_FALSE(ShowFltInfo);
  EXPECT_FALSE(CheckInternet);
  EXPECT_EQ(DefaultChipDir, QStringLiteral("/tmp/bets/"));
  EXPECT_EQ(Value(QStringLiteral("ClearFlt4Load")), QStringLiteral("2"));
  EXPECT_EQ(Value(QStringLiteral("SaveFlt2Batch")), QStringLiteral("1"));

  // Reopens where it was left, with the stored values.
  TfrmConfig again(&undo);
  again.FormCreate();
  EXPECT_EQ(again.pageConfig->currentIndex(), 2);
  EXPECT_TRUE(again.rdbUseProxy->isChecked());
  EXPECT_EQ(again.edtProxyIP->text(), QStringLiteral("10.0.0.1"));
  EXPECT_EQ(again.edtProxyPort->text(), QStringLiteral("8080"));
  EXPECT_FALSE(again.chkReDo->isChecked());
  EXPECT_EQ(again.edtRedoTimes->value(), 8);
  EXPECT_TRUE(again.rdbClearFltBeforeLoad[2]->isChecked());
  EXPECT_TRUE(again.rdbIsSaveFlt2Batch[1]->isChecked());
}

TEST_F(SettingsDialogTest, ThreeWayQuestionsReadTheirValues) {
  Seed({QStringLiteral("ClearFlt4Load=2"), QStringLiteral("SaveFlt2Batch=7"),
        QStringLiteral("rdbNotUseProxy=1"), QStringLiteral("rdbUseSysProxy=0")});
  TfrmConfig dlg(nullptr);
  dlg.FormCreate();
  EXPECT_TRUE(dlg.rdbClearFltBeforeLoad[2]->isChecked());
  EXPECT_TRUE(dlg.rdbIsSaveFlt2Batch[0]->isChecked());
  EXPECT_TRUE(dlg.rdbNotUseProxy->isChecked());
}

// The proxy buttons are read in the order of the dialog: use, system, none; the last
// one read as set wins, and a missing system key reads as set.
TEST_F(SettingsDialogTest, ProxyButtonsReadInTheirOrder) {
  struct Case {
    QStringList lines;
    int expected;  // 0 use, 1 system, 2 none
  } cases[] = {
      {{QStringLiteral("rdbNotUseProxy=1")}, 2},
      {{QStringLiteral("rdbUseProxy=1")}, 1},
      {{QStringLiteral("rdbUseProxy=1"), QStringLiteral("rdbUseSysProxy=0")}, 0},
      {{}, 1},
  };
  for (const Case &c : cases) {
    Seed(c.lines);
    TfrmConfig dlg(nullptr);
    dlg.FormCreate();
    EXPECT_EQ(dlg.rdbUseProxy->isChecked(), c.expected == 0) << c.lines.join(u' ').toStdString();
    EXPECT_EQ(dlg.rdbUseSysProxy->isChecked(), c.expected == 1) << c.lines.join(u' ').toStdString();
    EXPECT_EQ(dlg.rdbNotUseProxy->isChecked(), c.expected == 2) << c.lines.join(u' ').toStdString();
  }
}

}  // namespace
