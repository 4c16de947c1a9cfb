// The ADO layer over the SQLite ODBC driver: rows and their value types,
// bound parameters, the HRESULTs of the raw members and the _com_error of
// the wrappers, and statements closed with their recordsets.
#include <gtest/gtest.h>

#include <string>

#include <ado/ado.h>

#include "odbc_database.h"

using testing_support::OdbcDatabase;

namespace {

// Gives each test a new three-row table. The rows hold a NULL text, a name with a quote, a NULL
// number and an empty text, so that the tests can tell these cases apart.
class AdoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The narrow Chinese literals are converted through the process code page, so the comparisons
    // below hold only under 936.
    ASSERT_EQ(GetACP(), 936u);
    db = std::make_unique<OdbcDatabase>("ado");
    ASSERT_TRUE(db->LastError().empty()) << db->LastError();
    ASSERT_TRUE(db->Exec("CREATE TABLE 工具(ID INTEGER, 名称 TEXT, 重量 REAL, 备注 TEXT)"));
    ASSERT_TRUE(db->Exec("INSERT INTO 工具 VALUES (1, '车刀', 1.5, NULL)"));
    ASSERT_TRUE(db->Exec("INSERT INTO 工具 VALUES (2, 'O''Brien', 2.25, 'x')"));
    ASSERT_TRUE(db->Exec("INSERT INTO 工具 VALUES (3, '铣刀', NULL, '')"));
    connection.CreateInstance();
    connection->Open(db->ConnectionString().c_str(), "", "", adConnectUnspecified);
  }
  void TearDown() override {
    // A test may have closed the connection already, and closing it again would throw; the pointer
    // is null if SetUp stopped early.
    if (connection && connection->State == adStateOpen) connection->Close();
    connection.Release();
  }

  // Text of a field of the current row, in code page 936.
  static std::string Text(const _RecordsetPtr& rs, const char* name) {
    return std::string(static_cast<const char*>(_bstr_t(rs->Fields->Item[name]->Value)));
  }

  _CommandPtr TextCommand(const char* sql) {
    _CommandPtr command;
    command.CreateInstance();
    // Ties the command to the fixture's open connection, without which Execute fails, as the
    // orphan command below shows.
    command->ActiveConnection = connection;
    command->CommandText = sql;
    return command;
  }

  // Declared before the connection, so it is destroyed after it.
  std::unique_ptr<OdbcDatabase> db;
  _ConnectionPtr connection;
};

TEST_F(AdoTest, RowsComeInOrderWithTheirValueTypes) {
  _RecordsetPtr rs = connection->Execute("SELECT ID, 名称, 重量, 备注 FROM 工具 ORDER BY ID", nullptr, adCmdText);
  ASSERT_EQ(rs->State, adStateOpen);
  ASSERT_FALSE(rs->adoEOF);
  _variant_t id = rs->Fields->Item["ID"]->Value;
  // INTEGER arrives as VT_I4, TEXT as VT_BSTR and REAL as VT_R8, while NULL has its own type
  // whatever the column.
  EXPECT_EQ(id.vt, VT_I4);
  EXPECT_EQ(id.lVal, 1);
  _variant_t name = rs->Fields->Item["名称"]->Value;
  EXPECT_EQ(name.vt, VT_BSTR);
  EXPECT_EQ(Text(rs, "名称"), "车刀");
  _variant_t weight = rs->Fields->Item["重量"]->Value;
  EXPECT_EQ(weight.vt, VT_R8);
  EXPECT_DOUBLE_EQ(weight.dblVal, 1.5);
  EXPECT_EQ(_variant_t(rs->Fields->Item["备注"]->Value).vt, VT_NULL);
  EXPECT_EQ(rs->Fields->Count, 4);
  // Numeric indexes start at 0, so 1 is the second column.
  EXPECT_EQ(std::string(static_cast<const char*>(_bstr_t(rs->Fields->Item[1L]->Name))), "名称");

  rs->MoveNext();
  EXPECT_EQ(Text(rs, "名称"), "O'Brien");
  EXPECT_EQ(Text(rs, "备注"), "x");
  rs->MoveNext();
  EXPECT_EQ(Text(rs, "名称"), "铣刀");
  EXPECT_EQ(_variant_t(rs->Fields->Item["重量"]->Value).vt, VT_NULL);
  // An empty text keeps its string type, unlike the NULL in the first row.
  EXPECT_EQ(_variant_t(rs->Fields->Item["备注"]->Value).vt, VT_BSTR);
  // The third move leaves the last of three rows, which is what sets adoEOF.
  rs->MoveNext();
  EXPECT_TRUE(rs->adoEOF);
  rs->Close();
  EXPECT_EQ(rs->State, adStateClosed);
}

TEST_F(AdoTest, LongTextsArriveWhole) {
  std::string longName(3000, 'a');
  // Adds a two-byte character, 3002 bytes in all, so a long value read in pieces must keep its
  // last character whole.
  longName += "尾";
  ASSERT_TRUE(db->Exec("INSERT INTO 工具 VALUES (9, ?, 0, NULL)", {longName}));
  _RecordsetPtr rs = connection->Execute("SELECT 名称 FROM 工具 WHERE ID = 9", nullptr, adCmdText);
  EXPECT_EQ(Text(rs, "名称"), longName);
}

