#pragma once
// The class library's common dialogs on Qt: each object keeps its title,
// filter and last confirmed file name between showings.
#include <QString>

class QPrinter;
class QWidget;

namespace platform {

class TFileDialog {
public:
    enum Kind { Open, Save };
    explicit TFileDialog(Kind kind, QString filter = {}) : kind_(kind), Filter(std::move(filter)) {}

    // Shows the dialog modally; true when a file was chosen (then in FileName).
    bool Execute(QWidget* parent);

private:
    Kind kind_;

public:
    QString Filter;  // "Описание|*.ext|..." as the class library writes it
    QString Title;
    QString FileName;
};

class TOpenDialog : public TFileDialog {
public:
    explicit TOpenDialog(QString filter = {}) : TFileDialog(Open, std::move(filter)) {}
};

class TSaveDialog : public TFileDialog {
public:
    explicit TSaveDialog(QString filter = {}) : TFileDialog(Save, std::move(filter)) {}
};

class TPrintDialog {
public:
    // True when the operator chose to print; the choice applies to printer.
    bool Execute(QPrinter& printer, QWidget* parent);
};

// "A|*.a|B|*.*" -> "A (*.a);;B (*.*)"
QString QtFilterFromVcl(const QString& filter);

}  // namespace platform
