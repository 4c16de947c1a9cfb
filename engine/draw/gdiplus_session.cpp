/*
 * Counts the users of GDI+ so that the first start initialises it and the last stop shuts it down;
 * surplus stops do nothing.
 */
#include "gdiplus_session.h"

#include <windows.h>
#include <gdiplus.h>

namespace {
ULONG_PTR g_token = 0;
Gdiplus::GdiplusStartupInput g_input;  // version 1, everything else off
int g_users = 0;
}  // namespace

void StartGdiplus() {
  if (g_users++ == 0) Gdiplus::GdiplusStartup(&g_token, &g_input, nullptr);
}

void StopGdiplus() {
  if (g_users == 0) return;
  if (--g_users == 0 && g_token) {
    Gdiplus::GdiplusShutdown(g_token);
    g_token = 0;
  }
}

int GdiplusUsers() { return g_users; }
