// The DLL's export table as the host links it, and the code page it runs in.
#include "plan_fixture.h"

namespace {

// Checks the DLL through its export table, by name and by ordinal, and the code page it works in.
// The handle is that of the module already loaded; GetModuleHandleA neither loads it nor adds a
// reference, and returns null if it is absent.
HMODULE Plan() { return GetModuleHandleA("VireoPlan.dll"); }

TEST(PlanExports, OrdinalOnlyExportsHaveNoName) {
  const struct {
    const char* name;
    int ordinal;
  } table[] = {{"uiFormatReal", 14},       {"uiTrimZeros", 15},      {"uiGetCodePage", 17},
               {"uiNotifyModalBegin", 18}, {"uiNotifyModalEnd", 19}, {"uiPostCmd39829", 20},
               {"uiPostCmd39833", 21},     {"uiInitial", 22}};
  // With no module the null results expected below would prove nothing.
  ASSERT_NE(Plan(), nullptr);
  for (const auto& e : table) {
    EXPECT_EQ(GetProcAddress(Plan(), e.name), nullptr) << e.name;
    EXPECT_NE(GetProcAddress(Plan(), MAKEINTRESOURCEA(e.ordinal)), nullptr) << e.name;
  }
}

TEST(PlanExports, NumberTextsByOrdinal) {
  // The compiler can't compare these casts with the DLL, so the signatures must be kept in step by
  // hand.
  auto format = reinterpret_cast<int (*)(double, unsigned, char*)>(
      GetProcAddress(Plan(), MAKEINTRESOURCEA(14)));
  auto trim = reinterpret_cast<int (*)(char*)>(GetProcAddress(Plan(), MAKEINTRESOURCEA(15)));
  auto codePage = reinterpret_cast<int (*)()>(GetProcAddress(Plan(), MAKEINTRESOURCEA(17)));
  ASSERT_TRUE(format && trim && codePage);
  char text[UI_NUMBER_TEXT_SIZE];
  EXPECT_EQ(format(2.5, 3, text), 1);
  EXPECT_STREQ(text, "2.500");
  // Trimming works in place: "2.500" loses its two zeros and the buffer then holds "2.5".
  EXPECT_EQ(trim(text), 0);
  EXPECT_STREQ(text, "2.5");
  EXPECT_EQ(codePage(), 936);
}

TEST(PlanExports, NamedExports) {
  for (const char* name : {"uiInfo", "uiOldSnapMode", "uiDefFunc", "uiDeleteCmdUserID",
                           "uiGetSPoint", "uiExecuteCommand", "uiContinueCommand", "uiEndCommand",
                           "uiResetCurCommand", "uiPromptFormat", "uiPopToolMenu",
                           "uiSetPickMode", "uiSetModifiedFlag", "uiRestoreCommand",
                           "calcEvaluate"}) {
    EXPECT_NE(GetProcAddress(Plan(), name), nullptr) << name;
  }
  // Same address, so the table leads to the very object this program is linked to and not to a
  // second copy.
  EXPECT_EQ(reinterpret_cast<void*>(GetProcAddress(Plan(), "uiInfo")), &uiInfo);
}

TEST(PlanExports, RunsInCodePage936) {
  EXPECT_EQ(GetACP(), 936u);
  EXPECT_EQ(uiGetCodePage(), 936);
}

TEST(PlanExports, ExtensionModuleJoinsTheResourceChain) {
  // 40454 is VireoPlan's own string, 41410 one of the host's.
  CString own, host;
  // LoadString gets no module handle, so both strings have to be found through MFC's chain of
  // modules.
  EXPECT_TRUE(own.LoadString(40454));
  EXPECT_STREQ(own, "命令: ");
  EXPECT_TRUE(host.LoadString(41410));
  EXPECT_STREQ(host, "表达式语法错误");
}

}  // namespace
