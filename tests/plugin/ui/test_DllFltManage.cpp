#include "core/unt_IniFile.h"
#include "core/unt_ShareFunc.h"
#include "core/unt_TextFunc.h"
#include "filter/ui/DllFltManageForm.h"
#include "tests/common/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTableWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

QString PluginPath(const char *name) {
  return QDir(QStringLiteral(QEL_TEST_PLUGIN_DIR))
      .filePath(QString::fromLatin1(name) + QStringLiteral(".so"));
}

class DllFltManage : public testing::Test {
 protected:
  void SetUp() override {
    path = TestTempRoot() + QStringLiteral("/manage.ini");
    QFile::remove(path);
    ini = std::make_unique<TExtIniFile>(path);
    ini->WriteString(QStringLiteral("SYSTEM"), QStringLiteral("a"), QStringLiteral("1"));
    TfrmDllFltManage::SetIniFile(ini.get());
  }
  void TearDown() override { TfrmDllFltManage::SetIniFile(nullptr); }
  QByteArray FileBytes() const {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
  }
  QString path;
  std::unique_ptr<TExtIniFile> ini;
};

TEST_F(DllFltManage, RegistersMovesAndRemovesWithExactSettings) {
  TfrmDllFltManage form;
  form.SetKind(0);
  form.LoadList();
  ASSERT_TRUE(form.AddPlugin(PluginPath("tp_new")));
  ASSERT_TRUE(form.AddPlugin(PluginPath("tp_old")));
  EXPECT_EQ(form.Grid()->rowCount(), 2);
  EXPECT_EQ(form.PathBox()->text(), PluginPath("tp_old"));
  form.MoveSelected(-1);
  form.MoveSelected(-1);  // already at the top
  form.SaveList();
  const QString expected =
      QStringLiteral(
          "[SYSTEM]\r\na=1\r\n[过滤插件]\r\n旧接口=1.0&_&测试&_&%1\r\n新接口=1.0&_&测试&_&%2\r\n")
          .arg(PluginPath("tp_old"), PluginPath("tp_new"));
  EXPECT_EQ(FileBytes(), TTextFunc::ToAnsi(expected));

  TfrmDllFltManage again;
  again.SetKind(0);
  again.LoadList();
  ASSERT_EQ(again.Grid()->rowCount(), 2);
  EXPECT_EQ(again.Grid()->item(0, 0)->text(), QStringLiteral("旧接口"));
  again.DeleteSelected();
  again.DeleteSelected();
  again.DeleteSelected();  // nothing left to delete
  again.SaveList();
  // No registration is left.
  EXPECT_EQ(ini->Lines, (QStringList{QStringLiteral("[SYSTEM]"), QStringLiteral("a=1")}));
}

TEST_F(DllFltManage, SameNameTwiceKeepsTheLowerRow) {
  TfrmDllFltManage form;
  form.LoadList();
  ASSERT_TRUE(form.AddPlugin(PluginPath("tp_new")));
  const QString copy = TestTempRoot() + QStringLiteral("/other_new.so");
  QFile::remove(copy);
  ASSERT_TRUE(QFile::copy(PluginPath("tp_new"), copy));
  ASSERT_TRUE(form.AddPlugin(copy));
  form.SaveList();
  EXPECT_EQ(ini->ReadString(QStringLiteral("过滤插件"), QStringLiteral("新接口"), QString()),
            QStringLiteral("1.0&_&测试&_&") + copy);
  EXPECT_EQ(ini->Lines.count(QStringLiteral("新接口=1.0&_&测试&_&") + copy), 1);
}

TEST_F(DllFltManage, RefusesWhatIsNoPluginOrWouldCorruptTheFile) {
  struct Case {
    const char *plugin;
    int kind;
    QString message;
  } cases[] = {
      {"tp_func", 0, QStringLiteral("对不起，您所选择的不是正确的过滤插件文件！")},
      {"tp_new", 1, QStringLiteral("对不起，您所选择的不是正确的过滤插件文件！")},
      {"tp_version", 0, QStringLiteral("过滤插件没有成功装入!\r\n") + PluginPath("tp_version")},
      {"tp_shadow", 0, QStringLiteral("插件名称“常用过滤”与内置过滤条件同名，不能注册！")},
      {"tp_badname", 0, QStringLiteral("插件名称“a=b”含有不允许的字符，不能注册！")},
      {"tp_badver", 0, QStringLiteral("插件“坏版本”的版本号或开发商含有不允许的字符，不能注册！")},
  };
  for (const Case &c : cases) {
    TestMessages().Reset();
    TfrmDllFltManage form;
    form.SetKind(c.kind);
    EXPECT_FALSE(form.AddPlugin(PluginPath(c.plugin))) << c.plugin;
    EXPECT_EQ(form.Grid()->rowCount(), 0);
    EXPECT_EQ(TestMessages().Last(), c.message) << c.plugin;
  }
}

TEST_F(DllFltManage, FunctionPluginsAndPathsInsideTheProgramFolder) {
  const QString inside = TShareFunc::AppPath(QStringLiteral("Com/Func/"));
  QDir().mkpath(inside);
  QFile::remove(inside + QStringLiteral("tool.so"));
  ASSERT_TRUE(QFile::copy(PluginPath("tp_func"), inside + QStringLiteral("tool.so")));
  TfrmDllFltManage form;
  form.SetKind(1);
  ASSERT_TRUE(form.AddPlugin(inside + QStringLiteral("tool.so")));
  form.SaveList();
  EXPECT_EQ(ini->ReadString(QStringLiteral("功能插件"), QStringLiteral("测试工具"), QString()),
            QStringLiteral("2.1&_&工具作者&_&Com/Func/tool.so"));
  TfrmDllFltManage again;
  again.SetKind(1);
  again.LoadList();
  EXPECT_EQ(again.PathBox()->text(), inside + QStringLiteral("tool.so"));
  QFile::remove(inside + QStringLiteral("tool.so"));

  // A sibling folder whose name starts like the program folder is not inside it.
  QString app = TShareFunc::AppPath();
  app.chop(1);
  const QString sibling = app + QStringLiteral("extra/p.so");
  EXPECT_EQ(TfrmDllFltManage::StoredPath(sibling), sibling);
}

}  // namespace
