// A function plug-in for the host tests: RunApp appends the bet-list path to "<path>.log".

#include "filter/unt_Filter_DllApi.h"

#include <cstdio>

extern "C" {
QEL_PLUGIN_EXPORT int32_t QelPluginApiVersion(void) { return QEL_PLUGIN_API_VERSION; }
QEL_PLUGIN_EXPORT const char *GetFuncName(void) { return "测试工具"; }
QEL_PLUGIN_EXPORT const char *GetVersion(void) { return "2.1"; }
QEL_PLUGIN_EXPORT const char *GetAuthor(void) { return "工具作者"; }
QEL_PLUGIN_EXPORT void RunApp(const char *chipFile, void *) {
  char path[4096];
  std::snprintf(path, sizeof path, "%s.log", chipFile);
  if (FILE *f = std::fopen(path, "a")) {
    std::fprintf(f, "%s\n", chipFile);
    std::fclose(f);
  }
}
}
