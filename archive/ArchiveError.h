// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What went wrong with the archive file or an export file, in words an
// inspector can act on. Archive operations return this instead of throwing,
// so a failing disk never takes a measurement window down with it.
#include <QString>
#include <utility>
#include <variant>

namespace archive {

enum class Problem {
    CannotOpen,     // the file or its folder cannot be opened or created
    ReadOnly,       // the file may be read but not written
    DiskFull,       // no room left for the new data
    Busy,           // another program held the archive longer than we wait
    Damaged,        // not an archive, or its contents are broken
    TooNew,         // written by a newer version of this program
    NotFound,       // no such download (deleted meanwhile)
    CannotWrite,    // an export file could not be written
    Unreachable,    // the archive's server did not answer or the connection broke off
    AccessDenied,   // the archive's server turned the station's role away
    ReasonMissing,  // a download is deleted only with a reason
    Deleted,        // the download is deleted: nothing is issued for it
    Refused,        // the archive's server will never take this row as it is
    PrefixTaken,    // another station of the lab numbers its protocols with this prefix
    CheckNotValid,  // the lab issues protocols only with a valid check of the tester
    Other,          // anything the database reports that fits none of the above
};

struct ArchiveError {
    Problem problem = Problem::Other;
    QString path;           // the file concerned, or the server's name
    QString detail;         // what the database or the file system said, for support
    bool onServer = false;  // the lab's server, not a file: named as the server

    // "Архив /path/archive.sqlite: на диске нет места (database or disk is full)".
    QString Message() const;
};

// A value or the reason there is none.
template <typename T>
class Outcome {
public:
    Outcome(T value) : state_(std::move(value)) {}
    Outcome(ArchiveError error) : state_(std::move(error)) {}

    bool ok() const { return state_.index() == 0; }
    const T& value() const { return std::get<0>(state_); }
    T& value() { return std::get<0>(state_); }
    const ArchiveError& error() const { return std::get<1>(state_); }

private:
    std::variant<T, ArchiveError> state_;
};

// For operations that give back nothing but success.
struct Done {};

}  // namespace archive
