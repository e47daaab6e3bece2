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
#include "ui/PointDialog.h"
#include "ui/PointGridWidget.h"
#include "ui/PortChoice.h"
#include "ui/UserDialogs.h"
#include "ui/archive/CalibrationCurveView.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {

class ScaleEditorWindow : public QWidget,
                          public scales::PointEditor,
                          public scales::ScaleEditorView {
    Q_OBJECT
public:
    // Builds its controls, places and shows itself. The write command talks to the instrument on
    // the port the main window has selected. Closing the window deletes it.
    ScaleEditorWindow(ui::UserDialogs& dialogs, ui::Conversations& instrument,
                      const ui::PortChoice& port);
    ~ScaleEditorWindow() override;

    QGroupBox* scaleFrame;
    QLabel* nameLabel;
    QLineEdit* nameEdit;
    QLabel* decimalsLabel;
    QComboBox* decimalsBox;
    QLabel* pointCountLabel;
    QLineEdit* pointCountEdit;
    QLabel* pointsLabel;
    PointGridWidget* pointGrid;
    QPushButton* addButton;
    QPushButton* deleteButton;
    QPushButton* loadButton;
    QPushButton* saveButton;
    QPushButton* writeButton;
    QPushButton* exitButton;
    // "Кривая": the calibration curve beside the editor, following the grid.
    QPushButton* curveButton;
    ui::FileDialog openDialog;
    ui::FileDialog saveDialog;

    int32_t pointsPresent = 0;
    int32_t selectedRow = 0;

    void initialize();
    void closing();
    void addPoint();
    void deletePoint();
    void loadScale();
    void saveScale();
    void writeScale();
    void quit();
    void selectCell(int column, int row);
    void showCurve();

    // The point dialog while it is open; null otherwise.
    PointDialog* pointDialog() const;
    // The curve window while it is open; null otherwise.
    archive::ui::CalibrationCurveView* curveView() const { return curve_; }
    // The grid's points whose two cells both hold whole numbers.
    std::vector<std::pair<int, int>> gridPoints() const;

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
    void buildControls();
    void loadScaleFile(const QString& path);
    void followGrid();

    ui::UserDialogs& dialogs_;
    ui::Conversations& instrument_;
    const ui::PortChoice& port_;
    QPointer<PointDialog> pointDialog_;
    QPointer<archive::ui::CalibrationCurveView> curve_;
};

// Where the editor goes on a screen of the given size.
QPoint EditorPlace(int screenWidth, int screenHeight);

}  // namespace ui
