// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Объект контроля": an editable list of the archive's test objects, read
// on the archive's worker, with a completer (a few letters of the
// designation or the name find it) and "+" for a new object, added on the
// worker too; one that reads like a known object is added only when the
// inspector says so. The first items are "без объекта" and, where the chooser
// filters a list, "все объекты".
#include <QWidget>
#include <optional>
#include <string>

#include "archive/ArchiveWorker.h"
#include "archive/TestConditions.h"
#include "archive/TestObject.h"

class QComboBox;
class QToolButton;

namespace archive::ui {

class ObjectChooser : public QWidget {
    Q_OBJECT

public:
    enum class Use {
        Naming,     // names a download's object: an object or none
        Filtering,  // narrows a list: every object, none, or one
    };
    ObjectChooser(ArchiveWorker& worker, Use use, QWidget* parent = nullptr);
    ~ObjectChooser() override;

    // The object chosen; none when "без объекта" (or "все объекты") is.
    std::optional<TestObject> chosen() const;
    // What a list filter takes: none for every object, an empty designation
    // for the downloads without one.
    std::optional<std::string> filterDesignation() const;
    // Chooses the object, known to the archive or not; none: "без объекта".
    void choose(const std::optional<TestObject>& object);
    // Reads the archive's objects again.
    void reload();
    // No list of objects is awaited from the worker.
    bool settled() const { return awaited_ == 0; }

    QComboBox* box() const { return box_; }
    QToolButton* addButton() const { return add_; }

signals:
    void chosenChanged();
    // A new object could not be added, or the archive set a damaged file
    // aside, in words. (A list that cannot be read says why in its tooltip:
    // the object chosen stays usable.)
    void failed(const QString& message);

private:
    enum Kind { Every, None, One };
    void fill(const std::vector<TestObject>& objects);
    void addItem(const TestObject& object);
    void addNew();
    // Asks whether a designation like a known object's names a new one.
    bool addSimilar(const TestObject& known, const TestObject& typed);
    void add(const TestObject& object, const TestConditions& conditions);
    void settleText();

    ArchiveWorker& worker_;
    Use use_;
    QComboBox* box_;
    QToolButton* add_;
    int awaited_ = 0;
};

}  // namespace archive::ui
