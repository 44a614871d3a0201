#include "filter/unt_Filter_DllLib.h"

#include "core/unt_ShareFunc.h"

TPluginLibrary::~TPluginLibrary() { Unload(); }

bool TPluginLibrary::Load(const QString &path) {
  Unload();
  m_error.clear();
  m_lib.setFileName(path);
  if (!m_lib.load()) {
    m_error = m_lib.errorString();
    return false;
  }
  const auto version = Proc<QelPluginApiVersionProc>("QelPluginApiVersion");
  if (!version || version() != QEL_PLUGIN_API_VERSION) {
    m_error = QStringLiteral("plug-in interface version mismatch");
    m_lib.unload();
    return false;
  }
  return true;
}

void TPluginLibrary::Unload() {
  if (m_lib.isLoaded()) m_lib.unload();
}

QFunctionPointer TPluginLibrary::Resolve(const char *name) const {
  return m_lib.isLoaded() ? m_lib.resolve(name) : nullptr;
}

QString TPluginLibrary::CopyText(const char *text) {
  return text ? QString::fromUtf8(text) : QString();
}

bool TPluginLibrary::RunFunctionPlugin(const QString &libraryPath, const QString &chipFile,
                                       void *appWindow) {
  TPluginLibrary lib;
  if (!lib.Load(libraryPath)) {
    TShareFunc::ShowInfo(QStringLiteral("过滤插件没有成功装入!\r\n") + libraryPath);
    return false;
  }
  const auto run = lib.Proc<QelRunAppProc>("RunApp");
  if (!run) {
    TShareFunc::ShowInfo(QStringLiteral("定位应用入口函数失败!\r\n") + libraryPath);
    return false;
  }
  run(chipFile.toUtf8().constData(), appWindow);
  return true;
}
