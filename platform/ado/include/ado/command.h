// Command: a statement with bound parameters (text and 32-bit integers) run
// on a connection. Parameter values never become part of the statement text.
#pragma once
#include "connection.h"
#include "enums.h"
#include "object.h"
#include "recordset.h"

// A value to bind, with its type, direction and size fixed at construction. Only the value can
// change later, so one appended parameter can serve several executions with a new Value each time.
class ADO_API Parameter : public CAdoObject {
 public:
  // The new object has a count of zero. It needs an AddRef or a TAdoPtr before anything calls
  // Release on it.
  Parameter(const _bstr_t& name, DataTypeEnum type, ParameterDirectionEnum direction, long size,
            const _variant_t& value);

  HRESULT get_Value(VARIANT* value);
  HRESULT put_Value(VARIANT value);
  inline _variant_t GetValue();
  inline void PutValue(const _variant_t& value);
  DataTypeEnum GetType() const { return m_type; }

  // Reading goes through GetValue and assigning through PutValue, so both can throw _com_error.
  TAdoProperty<Parameter, _variant_t, &Parameter::GetValue, &Parameter::PutValue> Value;

 protected:
  // Protected, so that an object can only be made with new and ends through Release, not by a
  // delete or by leaving a scope.
  ~Parameter() override;

 private:
  _bstr_t m_name;
  DataTypeEnum m_type;
  ParameterDirectionEnum m_direction;
  long m_size;
  _variant_t m_value;
};
typedef TAdoPtr<Parameter> _ParameterPtr;

class ADO_API Parameters : public CAdoObject {
 public:
  Parameters();

  // The list takes a reference of its own; the caller keeps its reference and still has to release
  // it.
  HRESULT raw_Append(Parameter* parameter);
  HRESULT get_Count(long* count);
  inline void Append(Parameter* parameter);
  inline long GetCount();
  // The layer's own access, in the order appended (no reference added).
  Parameter* At(long index) const;

  TAdoGetProperty<Parameters, long, &Parameters::GetCount> Count;

 protected:
  ~Parameters() override;

 private:
  // Only declared here, which keeps the std::vector inside it out of the exported class and out of
  // callers' code.
  struct List;
  List* m_list;
};
typedef TAdoPtr<Parameters> ParametersPtr;

class ADO_API Command : public CAdoObject {
 public:
  Command();

  HRESULT putref_ActiveConnection(Connection* connection);
  HRESULT get_ActiveConnection(Connection** connection);
  HRESULT put_CommandText(BSTR text);
  HRESULT get_CommandText(BSTR* text);
  // type adVarWChar, adBSTR or adVarChar for text, adInteger for a 32-bit integer.
  HRESULT raw_CreateParameter(BSTR name, DataTypeEnum type, ParameterDirectionEnum direction,
                              long size, VARIANT value, Parameter** parameter);
  // The type needs its leading "::" because the property member named Parameters hides the class
  // name within Command.
  HRESULT get_Parameters(::Parameters** parameters);
  // Runs the text with the appended parameters, in their order, for its "?" marks.
  HRESULT raw_Execute(VARIANT* recordsAffected, VARIANT* parameters, long options,
                      Recordset** result);

  inline _ConnectionPtr GetActiveConnection();
  inline void PutActiveConnection(const _ConnectionPtr& connection);
  inline _bstr_t GetCommandText();
  inline void PutCommandText(const _bstr_t& text);
  // Without a value the parameter holds vtMissing until its Value is assigned.
  inline _ParameterPtr CreateParameter(const _bstr_t& name, DataTypeEnum type,
                                ParameterDirectionEnum direction, long size,
                                const _variant_t& value = vtMissing);
  inline ParametersPtr GetParameters();
  inline _RecordsetPtr Execute(VARIANT* recordsAffected, VARIANT* parameters, long options);

  TAdoProperty<Command, _ConnectionPtr, &Command::GetActiveConnection,
               &Command::PutActiveConnection>
      ActiveConnection;
  TAdoProperty<Command, _bstr_t, &Command::GetCommandText, &Command::PutCommandText> CommandText;
  // Its operator-> returns a ParametersPtr, whose own operator-> is then applied, so
  // command->Parameters->Append(p) reaches the list itself.
  TAdoGetProperty<Command, ParametersPtr, &Command::GetParameters> Parameters;

 protected:
  ~Command() override;

 private:
  // Holds a reference, so the connection object lives at least as long as the command points to
  // it.
  _ConnectionPtr m_connection;
  _bstr_t m_text;
  // Created with the command and never replaced; parameters appended for one execution are still
  // there for the next.
  ParametersPtr m_parameters;
};
typedef TAdoPtr<Command> _CommandPtr;

// The wrappers are compiled into the caller, so that their exceptions are
// thrown and caught in one module.
inline _variant_t Parameter::GetValue() {
  // Must start out empty: get_Value initializes its target without clearing it, so an earlier
  // string would leak.
  _variant_t value;
  AdoCheck(get_Value(&value));
  return value;
}

inline void Parameter::PutValue(const _variant_t& value) { AdoCheck(put_Value(value)); }

inline void Parameters::Append(Parameter* parameter) { AdoCheck(raw_Append(parameter)); }

inline long Parameters::GetCount() {
  long count = 0;
  AdoCheck(get_Count(&count));
  return count;
}

// Null when no connection was set; nothing here can fail, so there is no AdoCheck.
inline _ConnectionPtr Command::GetActiveConnection() { return m_connection; }

inline void Command::PutActiveConnection(const _ConnectionPtr& connection) {
  AdoCheck(putref_ActiveConnection(connection));
}

inline _bstr_t Command::GetCommandText() { return m_text; }

inline void Command::PutCommandText(const _bstr_t& text) { AdoCheck(put_CommandText(text)); }

inline _ParameterPtr Command::CreateParameter(const _bstr_t& name, DataTypeEnum type,
                                       ParameterDirectionEnum direction, long size,
                                       const _variant_t& value) {
  Parameter* parameter = nullptr;
  AdoCheck(raw_CreateParameter(name, type, direction, size, value, &parameter));
  _ParameterPtr ptr;
  // raw_CreateParameter hands over one reference and Attach takes it without adding another.
  // Building the pointer from parameter directly would raise the count to 2, and the object would
  // never be freed.
  ptr.Attach(parameter);
  return ptr;
}

inline ParametersPtr Command::GetParameters() { return m_parameters; }

inline _RecordsetPtr Command::Execute(VARIANT* recordsAffected, VARIANT* parameters, long options) {
  Recordset* result = nullptr;
  // On failure this throws before any pointer is attached, so the lines below see only a
  // successful result.
  AdoCheck(raw_Execute(recordsAffected, parameters, options, &result));
  _RecordsetPtr recordset;
  // Takes over the reference that came with the result, as in CreateParameter.
  recordset.Attach(result);
  return recordset;
}
