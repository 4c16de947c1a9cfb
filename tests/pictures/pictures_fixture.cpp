/*
 * Builds and shows the theme for each test and gives the tests two views of it. PaintInto sends
 * paint messages to chosen controls and draws them on a memory surface, while ColoursSeen reads
 * the real window as messages are pumped. Animations are watched over time, by colours and by the
 * number of threads. All of this needs the session that SetUp creates.
 */
#include "pictures_fixture.h"

#include <tlhelp32.h>

#include "ui_message.h"
#include "ui_script.h"

void PicturesTest::SetUp() {
  ComTest::SetUp();
  session_.reset(new testing_support::ThemeSession());
  ASSERT_EQ(session_->Build(L"pictures"), S_OK);
  ASSERT_EQ(session_->Engine()->Active(SW_SHOW), S_OK);
  session_->Pump();
}

void PicturesTest::TearDown() {
  // The session holds COM objects, so it has to go before the base class ends its COM set-up.
  session_.reset();
  ComTest::TearDown();
}

HRESULT PicturesTest::Run(const wchar_t* code) {
  atl::CComQIPtr<IUIScriptOwner> owner(session_->Window(L"MainDlg"));
  atl::CComPtr<IUIScriptEngine> engine;
  if (!owner || FAILED(owner->GetScriptEngine(&engine)) || !engine) return E_FAIL;
  atl::CComBSTR text(code);
  atl::CComVariant result;
  return engine->Execute(text, &result);
}

void PicturesTest::PaintInto(testing_support::DibSurface& dib, std::initializer_list<const wchar_t*> ids) {
  for (const wchar_t* id : ids) {
    atl::CComQIPtr<IUIMessage> msg(ControlOf(id));
    ASSERT_TRUE(msg) << id;
    RECT r = {0, 0, dib.width(), dib.height()};
    msg->OnPaint(dib.dc(), &r);
  }
}

std::set<COLORREF> PicturesTest::ColoursSeen(int x, int y, DWORD ms) {
  std::set<COLORREF> seen;
  DWORD start = GetTickCount();
  // At least one sample is taken, even when ms is 0.
  do {
    session_->Pump();
    HDC dc = GetDC(Main());
    seen.insert(GetPixel(dc, x, y));
    ReleaseDC(Main(), dc);
    Sleep(5);
  } while (GetTickCount() - start < ms);
  return seen;
}

void PicturesTest::Blacken(int x, int y, int size) {
  HDC dc = GetDC(Main());
  RECT r = {x, y, x + size, y + size};
  FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  GdiFlush();
  ReleaseDC(Main(), dc);
}

int PicturesTest::ThreadCount() {
  // The snapshot lists the threads of the whole system whatever process id is passed, hence the
  // comparison of owners below.
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return -1;
  int count = 0;
  THREADENTRY32 entry = {};
  entry.dwSize = sizeof(entry);
  for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry))
    if (entry.th32OwnerProcessID == GetCurrentProcessId()) ++count;
  CloseHandle(snapshot);
  return count;
}

int PicturesTest::ThreadCountAfter(int until, DWORD ms) {
  int count = ThreadCount();
  // The lambda stores each count it takes, so the last one is returned even when the time runs
  // out.
  session_->PumpUntil(ms, [&] { return (count = ThreadCount()) == until; });
  return count;
}
