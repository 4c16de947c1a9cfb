// Small helpers the benchmarks share: a clock, paths beside the executable,
// a median of rounds and an engine that builds one package.
#pragma once
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "atl.h"
#include "bench_clock.h"
#include "ui_engine.h"

// The folder of the running executable, with its trailing backslash.
inline std::wstring ExeFolder() {
  wchar_t path[MAX_PATH];
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring s(path);
  return s.substr(0, s.find_last_of(L'\\') + 1);
}

inline double Median(std::vector<double> samples) {
  std::sort(samples.begin(), samples.end());
  return samples.empty() ? 0 : samples[samples.size() / 2];
}

// One engine, one build of the package, everything released again; returns
// the seconds BuildTheme took.
inline double BuildOnce(const wchar_t* package, const wchar_t* themeName, HRESULT* result) {
  atl::CComObject<CUIEngine>* engine = nullptr;
  atl::CComObject<CUIEngine>::CreateInstance(&engine);
  engine->AddRef();
  engine->InitUIEngine(nullptr, nullptr);
  atl::CComBSTR path(package), name(themeName);
  const double start = Now();
  *result = engine->BuildTheme(path, name, nullptr);
  const double seconds = Now() - start;
  engine->UnitUIEngine();
  engine->Release();  // the last engine releases the themes
  return seconds;
}
