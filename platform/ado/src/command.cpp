/*
 * Collects a statement's text, connection and parameters, and hands them to ado::RunStatement when
 * the command is executed. A parameter is created by the command but joins the statement only once
 * it is appended to the list, and its place there decides which "?" it fills. Object pointers
 * given out carry a reference for the caller, except the one from At. Failures come back as an
 * HRESULT, which the inline wrappers turn into exceptions.
 */
#include "internal.h"

struct Parameters::List {
  std::vector<Parameter*> items;  // held
};

Parameter::Parameter(const _bstr_t& name, DataTypeEnum type, ParameterDirectionEnum direction,
                     long size, const _variant_t& value)
    : Value(this), m_name(name), m_type(type), m_direction(direction), m_size(size), m_value(value) {}

Parameter::~Parameter() = default;

HRESULT Parameter::get_Value(VARIANT* value) {
  if (!value) return E_POINTER;
  // Whatever the target held is overwritten, not freed.
  VariantInit(value);
  return VariantCopy(value, &m_value);
}

HRESULT Parameter::put_Value(VARIANT value) {
  m_value = value;
  return S_OK;
}

Parameters::Parameters() : Count(this), m_list(new List) {}

Parameters::~Parameters() {
  // Gives back the references taken in raw_Append; a parameter that a caller still holds survives
  // the list.
  for (Parameter* p : m_list->items) p->Release();
  delete m_list;
}

HRESULT Parameters::raw_Append(Parameter* parameter) {
  if (!parameter) return ado::FailWith(adErrInvalidArgument);
  parameter->AddRef();
  m_list->items.push_back(parameter);
  return S_OK;
}

HRESULT Parameters::get_Count(long* count) {
  if (!count) return E_POINTER;
  *count = static_cast<long>(m_list->items.size());
  return S_OK;
}

// The index must lie between 0 and Count - 1; it is not checked.
Parameter* Parameters::At(long index) const { return m_list->items[index]; }

Command::Command()
    : ActiveConnection(this), CommandText(this), Parameters(this), m_parameters(new ::Parameters) {}

Command::~Command() = default;

HRESULT Command::putref_ActiveConnection(Connection* connection) {
  m_connection = connection;
  return S_OK;
}

HRESULT Command::get_ActiveConnection(Connection** connection) {
  if (!connection) return E_POINTER;
  *connection = m_connection;
  // With no connection set, the caller gets null together with S_OK.
  if (*connection) (*connection)->AddRef();
  return S_OK;
}

HRESULT Command::put_CommandText(BSTR text) {
  m_text = text;
  return S_OK;
}

HRESULT Command::get_CommandText(BSTR* text) {
  if (!text) return E_POINTER;
  *text = m_text.copy();
  // The caller owns this copy and must free it with SysFreeString.
  return S_OK;
}

HRESULT Command::raw_CreateParameter(BSTR name, DataTypeEnum type, ParameterDirectionEnum direction,
                                     long size, VARIANT value, Parameter** parameter) {
  if (!parameter) return E_POINTER;
  *parameter = nullptr;
  bool known = type == adVarWChar || type == adBSTR || type == adVarChar || type == adInteger;
  // Refused before anything is allocated, with the output already null. For example, adEmpty fails
  // here even with adParamInput.
  if (!known || direction != adParamInput) return ado::FailWith(adErrInvalidArgument);
  *parameter = new Parameter(name, type, direction, size, value);
  (*parameter)->AddRef();
  return S_OK;
}

HRESULT Command::get_Parameters(::Parameters** parameters) {
  if (!parameters) return E_POINTER;
  *parameters = m_parameters;
  (*parameters)->AddRef();
  return S_OK;
}

HRESULT Command::raw_Execute(VARIANT* recordsAffected, VARIANT*, long, Recordset** result) {
  // The VARIANT of parameters and the options are ignored; only the appended list supplies values.
  return ado::RunStatement(m_connection, m_text, m_parameters, recordsAffected, result);
}

