// The two command classes: device identity and application lists.
#pragma once
#include <string>

#include "atl.h"
#include "cmd_info_impl.h"

class CUSBDeviceInfoCmd : public atl::CComObjectRootEx<atl::CComSingleThreadModel>,
                          public atl::CComCoClass<CUSBDeviceInfoCmd, &GUID_NULL>,
                          public ICmdInfoImpl<CUSBDeviceInfoCmd> {
 public:
  BEGIN_COM_MAP(CUSBDeviceInfoCmd)
    COM_INTERFACE_ENTRY(ICmdInfo)
  END_COM_MAP()
};

class CAppInfoCMD : public atl::CComObjectRootEx<atl::CComSingleThreadModel>,
                    public atl::CComCoClass<CAppInfoCMD, &GUID_NULL>,
                    public ICmdInfoImpl2<CAppInfoCMD> {
 public:
  BEGIN_COM_MAP(CAppInfoCMD)
    COM_INTERFACE_ENTRY(ICmdInfo)
  END_COM_MAP()

  // The command of one application, its items renamed "0.<field>".
  HRESULT GetAppCmdXml(int appIndex, std::wstring& out);
  // One "data" element per application, its fields as attributes.
  HRESULT ToDataListXml(std::wstring& out);
};

HRESULT CreateUSBDeviceInfoCmd(ICmdInfo** out);
HRESULT CreateAppInfoCmd(ICmdInfo** out);