TEST_F(AdoTest, RawMembersAnswerHresultsWithErrorInfo) {
  Recordset* raw = nullptr;
  HRESULT hr = connection->raw_Execute(_bstr_t("SELECT 名称 FROM 没有的表"), nullptr, adCmdText, &raw);
  EXPECT_EQ(hr, ADO_E_COMMAND_FAILED);
  // The output pointer stays null on failure, so there is nothing to release.
  EXPECT_EQ(raw, nullptr);
  IErrorInfo* info = nullptr;
  // GetErrorInfo hands over the thread's error object and clears it, so it is read before any
  // other call can replace it.
  ASSERT_EQ(GetErrorInfo(0, &info), S_OK);
  BSTR description = nullptr;
  info->GetDescription(&description);
  EXPECT_NE(std::wstring(description).find(L"没有的表"), std::wstring::npos);
  // The caller owns both the description and the error object and must free them.
  SysFreeString(description);
  info->Release();

  _RecordsetPtr rs = connection->Execute("SELECT ID FROM 工具 WHERE ID = 1", nullptr, adCmdText);
  Field* field = nullptr;
  EXPECT_EQ(rs->Fields->get_Item(_variant_t("nope"), &field), AdoErrorResult(adErrItemNotFound));
  // The query selects one column, so index 7 is out of range; a wrong name and a wrong number give
  // the same error.
  EXPECT_EQ(rs->Fields->get_Item(_variant_t(7L), &field), AdoErrorResult(adErrItemNotFound));
  EXPECT_EQ(rs->get_adoEOF(nullptr), E_POINTER);
  // The single row is left successfully, reaching the end; only the second move has no current row
  // to leave.
  EXPECT_EQ(rs->raw_MoveNext(), S_OK);
  EXPECT_EQ(rs->raw_MoveNext(), AdoErrorResult(adErrNoCurrentRecord));
  VARIANT value;
  FieldPtr id = rs->Fields->Item["ID"];
  // A field can still be looked up past the end, but it has no value there.
  EXPECT_EQ(id->get_Value(&value), AdoErrorResult(adErrNoCurrentRecord));
  EXPECT_EQ(rs->raw_Close(), S_OK);
  // Closing twice is an error, and so is asking a closed recordset for its position.
  EXPECT_EQ(rs->raw_Close(), AdoErrorResult(adErrObjectClosed));
  VARIANT_BOOL eof;
  EXPECT_EQ(rs->get_adoEOF(&eof), AdoErrorResult(adErrObjectClosed));

  // Opening is refused while the connection is already open.
  EXPECT_EQ(connection->raw_Open(_bstr_t(db->ConnectionString().c_str()), nullptr, nullptr, -1),
            AdoErrorResult(adErrObjectOpen));
  connection->Close();
  EXPECT_EQ(connection->raw_Execute(_bstr_t("SELECT 1"), nullptr, adCmdText, &raw),
            AdoErrorResult(adErrObjectClosed));
  EXPECT_EQ(connection->raw_Close(), AdoErrorResult(adErrObjectClosed));
}

TEST_F(AdoTest, WrappersThrowWithTheDriversText) {
  try {
    connection->Execute("SELECT 没有的列 FROM 工具", nullptr, adCmdText);
    // Reached only if the statement didn't throw.
    FAIL() << "no exception";
  } catch (const _com_error& e) {
    EXPECT_EQ(e.Error(), ADO_E_COMMAND_FAILED);
    EXPECT_NE(std::string(static_cast<const char*>(e.Description())).find("没有的列"), std::string::npos);
  }
  _RecordsetPtr rs = connection->Execute("SELECT ID FROM 工具", nullptr, adCmdText);
  EXPECT_THROW(rs->Fields->Item["nope"], _com_error);
  connection->Close();
  EXPECT_THROW(connection->Execute("SELECT 1", nullptr, adCmdText), _com_error);
  _RecordsetPtr none;
  // A null smart pointer throws instead of being dereferenced.
  EXPECT_THROW(none->MoveNext(), _com_error);

  _ConnectionPtr bad;
  bad.CreateInstance();
  try {
    bad->Open("Driver={No Such Driver};Database=x", "", "", adConnectUnspecified);
    FAIL() << "no exception";
  } catch (const _com_error& e) {
    EXPECT_TRUE(FAILED(e.Error()));
    // The wording comes from the driver manager, so the test asks only for some text.
    EXPECT_GT(e.Description().length(), 0u);
  }
  // A failed Open must leave the connection closed.
  EXPECT_EQ(bad->State, adStateClosed);
}

