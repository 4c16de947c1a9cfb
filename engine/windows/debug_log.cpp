/*
 * Opens, appends to and closes the log on each call, so nothing stays buffered between calls.
 */
#include "debug_log.h"

#include <windows.h>
#include <share.h>
#include <stdarg.h>
#include <stdio.h>

void DebugLog(const wchar_t* format, ...) {
  const wchar_t path[] = L"C:\\uidialog.log";
  if (GetFileAttributesW(path) == INVALID_FILE_ATTRIBUTES) return;
  // Others may read the log meanwhile; if the open fails, the message is dropped.
  FILE* f = _wfsopen(path, L"a", _SH_DENYWR);
  if (!f) return;
  va_list args;
  va_start(args, format);
  vfwprintf(f, format, args);
  va_end(args);
  fclose(f);
}
