// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Every test process starts headless, with COM1 ... COM4 mapped to paths
// that do not exist, so no test ever reaches the machine's own serial
// ports; a test that needs a port maps it itself.
void PrepareTestEnvironment();
