// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The approximation point dialog, "Точка аппроксимации": takes one point and
// inserts it into the scale editor's grid in ascending order of HL reading.
#include <QPoint>
#include <QPointer>
#include <QWidget>

#include "scales/PointGrid.h"
#include "ui/UserDialogs.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {

class PointDialog : public QWidget {
    Q_OBJECT
public:
    // Builds its controls, places and shows itself. "OK" inserts the point
    // into the editor; closing the dialog brings the editor's window back
    // and deletes the dialog, which lives only while that window does.
    PointDialog(ui::UserDialogs& dialogs, scales::PointEditor& editor, QWidget* editorWindow);
    ~PointDialog() override;

    QGroupBox* pointFrame;
    QLabel* readingLabel;
    QLineEdit* readingEdit;
    QLabel* hardnessLabel;
    QLineEdit* hardnessEdit;
    QPushButton* okButton;
    QPushButton* cancelButton;

    void initialize();
    void closing();
    void accept();
    void cancel();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();

    ui::UserDialogs& dialogs_;
    scales::PointEditor& editor_;
    QPointer<QWidget> editorWindow_;
};

// Where the dialog goes on a screen of the given size.
QPoint PointDialogPlace(int screenWidth, int screenHeight);

}  // namespace ui
