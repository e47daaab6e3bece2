// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whoever watches a conversation on the line: told of every step and its
// outcome, after the step. The conversation works the same with nobody
// watching.
#include "instrument/SerialLine.h"

namespace instrument {

class LineObserver {
public:
    virtual ~LineObserver() = default;
    // The device opened; its descriptor.
    virtual void Opened(int /*descriptor*/) {}
    // The device did not open, or the port name stands for none.
    virtual void OpenFailed() {}
    virtual void Configured(int /*error*/) {}
    virtual void Wrote(const Transfer& /*done*/) {}
    virtual void ReadSome(const Transfer& /*done*/) {}
    virtual void Closed() {}
};

}  // namespace instrument
