#pragma once
// A report view that keeps what the download put into it.
#include <string>
#include <vector>

#include "results/ReportView.h"

class RecordingView : public results::ReportView {
public:
    void ClearReport() override {
        ++clears;
        lines.clear();
    }
    void AddReportLine(const std::string& line) override { lines.push_back(line); }
    void EnableResultCommands() override { commandsEnabled = true; }

    std::vector<std::string> lines;  // Windows-1251
    int clears = 0;
    bool commandsEnabled = false;
};
