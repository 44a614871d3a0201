#include "filter/unt_Filter_DllLib.h"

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
