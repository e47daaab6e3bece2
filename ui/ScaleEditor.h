// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The scale editor, "Программирование": the name, decimal places and points
// of one calibration scale, with the commands that add and delete points,
// load and save scale files and write the scale into the instrument.
#include <QPoint>
#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "scales/EditorScale.h"
#include "scales/PointGrid.h"
#include "ui/Conversations.h"
#include "ui/PointGridWidget.h"
#include "ui/PortChoice.h"
#include "ui/UserDialogs.h"
#include "ui/archive/CalibrationCurveView.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TForm2 : public QWidget, public scales::PointEditor, public scales::ScaleEditorView {
    Q_OBJECT
public:
    // Stores itself in Form2, builds its controls, runs FormCreate and shows
    // itself. The write command talks to the instrument on the port the main
    // window has selected. Closing the window deletes it.
    TForm2(ui::UserDialogs& dialogs, ui::Conversations& instrument, const ui::PortChoice& port);
    ~TForm2() override;

    QGroupBox* GroupBox1;
    QLabel* Label1;
    QLineEdit* Edit1;
    QLabel* Label2;
    QComboBox* ComboBox1;
    QLabel* Label3;
    QLineEdit* Edit2;
    QLabel* Label4;
    PointGridWidget* StringGrid1;
    QPushButton* Button1;
    QPushButton* Button2;
    QPushButton* Button3;
    QPushButton* Button4;
    QPushButton* Button5;
    QPushButton* Button6;
    // "Кривая": the calibration curve beside the editor, following the grid.
    QPushButton* CurveButton;
    ui::FileDialog OpenDialog1;
    ui::FileDialog SaveDialog1;

    int32_t FHasPoints = 0;
    int32_t FSelectedRow = 0;

    void FormCreate();
    void FormClose();
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();
    void Button6Click();
    void StringGrid1SelectCell(int ACol, int ARow);
    void CurveButtonClick();

    // The curve window while it is open; null otherwise.
    archive::ui::CalibrationCurveView* Curve() const { return curve_; }
    // The grid's points whose two cells both hold whole numbers.
    std::vector<std::pair<int, int>> GridPoints() const;

    // The editor as its point commands reach it.
    scales::PointGrid& Grid() override;
    int32_t& HasPoints() override;
    void SetPointCountText(const std::string& text) override;

    // The editor as the write command and the Save command read it.
    std::string NameText() const override;
    int DecimalsIndex() const override;
    int RowCount() const override;
    std::string CellText(int column, int row) const override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildControls();
    void LoadScaleFile(const QString& path);
    void FollowGrid();

    ui::UserDialogs& dialogs_;
    ui::Conversations& instrument_;
    const ui::PortChoice& port_;
    QPointer<archive::ui::CalibrationCurveView> curve_;
};

// The open editor; null while none is open.
extern TForm2* Form2;

// Where the editor goes on a screen of the given size.
QPoint EditorPlace(int screenWidth, int screenHeight);
