// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/WithoutRoot.h"

#include <sys/wait.h>
#include <unistd.h>

// Forks because giving up root cannot be undone: the child changes its user and runs check, and
// the calling process keeps its own.
int runWithoutRoot(const std::function<int()>& check)
{
    const pid_t child = ::fork();
    if (child == -1)
        return -1;
    if (child == 0) {
        // The group goes first: after setuid the process is no longer root and setgid would fail.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(CouldNotGiveUpRoot);
        int status = CheckThrew;
        try {
            status = check();
        } catch (...) {
        }
        // _exit: the child must not run the test program's exit handlers.
        ::_exit(status);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}
