// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Журнал": every change made to stored downloads and every scale
// exchanged with the tester, newest first, with who, when and where,
// what was before and after, and why. It can be narrowed to one download
// and to one kind of entry. The journal is read on a worker of its own.
#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

#include "archive/ArchiveWorker.h"
#include "archive/Journal.h"

class QCheckBox;
class QLineEdit;
class QComboBox;
class QTableWidget;

namespace archive::ui {

class JournalWindow : public QWidget {
    Q_OBJECT

public:
    // The most recent entries the window lists.
    static constexpr int EntriesShown = 1000;
    enum Column { Time, Who, Station, Kind, Download, Change, Reason, Exchange, ColumnCount };

    // Over the archive file path; downloadUuid and downloadLabel name the
    // download the list may be narrowed to, when one is selected.
    JournalWindow(const QString& path, const QString& station, const QString& downloadUuid = {},
                  const QString& downloadLabel = {}, QWidget* parent = nullptr);
    ~JournalWindow() override;

    QTableWidget* table() const { return table_; }
    QComboBox* kindBox() const { return kind_; }
    QCheckBox* downloadBox() const { return download_; }
    // Narrows the journal to the download with this protocol number.
    QLineEdit* protocolEdit() const { return protocol_; }
    // No part of the journal is awaited from the worker.
    bool settled() const { return awaited_ == 0; }
    // Reads the journal again.
    void reload();

signals:
    void failed(const QString& message);

private:
    void showEntries(const std::vector<JournalEntry>& entries);

    std::unique_ptr<ArchiveWorker> worker_;
    QString downloadUuid_;
    QComboBox* kind_;
    QCheckBox* download_;
    QLineEdit* protocol_;
    QTableWidget* table_;
    int awaited_ = 0;
    unsigned asked_ = 0;
};

}  // namespace archive::ui
