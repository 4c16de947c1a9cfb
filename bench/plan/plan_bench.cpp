// The panel's two longest fillers on 10,000 rows each, QueryWorkingProcedure
// (the whole tree) and LoadToolNames (a level opened by the user), against
// the bare cost of the same work in the same run: the rows read through
// ODBC's wide calls and turned into code page 936, and the items inserted
// into a tree view with drawing off. Goal: ratio <= 1.5.
#include <windows.h>
#include <commctrl.h>
#include <sql.h>
#include <sqlext.h>
#include <stdio.h>

#include <string>

#include "PlanHost.h"
#include "VireoPlan.h"
#include "odbc_database.h"

namespace {

const int kRows = 10000;
const int kRounds = 9;  // the best of each: the machine is shared
const double kGoal = 1.5;

double Now() {
  static LARGE_INTEGER frequency = {};
  if (!frequency.QuadPart) QueryPerformanceFrequency(&frequency);
  LARGE_INTEGER t;
  QueryPerformanceCounter(&t);
  return static_cast<double>(t.QuadPart) / frequency.QuadPart;
}

HTREEITEM AddItem(HWND tree, HTREEITEM parent, const char* text, LPARAM data) {
  TVINSERTSTRUCTA insert = {};
  insert.hParent = parent;
  insert.hInsertAfter = TVI_LAST;
  insert.item.mask = TVIF_TEXT | TVIF_PARAM;
  insert.item.pszText = const_cast<char*>(text);
  insert.item.lParam = data;
  return reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&insert)));
}

// Bare ODBC: every row's columns as wide text, converted to 936 and joined as
// the item texts are, then inserted into a fresh tree view with drawing off;
// as a level (under an item that is then opened, as the user opens it) or
// at the top.
double BareFill(const std::string& connection, const wchar_t* sql, int columns, HWND parent, bool level) {
  HWND tree = CreateWindowExA(0, WC_TREEVIEWA, "", WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_HASLINES, 0, 0,
                              200, 400, parent, nullptr, nullptr, nullptr);
  double start = Now();
  SQLHENV env;
  SQLHDBC dbc;
  SQLHSTMT statement;
  SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env);
  SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
  SQLAllocHandle(SQL_HANDLE_DBC, env, &dbc);
  std::wstring cs(connection.begin(), connection.end());
  SQLDriverConnectW(dbc, nullptr, reinterpret_cast<SQLWCHAR*>(&cs[0]), SQL_NTS, nullptr, 0, nullptr,
                    SQL_DRIVER_NOPROMPT);
  SQLAllocHandle(SQL_HANDLE_STMT, dbc, &statement);
  SQLExecDirectW(statement, reinterpret_cast<SQLWCHAR*>(const_cast<wchar_t*>(sql)), SQL_NTS);
  SendMessageA(tree, WM_SETREDRAW, FALSE, 0);
  HTREEITEM under = level ? AddItem(tree, AddItem(tree, TVI_ROOT, "类别", 5), "组", 1) : TVI_ROOT;
  while (SQL_SUCCEEDED(SQLFetch(statement))) {
    std::string text;
    for (int c = 1; c <= columns; ++c) {
      wchar_t value[256];
      SQLLEN length = 0;
      SQLGetData(statement, c, SQL_C_WCHAR, value, sizeof(value), &length);
      char narrow[512];
      int n = length > 0 ? WideCharToMultiByte(CP_ACP, 0, value, static_cast<int>(length / 2), narrow,
                                               sizeof(narrow), nullptr, nullptr)
                         : 0;
      text.append(narrow, n);
    }
    TVINSERTSTRUCTA insert = {};
    insert.hParent = under;
    insert.hInsertAfter = TVI_LAST;
    insert.item.mask = TVIF_TEXT;
    insert.item.pszText = &text[0];
    SendMessageA(tree, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&insert));
  }
  SendMessageA(tree, WM_SETREDRAW, TRUE, 0);
  if (level) SendMessageA(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(under));
  SQLFreeHandle(SQL_HANDLE_STMT, statement);
  SQLDisconnect(dbc);
  SQLFreeHandle(SQL_HANDLE_DBC, dbc);
  SQLFreeHandle(SQL_HANDLE_ENV, env);
  double elapsed = Now() - start;
  DestroyWindow(tree);
  return elapsed;
}

