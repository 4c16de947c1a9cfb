// The library statements of the panel and how their rows become items.
#pragma once
#include <ado/ado.h>

#include <string>
#include <vector>

#include "CardTreeCtrl.h"

enum class ItemFormat {
  Category,   // text: nameColumn, data: idColumn, a "Branch_1" child
  ToolName,   // 名称[编号][备注]
  Operation,  // 工序名称
  Machining,  // 加工方法名称 followed by 加工表面名称
  Phrase,     // Name, or Name<AliaName>; data 60000
  Knowledge,  // the value of nameColumn; rows without one are skipped
};

struct CCardTreeCtrl::Query {
  std::string text;
  std::vector<_variant_t> parameters;  // VT_BSTR binds as text, VT_I4 as an integer
  ItemFormat format;
  std::string idColumn;
  std::string nameColumn;
};

namespace plan {

// Runs the statement on the host document's connection; throws _com_error.
_RecordsetPtr RunQuery(const CCardTreeCtrl::Query& query, VARIANT* recordsAffected = nullptr);
// The one message of a failed library query.
void ReportDatabaseError();

// The first level of one of the four category libraries ("机床", "夹具", "量具", "刀具").
CCardTreeCtrl::Query CategoryQuery(const char* library);
CCardTreeCtrl::Query OperationQuery();
CCardTreeCtrl::Query MachiningQuery();
// The user knowledge library: table and column as delimited identifiers. A
// name with the closing delimiter gives FALSE.
BOOL KnowledgeQuery(const CString& table, const CString& column, CCardTreeCtrl::Query& query);

}  // namespace plan
