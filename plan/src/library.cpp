/*
 * Fills the tree from ADO queries on the document's connection and reads or changes single library
 * rows. A query carries its statement, its bound values and an item format; RunQuery executes it,
 * and Fill uses the format to pick the columns through ColumnsOf and to build an item from each
 * row. Database errors travel as _com_error: Fill and QueryToolCode report them in a message box,
 * while the phrase changes and ReadNameList catch them without one.
 */
#include <ado/ado.h>

#include "KorDoc.h"
#include "UiInfo.h"
#include "korbase.h"
#include "library_query.h"

namespace plan {
namespace {

const char kBranchPlaceholder[] = "Branch_1";

// A text column as it comes (in code page 936); any other value converted (a
// NULL cannot be).
CString ValueText(const _variant_t& value) {
  if (value.vt != VT_BSTR) return CString(static_cast<const char*>(_bstr_t(value)));
  int wide = static_cast<int>(SysStringLen(value.bstrVal));
  char shortText[256];  // most values: converted in one call
  // Returns 0 when the 256 bytes are too few: 100 double-byte characters take 200 bytes and fit,
  // 200 take 400 and go on to the measured conversion. An empty text also gives 0, hence the test
  // of wide.
  int length = WideCharToMultiByte(CP_ACP, 0, value.bstrVal, wide, shortText, sizeof(shortText), nullptr, nullptr);
  if (length > 0 || wide == 0) return CString(shortText, length);
  CString text;
  length = WideCharToMultiByte(CP_ACP, 0, value.bstrVal, wide, nullptr, 0, nullptr, nullptr);
  WideCharToMultiByte(CP_ACP, 0, value.bstrVal, wide, text.GetBuffer(length), length, nullptr, nullptr);
  text.ReleaseBuffer(length);
  return text;
}

// A column that contributes nothing when it has no value.
CString OptionalText(const FieldPtr& field) {
  _variant_t value = field->Value;
  return value.vt == VT_NULL ? CString() : ValueText(value);
}

// The columns that a format reads, in the order the loop uses them.
std::vector<std::string> ColumnsOf(const CCardTreeCtrl::Query& query) {
  // Fill addresses these by position, so an order changed here must change there too: for
  // Category, 0 is the id and 1 the name.
  switch (query.format) {
    case ItemFormat::Category: return {query.idColumn, query.nameColumn};
    case ItemFormat::ToolName: return {"ToolsName1", "ToolsName2", "ToolsName3"};
    case ItemFormat::Operation: return {"工序名称"};
    case ItemFormat::Machining: return {"加工方法名称", "加工表面名称"};
    case ItemFormat::Phrase: return {"Name", "AliaName"};
    case ItemFormat::Knowledge: return {query.nameColumn};
  }
  return {};
}

bool DatabaseOpen() {
  CKorDoc* doc = uiGetDocument();
  // The chain stops at the first missing link, so State is read only from a connection that
  // exists.
  return doc && doc->m_pConnection && doc->m_pConnection->State == adStateOpen;
}

}  // namespace

_RecordsetPtr RunQuery(const CCardTreeCtrl::Query& query, VARIANT* recordsAffected) {
  CKorDoc* doc = uiGetDocument();
  // Raised as _com_error so that callers need only one kind of handler.
  if (!doc) _com_issue_error(E_POINTER);
  if (query.parameters.empty()) return doc->m_pConnection->Execute(query.text.c_str(), recordsAffected, adCmdText);
  _CommandPtr command;
  command.CreateInstance();
  command->ActiveConnection = doc->m_pConnection;
  command->CommandText = query.text.c_str();
  for (const _variant_t& value : query.parameters) {
    bool integer = value.vt == VT_I4;
    // Text size counts characters plus one, so an empty text still has a size of 1; ADO refuses a
    // variable-length parameter of size 0. Values bind to the question marks in order.
    long size = integer ? 4 : static_cast<long>(value.vt == VT_BSTR ? SysStringLen(value.bstrVal) + 1 : 1);
    command->Parameters->Append(
        command->CreateParameter("", integer ? adInteger : adVarWChar, adParamInput, size, value));
  }
  return command->Execute(recordsAffected, nullptr, adCmdText);
}

void ReportDatabaseError() { AfxMessageBox("建立数据库查询失败", MB_OK); }

CCardTreeCtrl::Query CategoryQuery(const char* library) {
  // For "机床" this gives select 机床类别标识, 机床类别名称 from 机床分类表. The name becomes part of the statement,
  // so it must be one of the fixed library names.
  std::string id = std::string(library) + "类别标识", name = std::string(library) + "类别名称";
  return {"select " + id + ", " + name + " from " + library + "分类表", {}, ItemFormat::Category, id, name};
}

CCardTreeCtrl::Query OperationQuery() { return {"select  工序名称 from 工序名称表", {}, ItemFormat::Operation}; }

CCardTreeCtrl::Query MachiningQuery() {
  return {"select 加工方法名称, 加工表面名称 from 加工方法表,加工表面表, 加工关系表 WHERE "
          "加工关系表.加工方法标识=加工方法表.加工方法标识 AND 加工关系表.加工表面标识=加工表面表.加工表面标识",
          {},
          ItemFormat::Machining};
}

BOOL KnowledgeQuery(const CString& table, const CString& column, CCardTreeCtrl::Query& query) {
  // Names cannot be bound as parameters, so they are put in brackets, and a closing bracket inside
  // one would end it early. The query is unchanged on FALSE.
  if (table.Find(']') >= 0 || column.Find(']') >= 0) return FALSE;
  query = {std::string("SELECT [") + static_cast<LPCSTR>(column) + "] FROM [" + static_cast<LPCSTR>(table) + "]",
           {},
           ItemFormat::Knowledge,
           "",
           static_cast<LPCSTR>(column)};
  return TRUE;
}

}  // namespace plan


