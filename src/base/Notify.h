// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Telling a caller through a callback it may have left empty.

#include <utility>

// Calls callback with args when the caller set it; an empty one means the
// caller does not want to hear of it.
template <typename Callback, typename... Args>
void notify(const Callback& callback, Args&&... args)
{
    if (callback)
        callback(std::forward<Args>(args)...);
}
