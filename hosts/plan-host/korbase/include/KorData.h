// The host's data-model classes as its shared headers declare them. The base
// library defines the out-of-line members; the extension libraries compile
// the inline ones from this header and export them with the classes.
#pragma once
#include <mfc/mfc.h>

#if defined(KORBASE_BUILD) || defined(VIREOPLAN_BUILD)
#define KOR_CLASS __declspec(dllexport)
#else
#define KOR_CLASS __declspec(dllimport)
#endif

class KOR_CLASS CAttribute : public CObject {
 public:
  ~CAttribute() override {}
};

class KOR_CLASS CColor : public CAttribute {
 public:
  ~CColor() override {}
  COLORREF m_color = 0;
};

class KOR_CLASS CUcs : public CAttribute {
 public:
  ~CUcs() override {}
  double m_origin[3] = {};
};

class KOR_CLASS CSystemInfo : public CAttribute {
 public:
  ~CSystemInfo() override {}
  CString m_strUnit;
  CString m_strVersion;
};

class KOR_CLASS CLtype : public CAttribute {
 public:
  ~CLtype() override {}
  CString m_names[200];
};

class KOR_CLASS CLayer : public CAttribute {
 public:
  ~CLayer() override {}
  CString m_names[120];
  CString m_comments[120];
};

class KOR_CLASS CCommonAttrib : public CAttribute {
 public:
  ~CCommonAttrib() override {}
  CString m_strLayer;
  CString m_strLtype;
};

class CBase;
typedef CTypedPtrList<CPtrList, CBase*> CBaseList;

// A drawing entity; plain entities have no children.
class KOR_CLASS CBase : public CObject {
 public:
  CBase();
  ~CBase() override;
  virtual CBaseList* GetChildlist() { return nullptr; }
};

// An entity made of child entities, which it owns.
class KOR_CLASS CGroup : public CBase {
 public:
  CGroup();
  ~CGroup() override;
  CBaseList* GetChildlist() override { return &m_childList; }

 protected:
  CBaseList m_childList;
};

class KOR_CLASS CArc : public CBase {
 public:
  ~CArc() override {}
};
class KOR_CLASS CCircle : public CBase {
 public:
  ~CCircle() override {}
};
class KOR_CLASS CLine : public CBase {
 public:
  ~CLine() override {}
};
class KOR_CLASS CPot : public CBase {
 public:
  ~CPot() override {}
};

class KOR_CLASS CSolid : public CGroup {
 public:
  ~CSolid() override {}
};

class KOR_CLASS CHatch : public CGroup {
 public:
  ~CHatch() override {}
  CString m_strPattern;
};

class KOR_CLASS CDimension : public CGroup {
 public:
  ~CDimension() override {}
  CString m_strText;
};

// A process card; its children are its continuation pages (cards as well).
class KOR_CLASS CCard : public CGroup {
 public:
  CCard(const char* name, short id, short secondKey, BYTE flag = 0, int pageNum = 0);
  ~CCard() override;
  int GetPageNum() { return m_nPageNum; }
  // Appends a continuation page (owned by this card) with the next page number.
  CCard* AddPage(const char* name, short id, short secondKey);

  BYTE m_byFlag;  // 0x80: a card of the host's own kind
  short m_nId;
  short m_nSecondKey;
  CString m_strName;
  int m_nPageNum;
};

class KOR_CLASS CColumn : public CBase {
 public:
  ~CColumn() override {}
  int GetContinueColumnNum() { return m_nContinueColumnNum; }

  CString m_strTableName;  // the library table its cells pick from
  CString m_strFieldName;
  int m_nContinueColumnNum = 0;
};

class KOR_CLASS CTable : public CGroup {
 public:
  ~CTable() override {}
  int GetColumnNum() { return m_nColumnNum; }
  int m_nColumnNum = 0;
};

typedef CTypedPtrList<CObList, CCard*> CCardList;