void CCardTreeCtrl::Fill(const Query& query, HTREEITEM parent, CWnd* drawing) {
  bool drawingOff = false;
  bool failed = false;
  try {
    _RecordsetPtr rs = plan::RunQuery(query);
    // An empty result changes nothing, so a root list keeps its old items; with a parent, rows go
    // after its present children.
    if (!rs->adoEOF) {
      // The tree itself too: a long list is then laid out once.
      drawing->SetRedraw(FALSE);
      if (drawing != this) SetRedraw(FALSE);
      drawingOff = true;
      if (!parent) RemoveAll();
      HTREEITEM under = parent ? parent : TVI_ROOT;
      // Each field follows the current row: looked up once, read per row.
      std::vector<FieldPtr> fields;
      FieldsPtr all = rs->Fields;
      for (const std::string& name : plan::ColumnsOf(query)) fields.push_back(all->Item[name.c_str()]);
      for (; !rs->adoEOF; rs->MoveNext()) {
        CString text;
        DWORD data = 0;
        switch (query.format) {
          case ItemFormat::Category:
            text = plan::ValueText(fields[1]->Value);
            data = static_cast<DWORD>(static_cast<long>(_variant_t(fields[0]->Value)));
            break;
          case ItemFormat::ToolName:
            // A missing part leaves its brackets empty: name 钻头, code D1 and no remark give
            // 钻头[D1][].
            text = plan::OptionalText(fields[0]);
            text += "[";
            text += plan::OptionalText(fields[1]);
            text += "][";
            text += plan::OptionalText(fields[2]);
            text += "]";
            break;
          case ItemFormat::Operation:
            text = plan::ValueText(fields[0]->Value);
            break;
          case ItemFormat::Machining:
            text = plan::ValueText(fields[0]->Value) + plan::ValueText(fields[1]->Value);
            break;
          case ItemFormat::Phrase: {
            _variant_t name = fields[0]->Value, alias = fields[1]->Value;
            text = plan::ValueText(name);
            if (alias.vt != VT_NULL) text += "<" + plan::ValueText(alias) + ">";
            HTREEITEM item = InsertItem(text, under, TVI_LAST, CARD_DATA_PHRASE);
            // The displayed text merges both values, so the row's own name and alias are kept by
            // item handle.
            m_phraseRows[item] = {_bstr_t(name), alias.vt == VT_NULL ? _bstr_t(L"") : _bstr_t(alias)};
            continue;
          }
          case ItemFormat::Knowledge: {
            _variant_t value = fields[0]->Value;
            if (value.vt == VT_NULL) continue;
            text = plan::ValueText(value);
            break;
          }
        }
        HTREEITEM item = InsertItem(text, under, TVI_LAST, data);
        // The child makes the item expandable before its next level has been read.
        if (query.format == ItemFormat::Category) InsertItem(plan::kBranchPlaceholder, item, TVI_LAST);
      }
    }
    rs->Close();
  } catch (const _com_error&) {
    failed = true;
  }
  // Done outside the try block, so drawing comes back even when a row fails halfway, and before
  // the message box opens.
  if (drawingOff) {
    if (drawing != this) SetRedraw(TRUE);
    drawing->SetRedraw(TRUE);
    drawing->Invalidate();
  }
  if (failed) plan::ReportDatabaseError();
}

