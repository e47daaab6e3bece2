// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Lock files must not outlive the program when it is stopped by Ctrl+C, by
// `kill`, by its terminal closing or by Ctrl+\ (SIGINT, SIGTERM, SIGHUP,
// SIGQUIT): the lock would then name a dead process until someone else
// cleans it up. The paths of held lock files are kept here, in fixed
// buffers a signal handler can read, and the handler removes them before the
// process dies of the signal as it would have without us.
//
// The handler goes in only where the signal has its default action when a
// lock is taken. A signal the program ignores stays ignored;
// a signal the program handles itself stays with its handler, which then
// owns the orderly exit (PortLock's destructor removes the file). A handler
// the program installs later replaces ours for that signal, with the same
// result. SIGKILL cannot be caught: a lock left that way names a dead
// process and the next program replaces it.
//
// The port itself is left as it was found too: before the lock files go,
// the handler puts back the settings each open port had (tcsetattr) and
// takes it out of exclusive mode (TIOCNXCL), both async-signal-safe, so
// that another user's program may open it at once.
#include <termios.h>

#include <string>

namespace instrument {

// Registers a held lock file. False when the path is too long or every
// slot is taken (the lock still holds; it is then only not removed on a
// signal).
bool RemoveOnSignal(const std::string& path);

// Forgets a lock file about to be removed, so a signal arriving after that
// cannot remove a file another process has taken since.
void ForgetOnSignal(const std::string& path);

// Registers an open port: on a signal, saved (when not null) is put back
// on fd and exclusive mode is left. False when every slot is taken.
bool RestoreOnSignal(int fd, const termios* saved);

// Forgets a port about to be closed, before its descriptor may be reused.
void ForgetPortOnSignal(int fd);

// Whether this process holds the lock file: a lock naming our own pid that
// is not registered was left by an earlier process that had the same pid.
bool HeldByThisProcess(const std::string& path);

}  // namespace instrument
