// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Windows only: whether the tests run under Wine rather than on a real
// Windows. A few behaviours of the real system (Schannel's refusal of a
// certificate, symbolic links) cannot be tested under Wine; those tests ask
// this at run time and skip only there.

#include <windows.h>

// Wine's ntdll exports wine_get_version; Windows' own never does.
inline bool runningUnderWine()
{
    const HMODULE ntdll = ::GetModuleHandleW(L"ntdll.dll");
    return ntdll && ::GetProcAddress(ntdll, "wine_get_version");
}
