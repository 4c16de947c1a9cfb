// The process singletons, the exit list and the GDI+ start count, linked
// into the test from the engine's objects.
#include <windows.h>
#include <gtest/gtest.h>

#include <vector>

#include "exit_list.h"
#include "gdiplus_session.h"
#include "null_interfaces.h"
#include "theme_registry.h"
#include "thread_manager.h"
#include "ui_engine.h"

using namespace testing_support;

namespace {

// A theme whose control records ReleaseTree and what GDI+ looked like then.
struct RecordingControl : NullUIControl {
  // The GDI+ user count is sampled during the call, because by the time a test can look, the
  // engine may have dropped its own use.
  STDMETHOD(ReleaseTree)() override {
    ++releaseTreeCalls;
    gdiplusUsersAtRelease = GdiplusUsers();
    return S_OK;
  }
  int releaseTreeCalls = 0;
  // -1 means ReleaseTree has not run, which keeps that case apart from a real count of 0.
  int gdiplusUsersAtRelease = -1;
};

struct RecordingTheme : NullUITheme {
  // The tree is a member of the theme, so the pointer needs no ownership. The registry reaches it
  // through the theme when it releases the tree.
  RecordingTheme() { control = &tree; }
  RecordingControl tree;
};

// The registry is a process-wide singleton, so themes and values set by one test would be visible
// to the next unless they are released.
class RegistryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CoInitialize(nullptr);
    registry_ = GetThemeRegistry();
    ASSERT_NE(registry_, nullptr);
  }
  void TearDown() override {
    registry_->ReleaseThemes();
    CoUninitialize();
  }
  CThemeRegistry* registry_ = nullptr;
};

}  // namespace

TEST_F(RegistryTest, FirstThemeIsCurrentSecondPendingUntilApplied) {
  RecordingTheme first, second;
  EXPECT_EQ(registry_->SetTheme(&first), 1);
  EXPECT_EQ(registry_->SetTheme(&second), 1);
  // Setting a second theme does not disturb the one in use; it waits until ApplyPendingTheme.
  EXPECT_EQ(registry_->GetCurrentTheme(), &first);
  EXPECT_EQ(registry_->GetPendingTheme(), &second);
  EXPECT_EQ(registry_->ApplyPendingTheme(), &second);
  EXPECT_EQ(registry_->GetCurrentTheme(), &second);
  // One reference is the test's own and one is the registry's. A count of 1 therefore means that
  // the registry has let go.
  EXPECT_EQ(first.refs, 2);  // kept as the previous theme
  EXPECT_EQ(first.tree.releaseTreeCalls, 0);

  // Nothing pending: the current theme moves to previous, the old previous goes.
  EXPECT_EQ(registry_->ApplyPendingTheme(), nullptr);
  EXPECT_EQ(registry_->GetCurrentTheme(), nullptr);
  EXPECT_EQ(first.refs, 1);
  EXPECT_EQ(first.tree.releaseTreeCalls, 1);
  // The second theme now sits in the previous slot, so the registry still holds it although there
  // is no current theme.
  EXPECT_EQ(second.refs, 2);
}

TEST_F(RegistryTest, DisplacedThemesHaveTheirTreesReleased) {
  RecordingTheme current, pending, replacement;
  registry_->SetTheme(&current);
  registry_->SetTheme(&pending);
  // With a current theme in place, each further SetTheme targets the pending slot. The theme
  // waiting there is dropped at once, without ever having been applied.
  registry_->SetTheme(&replacement);  // replaces the pending theme
  EXPECT_EQ(pending.tree.releaseTreeCalls, 1);
  EXPECT_EQ(pending.refs, 1);
  registry_->ReleaseThemes();
  EXPECT_EQ(current.tree.releaseTreeCalls, 1);
  EXPECT_EQ(replacement.tree.releaseTreeCalls, 1);
  EXPECT_EQ(current.refs, 1);
  EXPECT_EQ(replacement.refs, 1);
}