int Report(const char* name, double ours, double bare, int items) {
  double ratio = ours / bare;
  printf("%s: %d items, VireoPlan %.3f s, bare %.3f s\n", name, items, ours, bare);
  printf("ratio: %.2f (goal <= %.1f) %s\n", ratio, kGoal, name);
  return ratio <= kGoal ? 0 : 1;
}

}  // namespace

int main() {
  testing_support::OdbcDatabase db("plan_bench");
  db.Exec("CREATE TABLE 工序名称表(工序名称 TEXT)");
  db.Exec("CREATE TABLE 工具分组表(ID INTEGER, SID INTEGER, 组别 TEXT)");
  db.Exec("CREATE TABLE 工具名称表(GID INTEGER, 名称 TEXT, 编号 TEXT, 备注 TEXT)");
  db.Exec("INSERT INTO 工具分组表 VALUES (1, 5, '组')");
  // The statements begin with INSERT, so that the driver runs them at once.
  db.Exec("INSERT INTO 工序名称表 WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 10000) "
          "SELECT '工序' || i FROM n");
  db.Exec("INSERT INTO 工具名称表 WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 10000) "
          "SELECT 1, '刀具' || i, 'T' || i, CASE WHEN i % 3 = 0 THEN NULL ELSE '备注' END FROM n");
  if (!db.LastError().empty()) {
    printf("bench: %s\n", db.LastError().c_str());
    return 2;
  }

  CPlanHost host;
  if (!host.document.OpenDatabase(db.ConnectionString().c_str())) {
    printf("bench: the database does not open\n");
    return 2;
  }
  CTreeDlg& panel = host.frame->m_wndTreeDlg;
  HWND tree = panel.m_pTreeCtrl->m_hWnd;

  double oursProcedures = 1e9, bareProcedures = 1e9, oursNames = 1e9, bareNames = 1e9;
  int procedureItems = 0, nameItems = 0;
  for (int round = 0; round < kRounds; ++round) {
    panel.RemoveAllTreeItem();
    double start = Now();
    panel.QueryWorkingProcedure();
    oursProcedures = std::min(oursProcedures, Now() - start);
    procedureItems = static_cast<int>(SendMessageA(tree, TVM_GETCOUNT, 0, 0));
    bareProcedures = std::min(bareProcedures, BareFill(db.ConnectionString(), L"select 工序名称 from 工序名称表", 1,
                                                       host.frame->m_hWnd, false));

    // A category with a group under it: opening the group loads its names.
    panel.RemoveAllTreeItem();
    HTREEITEM category = AddItem(tree, TVI_ROOT, "类别", 5);
    HTREEITEM group = AddItem(tree, category, "组", 1);
    AddItem(tree, group, "Branch_1", 0);
    start = Now();
    SendMessageA(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(group));
    oursNames = std::min(oursNames, Now() - start);
    nameItems = static_cast<int>(SendMessageA(tree, TVM_GETCOUNT, 0, 0)) - 2;
    bareNames = std::min(bareNames, BareFill(db.ConnectionString(),
                                             L"select 名称, 编号, 备注 from 工具名称表 WHERE GID = 1", 3,
                                             host.frame->m_hWnd, true));
  }
  int missed = Report("QueryWorkingProcedure", oursProcedures, bareProcedures, procedureItems);
  missed += Report("LoadToolNames", oursNames, bareNames, nameItems);
  if (procedureItems != kRows || nameItems != kRows) {
    printf("bench: expected %d items each\n", kRows);
    return 2;
  }
  return missed ? 1 : 0;
}
