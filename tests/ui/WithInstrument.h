// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window with COM1 wired to a simulated instrument over a real
// pseudo-terminal; message boxes and dialogs answered by the test.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QThread>
#include <cstdlib>
#include <memory>

#include "instrument/PosixSerialLine.h"
#include "sim/Instrument.h"
#include "tests/support/ScriptedUi.h"
#include "tests/ui/RealLine.h"
#include "text/Cp1251.h"
#include "ui/MainWindow.h"

class WithInstrument : public ::testing::Test {
protected:
    // The conversations wait as long as `durations` say.
    explicit WithInstrument(instrument::Durations durations = ShortDurations) : real(durations) {}

    void SetUp() override {
        instrument.SetRate(0);
        instrument.Start();
        ::setenv("VIRAN3K_COM1", instrument.SlavePath().c_str(), 1);
        form = std::make_unique<ui::MainWindow>(ui, real.conversations);
        form->show();
    }
    void TearDown() override {
        form.reset();
        instrument.Stop();
        ::setenv("VIRAN3K_COM1", "/nonexistent/viran3k-com1", 1);
    }

    QStringList MemoLines() const { return form->reportMemo->toPlainText().split('\n'); }

    // The last download's storing in the archive, on the archive's worker,
    // has ended and the windows have been told.
    bool StoringEnded() {
        for (QDeadlineTimer limit(60000);
             form->inspectionArchive().Storing() && !limit.hasExpired(); QThread::msleep(2))
            QApplication::processEvents();
        return !form->inspectionArchive().Storing();
    }

    // A file the program writes on a worker (whole, under its name only
    // once complete) is there.
    static bool FileWritten(const QString& path) {
        for (QDeadlineTimer limit(60000); !QFile::exists(path) && !limit.hasExpired();
             QThread::msleep(2))
            QApplication::processEvents();
        return QFile::exists(path);
    }

    // The port is free again: the conversation closed it.
    bool PortIsFree() {
        instrument::PosixSerialLine probe;
        return probe.Open(instrument.SlavePath()) == 0;
    }

    static sim::Measurement M(const char* name, int16_t reading, uint8_t decimals) {
        return {text::Cp1251(name), reading, decimals};
    }

    ScriptedUi ui;
    sim::Instrument instrument;
    RealLine real;
    std::unique_ptr<ui::MainWindow> form;
};
