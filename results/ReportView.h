#pragma once
// The main window as the download sees it: the three edits it reads and the
// report memo and buttons it fills.
#include <string>

namespace results {

// The texts of the description, operator and date edits, Windows-1251.
struct ReportEdits {
    std::string description;     // Edit1, "Описание"
    std::string operatorName;    // Edit2, "Оператор"
    std::string inspectionDate;  // Edit3, "Дата контроля"
};

class ReportView {
public:
    virtual ~ReportView() = default;
    virtual void ClearReport() = 0;
    // Appends one line, Windows-1251, after the last one.
    virtual void AddReportLine(const std::string& line) = 0;
    // Makes the print and save commands usable.
    virtual void EnableResultCommands() = 0;
};

}  // namespace results
