// SPDX-License-Identifier: GPL-3.0-or-later
// On Windows a file open in another program without FILE_SHARE_DELETE cannot
// be replaced; asking for it without any sharing tells whether it is open.
#include "mod/HeldOpen.h"

#include "base/LongPath.h"

#include <windows.h>

bool isHeldOpenElsewhere(const QString& path)
{
    const HANDLE handle = ::CreateFileW(longNativePath(path).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                        FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle != INVALID_HANDLE_VALUE) {
        ::CloseHandle(handle);
        return false;
    }
    return ::GetLastError() == ERROR_SHARING_VIOLATION;
}