void CCardTreeCtrl::LoadToolCategories(CString toolName) {
  // The aliases must match the idColumn and nameColumn given at the end, as Fill finds the fields
  // by them.
  Fill({"SELECT 工具分类表.ID AS ToolsID, 工具分类表.类别 AS ToolsName FROM 工具表, 工具分类表 "
        "WHERE 工具分类表.TID = 工具表.ID AND 工具表.工具 = ?",
        {_variant_t(static_cast<LPCSTR>(toolName))}, ItemFormat::Category, "ToolsID", "ToolsName"},
       nullptr, this);
}

void CCardTreeCtrl::LoadCommonPhrases() {
  Fill({"SELECT Name,AliaName From 常用语", {}, ItemFormat::Phrase}, nullptr, this);
}

void CCardTreeCtrl::LoadTypeCategories(HTREEITEM item, int typeId) {
  Fill({"SELECT 工具分类表.ID AS ToolsID, 工具分类表.类别 AS ToolsName FROM 工具表, 工具分类表 "
        "WHERE 工具分类表.TID = 工具表.ID AND 工具表.ID = ?",
        {_variant_t(static_cast<long>(typeId), VT_I4)}, ItemFormat::Category, "ToolsID", "ToolsName"},
       item, this);
}

// The tool levels chain by id: LoadTypeCategories stores category ids as item data, the kind of id
// bound here, and the group ids stored here fit LoadToolNames.
void CCardTreeCtrl::LoadToolGroups(HTREEITEM item, int categoryId) {
  Fill({"SELECT 工具分组表.ID AS ToolsID, 工具分组表.组别 AS ToolsName FROM 工具分组表, 工具分类表 "
        "WHERE 工具分组表.SID = 工具分类表.ID AND 工具分类表.ID = ?",
        {_variant_t(static_cast<long>(categoryId), VT_I4)}, ItemFormat::Category, "ToolsID", "ToolsName"},
       item, this);
}

void CCardTreeCtrl::LoadToolNames(HTREEITEM item, int groupId) {
  Fill({"SELECT 工具名称表.名称 AS ToolsName1, 工具名称表.编号 AS ToolsName2, 工具名称表.备注 AS ToolsName3 "
        "FROM 工具名称表, 工具分组表 WHERE 工具名称表.GID = 工具分组表.ID AND 工具分组表.ID = ?",
        {_variant_t(static_cast<long>(groupId), VT_I4)}, ItemFormat::ToolName},
       item, this);
}

void CCardTreeCtrl::LoadOperationNames(HTREEITEM item) { Fill(plan::OperationQuery(), item, this); }

void CCardTreeCtrl::LoadMachiningMethods(HTREEITEM item) { Fill(plan::MachiningQuery(), item, this); }

int CCardTreeCtrl::QueryToolCode(CString& name, CString& code) {
  try {
    // RunQuery does not use the format, so it is left out. Only the first match is read; code
    // stays as it was when there is none.
    _RecordsetPtr rs = plan::RunQuery(
        {"SELECT 工具名称表.编号 AS ToolsName FROM 工具名称表 WHERE 名称 = ?", {_variant_t(static_cast<LPCSTR>(name))}});
    int found = 0;
    if (!rs->adoEOF) {
      code = plan::OptionalText(rs->Fields->Item["ToolsName"]);
      found = 1;
    }
    rs->Close();
    return found;
  } catch (const _com_error&) {
    plan::ReportDatabaseError();
    return 0;
  }
}

void CCardTreeCtrl::UpdatePhraseAlias(CString alias) {
  try {
    // Bound in the order of the question marks: the new alias, then the name that selects the row.
    plan::RunQuery({"UPDATE 常用语 SET AliaName = ? WHERE Name = ?",
                    {_variant_t(static_cast<LPCSTR>(alias)), _variant_t(m_bstrPhraseName)}});
  } catch (const _com_error&) {
  }
}

int CCardTreeCtrl::DeletePhrase() {
  try {
    _variant_t affected;
    plan::RunQuery({"DELETE FROM 常用语 WHERE Name = ?", {_variant_t(m_bstrPhraseName)}}, &affected);
    // Gives 1 only if at least one row was removed; an unmatched name gives 0, as does an error.
    return affected.vt == VT_I4 && affected.lVal > 0 ? 1 : 0;
  } catch (const _com_error&) {
    return 0;
  }
}

void CCardTreeCtrl::ReadNameList(CString statement, CStringArray& names) {
  if (!plan::DatabaseOpen()) return;
  try {
    _RecordsetPtr rs = plan::RunQuery({static_cast<LPCSTR>(statement)});
    // Only the first column counts, whatever its name. Names added before an error stay in the
    // list.
    FieldPtr first = rs->adoEOF ? FieldPtr() : rs->Fields->Item[0L];
    for (; !rs->adoEOF; rs->MoveNext()) names.Add(plan::ValueText(first->Value));
    rs->Close();
  } catch (const _com_error&) {
  }
}