TEST_F(AdoTest, ParametersBindTextAndIntegersNeverAsStatementText) {
  _CommandPtr select = TextCommand("SELECT ID FROM 工具 WHERE 名称 = ?");
  // The quote is passed as it is; in statement text it would have to be doubled, as in SetUp.
  select->Parameters->Append(select->CreateParameter("", adVarWChar, adParamInput, 50, "O'Brien"));
  _RecordsetPtr rs = select->Execute(nullptr, nullptr, adCmdText);
  ASSERT_FALSE(rs->adoEOF);
  EXPECT_EQ(_variant_t(rs->Fields->Item["ID"]->Value).lVal, 2);
  rs->Close();

  // An injected condition stays a value: it names no row.
  _CommandPtr update = TextCommand("UPDATE 工具 SET 备注 = ? WHERE 名称 = ?");
  // Parameters match the question marks in order of appending: the new value first, then the name
  // to look for.
  update->Parameters->Append(update->CreateParameter("", adVarWChar, adParamInput, 50, "改"));
  update->Parameters->Append(update->CreateParameter("", adVarWChar, adParamInput, 50, "x' OR '1'='1"));
  _variant_t affected;
  update->Execute(&affected, nullptr, adCmdText);
  EXPECT_EQ(affected.lVal, 0);  // matched nothing, and that is success
  EXPECT_EQ(db->Query("SELECT COUNT(*) FROM 工具 WHERE 备注 = '改'")[0][0], "0");

  _CommandPtr remove = TextCommand("DELETE FROM 工具 WHERE ID = ?");
  remove->Parameters->Append(remove->CreateParameter("", adInteger, adParamInput, 4, 3L));
  remove->Execute(&affected, nullptr, adCmdText);
  EXPECT_EQ(affected.lVal, 1);
  // One of the three rows is gone, so two remain.
  EXPECT_EQ(db->Query("SELECT COUNT(*) FROM 工具")[0][0], "2");

  _CommandPtr nulls = TextCommand("UPDATE 工具 SET 备注 = ? WHERE ID = 1");
  _variant_t null;
  // A variant of type VT_NULL binds SQL NULL, which Query reports as nullopt rather than as an
  // empty string.
  null.vt = VT_NULL;
  nulls->Parameters->Append(nulls->CreateParameter("", adVarWChar, adParamInput, 10, null));
  nulls->Execute(nullptr, nullptr, adCmdText);
  EXPECT_EQ(db->Query("SELECT 备注 FROM 工具 WHERE ID = 1")[0][0], std::nullopt);

  Parameter* p = nullptr;
  EXPECT_EQ(remove->raw_CreateParameter(_bstr_t(""), adEmpty, adParamInput, 0, _variant_t(1L), &p),
            AdoErrorResult(adErrInvalidArgument));
  // A null parameter is rejected with an error code instead of being dereferenced.
  EXPECT_EQ(remove->Parameters->raw_Append(nullptr), AdoErrorResult(adErrInvalidArgument));
  // This command never gets an ActiveConnection, which is reported like a closed one.
  _CommandPtr orphan;
  orphan.CreateInstance();
  orphan->CommandText = "SELECT 1";
  Recordset* raw = nullptr;
  EXPECT_EQ(orphan->raw_Execute(nullptr, nullptr, adCmdText, &raw), AdoErrorResult(adErrObjectClosed));
}

TEST_F(AdoTest, ARecordsetHoldsItsStatementUntilClosedOrReleased) {
  {
    _RecordsetPtr rs = connection->Execute("SELECT ID FROM 工具", nullptr, adCmdText);
    // Rows not yet read keep the statement open, and that blocks writing until Close.
    EXPECT_FALSE(db->CanWrite());
    rs->Close();
    EXPECT_TRUE(db->CanWrite());
  }
  {
    _RecordsetPtr rs = connection->Execute("SELECT ID FROM 工具", nullptr, adCmdText);
    FieldPtr id = rs->Fields->Item["ID"];
    // Nothing is closed explicitly here: letting go of the recordset and then of its field must
    // end the statement.
    rs.Release();
    id.Release();
    EXPECT_TRUE(db->CanWrite());
  }
  // Closing the connection closes what is still open on it.
  _RecordsetPtr rs = connection->Execute("SELECT ID FROM 工具", nullptr, adCmdText);
  connection->Close();
  EXPECT_EQ(rs->State, adStateClosed);
  EXPECT_TRUE(db->CanWrite());
}

TEST_F(AdoTest, StatementsWithoutRowsGiveAClosedRecordset) {
  _variant_t affected;
  _RecordsetPtr rs = connection->Execute("UPDATE 工具 SET 备注 = 'y' WHERE ID > 1", &affected, adCmdText);
  // An UPDATE returns a recordset object rather than null, but one without rows to read.
  EXPECT_EQ(rs->State, adStateClosed);
  // IDs 2 and 3 satisfy the condition.
  EXPECT_EQ(affected.lVal, 2);
  rs = connection->Execute("DELETE FROM 工具 WHERE ID = 99", &affected, adCmdText);
  // Matching no row is success with a count of 0, not an error.
  EXPECT_EQ(affected.lVal, 0);
}

}  // namespace
