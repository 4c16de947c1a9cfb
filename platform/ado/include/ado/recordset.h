// Recordset, its fields and their values: the rows of one statement, read
// forward. Releasing the last reference closes the statement.
#pragma once
#include "enums.h"
#include "object.h"

class Recordset;
class Field;
class Fields;
typedef TAdoPtr<Field> FieldPtr;
typedef TAdoPtr<Fields> FieldsPtr;

// One column of the recordset's current row. Values are VT_BSTR, VT_I4, VT_R8
// or VT_NULL.
class ADO_API Field : public CAdoObject {
 public:
  Field(Recordset* recordset, long column);

  HRESULT get_Value(VARIANT* value);
  HRESULT get_Name(BSTR* name);
  inline _variant_t GetValue();
  inline _bstr_t GetName();

  TAdoGetProperty<Field, _variant_t, &Field::GetValue> Value;
  TAdoGetProperty<Field, _bstr_t, &Field::GetName> Name;

 protected:
  ~Field() override;

 private:
  Recordset* m_recordset;  // held
  long m_column;
};

class ADO_API Fields : public CAdoObject {
 public:
  explicit Fields(Recordset* recordset);

  // index: the column's name (case-insensitive) or its 0-based number.
  HRESULT get_Item(VARIANT index, Field** field);
  HRESULT get_Count(long* count);
  inline FieldPtr GetItem(const _variant_t& index);
  inline long GetCount();

  class ItemIndexer {
   public:
    explicit ItemIndexer(Fields* fields) : m_fields(fields) {}
    FieldPtr operator[](const _variant_t& index) const { return m_fields->GetItem(index); }

   private:
    Fields* m_fields;
  } Item;
  TAdoGetProperty<Fields, long, &Fields::GetCount> Count;

 protected:
  ~Fields() override;

 private:
  Recordset* m_recordset;  // held
};

class ADO_API Recordset : public CAdoObject {
 public:
  Recordset();

  HRESULT get_adoEOF(VARIANT_BOOL* eof);
  HRESULT raw_MoveNext();
  HRESULT raw_Close();
  HRESULT get_State(long* state);
  HRESULT get_Fields(::Fields** fields);

  inline VARIANT_BOOL GetadoEOF();
  inline void MoveNext();
  inline void Close();
  inline long GetState();
  inline FieldsPtr GetFields();

  TAdoGetProperty<Recordset, VARIANT_BOOL, &Recordset::GetadoEOF> adoEOF;
  TAdoGetProperty<Recordset, long, &Recordset::GetState> State;
  TAdoGetProperty<Recordset, FieldsPtr, &Recordset::GetFields> Fields;

  struct Impl;
  Impl* GetImpl() const { return m_impl; }

 protected:
  ~Recordset() override;

 private:
  Impl* m_impl;
};

// The wrappers are compiled into the caller, so that their exceptions are
// thrown and caught in one module.
inline VARIANT_BOOL Recordset::GetadoEOF() {
  VARIANT_BOOL eof = VARIANT_TRUE;
  AdoCheck(get_adoEOF(&eof));
  return eof;
}

inline void Recordset::MoveNext() { AdoCheck(raw_MoveNext()); }

inline void Recordset::Close() { AdoCheck(raw_Close()); }

inline long Recordset::GetState() {
  long state = adStateClosed;
  AdoCheck(get_State(&state));
  return state;
}

inline FieldsPtr Recordset::GetFields() {
  ::Fields* fields = nullptr;
  AdoCheck(get_Fields(&fields));
  FieldsPtr ptr;
  ptr.Attach(fields);
  return ptr;
}

inline FieldPtr Fields::GetItem(const _variant_t& index) {
  Field* field = nullptr;
  AdoCheck(get_Item(index, &field));
  FieldPtr ptr;
  ptr.Attach(field);
  return ptr;
}

inline long Fields::GetCount() {
  long count = 0;
  AdoCheck(get_Count(&count));
  return count;
}

inline _variant_t Field::GetValue() {
  _variant_t value;
  AdoCheck(get_Value(&value));
  return value;
}

inline _bstr_t Field::GetName() {
  BSTR name = nullptr;
  AdoCheck(get_Name(&name));
  return _bstr_t(name, false);
}
