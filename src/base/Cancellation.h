// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A long piece of work that another thread may call off: the window cancels a
// reading of the game that nobody waits for any more, and the reading looks at
// the flag between its steps (archives, folders of a zip, trucks).

#include <atomic>
#include <exception>

// Thrown by Cancellation::check() once the work was called off. It is no
// TrinketeerError: a cancelled reading is no failure to report.
class WorkCancelled : public std::exception {
public:
    const char* what() const noexcept override { return "cancelled"; }
};

class Cancellation {
public:
    void cancel() { cancelled_.store(true, std::memory_order_relaxed); }
    bool isCancelled() const { return cancelled_.load(std::memory_order_relaxed); }
    // Throws WorkCancelled when cancelled.
    void check() const
    {
        if (isCancelled())
            throw WorkCancelled();
    }

private:
    std::atomic<bool> cancelled_{false};
};

// For callers that may give no cancellation at all.
inline void checkCancelled(const Cancellation* cancellation)
{
    if (cancellation)
        cancellation->check();
}
