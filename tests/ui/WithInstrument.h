#pragma once
// The main window with COM1 wired to a simulated instrument over a real
// pseudo-terminal; message boxes and dialogs answered by the test.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <cstdlib>
#include <memory>

#include "app/Unit1.h"
#include "link/PosixSerialDevice.h"
#include "platform/Cp1251.h"
#include "sim/Instrument.h"
#include "tests/support/ScriptedUi.h"

class WithInstrument : public ::testing::Test {
protected:
    void SetUp() override {
        instrument.SetRate(0);
        instrument.Start();
        ::setenv("VIRAN3K_COM1", instrument.SlavePath().c_str(), 1);
        form = std::make_unique<TForm1>(device);
        form->show();
    }
    void TearDown() override {
        form.reset();
        instrument.Stop();
        ::setenv("VIRAN3K_COM1", "/nonexistent/viran3k-com1", 1);
    }

    QStringList MemoLines() const { return form->Memo1->toPlainText().split('\n'); }

    // The port is free again: the conversation closed it.
    bool PortIsFree() {
        comm::PosixSerialDevice probe;
        const comm::HANDLE h = probe.Open(instrument.SlavePath());
        if (h == comm::INVALID_HANDLE_VALUE) return false;
        probe.Close(h);
        return true;
    }

    static sim::Measurement M(const char* name, int16_t reading, uint8_t decimals) {
        return {platform::Cp1251(name), reading, decimals};
    }

    ScriptedUi ui;
    sim::Instrument instrument;
    comm::PosixSerialDevice device;
    std::unique_ptr<TForm1> form;
};
