#pragma once
// Win32 only. mingw-w64's headers lack IRestrictedErrorInfo; this declares the
// two documented methods, in their documented order, and the interface's IID.

#include <windows.h>
#include <oaidl.h>

namespace kelmo::win32 {

// {82BA7092-4C88-427D-A7BC-16DD93FEB67E}
inline constexpr IID kIidRestrictedErrorInfo = {
    0x82BA7092, 0x4C88, 0x427D, {0xA7, 0xBC, 0x16, 0xDD, 0x93, 0xFE, 0xB6, 0x7E}};

struct IRestrictedErrorInfo : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE GetErrorDetails(BSTR* description, HRESULT* error,
                                                    BSTR* restricted_description,
                                                    BSTR* capability_sid) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetReference(BSTR* reference) = 0;
};

}  // namespace kelmo::win32