TEST_F(RegistryTest, NullThemeIsRefused) {
  // The refusal code is non-zero, as is the 1 returned on success, so a caller has to compare the
  // result with 1 and not just test it for truth.
  EXPECT_EQ(registry_->SetTheme(nullptr), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(registry_->GetCurrentTheme(), nullptr);
}

TEST_F(RegistryTest, ValueStoreKeepsTheLastValueAndComparesExactly) {
  // Starts as a non-null dummy, so the null check below proves that a failed lookup clears the
  // output.
  BSTR out = reinterpret_cast<BSTR>(1);
  EXPECT_FALSE(registry_->GetValue(L"never-set", &out));
  EXPECT_EQ(out, nullptr);
  registry_->SetValue(L"list1", L"<root a='1'/>");
  registry_->SetValue(L"list1", L"<root a='2'/>");
  ASSERT_TRUE(registry_->GetValue(L"list1", &out));
  EXPECT_STREQ(out, L"<root a='2'/>");
  // GetValue hands the string to the caller, who frees it.
  SysFreeString(out);
  EXPECT_FALSE(registry_->GetValue(L"LIST1", &out));
  EXPECT_FALSE(registry_->GetValue(nullptr, &out));
  EXPECT_FALSE(registry_->GetValue(L"list1", nullptr));
  // A null key or null value is ignored without a failure, and "y" stays unknown afterwards.
  registry_->SetValue(nullptr, L"x");
  registry_->SetValue(L"y", nullptr);
  EXPECT_FALSE(registry_->GetValue(L"y", &out));
}

namespace {
// The exit callbacks take no argument, so their order is recorded in a global that the test clears
// first.
std::vector<int> g_order;
void First() { g_order.push_back(1); }
void Second() { g_order.push_back(2); }
void High() { g_order.push_back(3); }
}  // namespace

TEST(ExitList, HigherPriorityFirstThenNewestOfEqualPriority) {
  g_order.clear();
  {
    CExitCallbackList list;
    // High (5) runs before the two callbacks of priority 2, and of those Second runs before First
    // because it was registered later: 3, 2, 1.
    list.Register(First, 2);
    list.Register(Second, 2);
    list.Register(High, 5);
  }  // destruction runs the list
  EXPECT_EQ(g_order, (std::vector<int>{3, 2, 1}));
}

TEST(ExitList, GettersAnswerNullOnceTheListHasRun) {
  // Both singletons must exist before the run, so that the nulls afterwards are due to the run and
  // not to a failed creation.
  ASSERT_NE(GetThemeRegistry(), nullptr);
  ASSERT_NE(GetThreadManager(), nullptr);
  RunExitCallbacks();
  EXPECT_EQ(GetThemeRegistry(), nullptr);
  EXPECT_EQ(GetThreadManager(), nullptr);
}

namespace {
unsigned __stdcall EndAtOnce(void*) { return 0; }
unsigned __stdcall WaitForEvent(void* event) {
  // The timeout lets the thread end by itself if a failed assertion keeps the test from setting
  // the event.
  WaitForSingleObject(static_cast<HANDLE>(event), 10000);
  return 0;
}
}  // namespace

TEST(ThreadManager, EndedThreadsArePrunedWhenTheNextStarts) {
  CThreadManager manager;
  unsigned id1 = 0, id2 = 0;
  HANDLE first = manager.StartThread(EndAtOnce, nullptr, 0, &id1);
  ASSERT_NE(first, nullptr);
  // The first thread must have ended before the second starts, since pruning happens inside
  // StartThread. The second then blocks on its event, so the count of 1 is the second thread
  // alone.
  WaitForSingleObject(first, 5000);
  HANDLE stop = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  HANDLE second = manager.StartThread(WaitForEvent, stop, 0, &id2);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(manager.RecordedCount(), 1u);
  SetEvent(stop);
  WaitForSingleObject(second, 5000);
  // The event is closed after the wait, because the thread is still using the handle until then.
  CloseHandle(stop);
}

TEST(ThreadManager, NullProcedureOrThreadIdStartsNothing) {
  CThreadManager manager;
  unsigned id = 0;
  EXPECT_EQ(manager.StartThread(nullptr, nullptr, 0, &id), nullptr);
  // The thread id is a required output: without it even a valid procedure is not started.
  EXPECT_EQ(manager.StartThread(EndAtOnce, nullptr, 0, nullptr), nullptr);
  EXPECT_EQ(manager.RecordedCount(), 0u);
}

TEST(GdiplusSession, SecondEngineKeepsGdiplusRunningForTheFirst) {
  CoInitialize(nullptr);
  atl::CComObject<CUIEngine>* a = nullptr;
  atl::CComObject<CUIEngine>* b = nullptr;
  ASSERT_EQ(atl::CComObject<CUIEngine>::CreateInstance(&a), S_OK);
  // CreateInstance leaves the new object without a reference for the caller, so this AddRef is the
  // one that Release balances later.
  a->AddRef();
  ASSERT_EQ(atl::CComObject<CUIEngine>::CreateInstance(&b), S_OK);
  b->AddRef();
  EXPECT_EQ(GdiplusUsers(), 2);
  // Counts go 2, 1, 0: GDI+ keeps a user for as long as one engine lives, and the first engine is
  // unaffected by the second going away.
  b->Release();
  EXPECT_EQ(GdiplusUsers(), 1);
  a->Release();
  EXPECT_EQ(GdiplusUsers(), 0);
  CoUninitialize();
}

TEST(GdiplusSession, ThemesAreReleasedBeforeTheLastEngineStopsGdiplus) {
  CoInitialize(nullptr);
  atl::CComObject<CUIEngine>* engine = nullptr;
  ASSERT_EQ(atl::CComObject<CUIEngine>::CreateInstance(&engine), S_OK);
  engine->AddRef();
  ASSERT_EQ(engine->InitUIEngine(nullptr, nullptr), S_OK);
  RecordingTheme theme;
  GetThemeRegistry()->SetTheme(&theme);
  engine->UnitUIEngine();
  engine->Release();
  EXPECT_EQ(theme.tree.releaseTreeCalls, 1);
  // A count of 1 shows that the engine was still counted as a GDI+ user when the tree was
  // released. A 0 would mean that theme images could outlive GDI+.
  EXPECT_EQ(theme.tree.gdiplusUsersAtRelease, 1);
  EXPECT_EQ(theme.refs, 1);
  EXPECT_EQ(GdiplusUsers(), 0);
  CoUninitialize();
}
