// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Cases that must not touch the test process itself run in a forked child
// that hands its few numbers back through a pipe: a lowered file size limit,
// or another user. Tests run as root, and permission bits do not stop root,
// so a case about a file or folder the operator may not write runs as user
// 65534 (nobody); run by an ordinary user, the child keeps that user, for
// whom the permission bits already hold.
#include <functional>
#include <vector>

using Probe = std::function<std::vector<int>()>;

// The numbers `probe` gave in the child; empty when it did not finish.
std::vector<int> InChild(const Probe& probe);

// The same, with the child running as nobody; empty when it could not.
std::vector<int> AsNobody(const Probe& probe);
