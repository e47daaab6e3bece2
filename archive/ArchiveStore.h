// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The archive of downloads: the station's own SQLite file, written so that a
// download is either whole in it or absent, whatever happens to the program
// or the disk; or the lab's PostgreSQL server, where every station's
// downloads meet. Both have the same layout and answer the same calls.
//
// A file whose pages are found broken, when it is opened (quick_check) or
// by any later call, is never written again: it is set aside under a new
// name and a fresh archive is made in its place, where a store call that
// met the damage stores its downloads after all (takeSetAside tells).
//
// Every operation returns its result or an ArchiveError; none throws. After
// a failure the connection is closed and the next call opens the file (or
// reaches the server) afresh, so fixing the cause (freeing the disk, making
// the file writable, starting the server) is enough for the next call to
// succeed.
//
// A store owns its own named connection: several stores may share one file,
// from one thread each. All calls on one store come from the thread that
// made its first call, except abort().
#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "archive/ArchiveError.h"
#include "archive/BatchVerdict.h"
#include "archive/DamagedArchive.h"
#include "archive/Download.h"
#include "archive/Journal.h"
#include "archive/ProtocolNumber.h"
#include "archive/ReferenceBlock.h"
#include "archive/ScaleCheck.h"
#include "archive/ServerAddress.h"
#include "archive/SqlDialect.h"
#include "archive/Tolerance.h"

namespace archive {

// The archive file: the environment's VIRAN3K_ARCHIVE when it is set and
// not empty, otherwise viran3k/archive.sqlite in the user's data folder
// (~/.local/share/viran3k/archive.sqlite).
QString ArchivePath(const QString& environmentValue);
QString ArchivePathFromEnvironment();

struct ListFilter {
    QString text{};                   // found in description or operator, any case; empty: all
    std::optional<QDateTime> from{};  // downloads at or after this instant
    std::optional<QDateTime> to{};    // downloads before this instant
    QString station{};                // made on this station only; empty: every station
    // Of this object only (its designation, Windows-1251); an empty
    // designation: the downloads without an object.
    std::optional<std::string> object{};
    std::string scale{};               // with results of this scale name only; empty: any
    std::optional<Verdict> verdict{};  // with this verdict only
    bool withDeleted = false;          // the deleted downloads too, marked as such
    bool checks = false;  // the checks on reference blocks instead of the batches
};

// Where a page of the list ended; the next page starts after it.
struct ListPosition {
    qint64 utcMs = 0;
    DownloadId id = 0;
};

// An issued protocol: its number and revision. A change to the download
// after an issue makes the next issue a new revision; an issue with no
// change since reprints the revision as it was.
struct ProtocolIssue {
    ProtocolNumber number{};
    int revision = 1;
    QDateTime issued = {};  // when this revision was first issued
    bool reprint = false;   // this revision had been issued before
    // From the second revision on: when the revision it replaces was
    // issued, and why (the reasons given for the changes since, in order).
    std::optional<QDateTime> replacedIssued{};
    QString reason{};
    // What the revision says beyond the download's readings, as its issuer
    // froze it (FrozenProtocol's text); the archive keeps it as given.
    QString frozen{};
};

// A download's latest protocol revision as the list shows it; withdrawn
// ("аннулирован") while the download is deleted.
struct ProtocolState {
    ProtocolNumber number{};
    int revision = 1;
    bool withdrawn = false;

    bool operator==(const ProtocolState&) const = default;
};

// One line of the archive list, without the raw bytes and the results.
struct DownloadSummary {
    DownloadId id = 0;
    QDateTime localTime;
    QDateTime utcTime;
    std::string description;  // Windows-1251, as typed
    std::string operatorName;
    std::string inspectionDate;
    int32_t resultCount = 0;
    std::string scales;  // the distinct scale names in order of first use, joined by ", "
    QString station;
    bool uploaded = false;  // on the lab's server (always, for a line the server lists)
    QByteArray countBytes;  // the count as the instrument announced it (up to 4 bytes)
    DownloadEnd end = DownloadEnd::Complete;
    std::optional<ProtocolState> protocol;  // once a protocol has been issued
    std::string object{};                   // the object's designation; empty: none
    Verdict verdict = Verdict::NotJudged;   // by the download's own limits
    bool deleted = false;
    QString uuid{};
    // Not judged: the scales with readings but without limits, in order of
    // first use (Windows-1251).
    std::vector<std::string> unjudgedScales{};
    std::string checkBlock{};  // a check on this block; empty: a batch

    ListPosition position() const { return {utcTime.toMSecsSinceEpoch(), id}; }
};

struct StoreOptions {
    // How long a call waits for another program's write to finish (on the
    // server: for any lock another connection holds).
    int busyTimeoutMs = 5000;
    // How long the server may take over one statement before it gives it up.
    int statementTimeoutMs = 30000;
    // The station new downloads are stored as made on; empty: the
    // environment's (StationNameFromEnvironment).
    QString station{};
    // The login name journaled as who stored and changed things; empty:
    // the user this program runs as (LoginNameFromEnvironment).
    QString user{};
};

// The login name of the user this program runs as.
QString LoginNameFromEnvironment();

class ArchiveStore {
public:
    // The station's archive file.
    explicit ArchiveStore(QString path, StoreOptions options = {});
    // The lab's server. A store that cannot reach it fails every call with
    // Problem::Unreachable within the address's connect timeout.
    explicit ArchiveStore(ServerAddress server, StoreOptions options = {});
    ~ArchiveStore();
    ArchiveStore(const ArchiveStore&) = delete;
    ArchiveStore& operator=(const ArchiveStore&) = delete;

    // The file, or the server's name; errors name it.
    const QString& path() const { return path_; }
    bool isServer() const { return dialect_->engine == Engine::Postgres; }
    const QString& station() const { return options_.station; }
    const QString& user() const { return options_.user; }

    // Opens the file (creating it and its folder if need be) and brings its
    // layout up to date. Every other call does this itself when needed.
    Outcome<Done> open();

    // Adds the download with its results in one transaction; its id is
    // ignored and the new one returned. It gets a new uuid, this store's
    // station and user, and waits to be uploaded. It keeps the limits in
    // force now for its object (added when new) or, without one, for its
    // scale names; the limits it carries are ignored.
    Outcome<DownloadId> store(const Download& download);
    // Adds several downloads in one transaction: all of them or none.
    Outcome<std::vector<DownloadId>> storeAll(const std::vector<Download>& downloads);

    // Newest first; after: the position of the last line of the previous page.
    Outcome<std::vector<DownloadSummary>> list(const ListFilter& filter,
                                               std::optional<ListPosition> after, int limit);
    Outcome<Download> load(DownloadId id);
    // Removes the download with its results, for good, unjournaled: the
    // owner's tool, never the windows'.
    Outcome<Done> remove(DownloadId id);
    // The download with this uuid, if the archive holds it.
    Outcome<std::optional<DownloadId>> idOf(const QString& uuid);
    // The stations whose downloads the archive holds, in name order.
    Outcome<std::vector<QString>> stations();

    // Uploading. The downloads that wait, oldest first, at most limit.
    Outcome<std::vector<DownloadId>> waiting(int limit);
    Outcome<int64_t> waitingCount();
    // Sets aside a download the server refused for good, with the server's
    // reason: it no longer waits, so it holds up none after it.
    Outcome<Done> setAsideRefused(DownloadId id, const QString& reason);
    // Notes that these downloads reached the server, in one transaction.
    Outcome<Done> markUploaded(const std::vector<DownloadId>& ids, const QDateTime& when);
    // Adds a download another archive stored, with its uuid and station and
    // its results, in one transaction, noting when it arrived. False when
    // a download with that uuid is here already: a second upload of it
    // changes nothing.
    Outcome<bool> receive(const Download& download, const QDateTime& arrived);

    // From any thread: breaks off what the store is doing on the server and
    // makes every later call fail at once, so a thread waiting on a server
    // that went silent can be stopped.
    void abort();

    // The damaged archive this store set aside since it was last asked, once.
    std::optional<SetAside> takeSetAside();

    // Issues the download's protocol: the first revision under the next
    // number of the station's prefix (see ProtocolNumber); after a change
    // to the download since its latest revision, the next revision, which
    // keeps `frozen`; otherwise that latest revision again, with what it
    // froze. `deliver`, when given, writes the protocol as the issue says
    // before the number, the revision and their journal line are kept: when
    // it fails, none is. A deleted download gets none (Problem::Deleted).
    //
    // The prefix is `prefix` until the station has issued a protocol under
    // one; from then on it is that one, whatever is asked. On the lab's
    // server a prefix belongs to the station that first used it, and
    // another station is refused it (Problem::PrefixTaken). The sequence
    // follows the highest the archive holds under the prefix and, on a
    // station, the mark beside its file (see ProtocolMark).
    Outcome<ProtocolIssue> issueProtocol(
        DownloadId id, const QDateTime& now, const QString& prefix, const QString& frozen,
        const std::function<std::optional<ArchiveError>(const ProtocolIssue&)>& deliver = {});
    // On the lab's server: the highest sequence of the station's protocols
    // under its prefix, so that a reinstalled station goes on after it.
    Outcome<int64_t> lastSequenceOf(const QString& station);

    // Limits by scale name (Windows-1251). Setting a tolerance without
    // limits forgets the scale's entry.
    Outcome<ToleranceTable> tolerances();
    Outcome<Done> setTolerance(const std::string& scaleName, const Tolerance& tolerance);

    // Test objects whose designation or name holds the letters, in any
    // case, in designation order, at most limit.
    Outcome<std::vector<TestObject>> objects(const QString& letters, int limit);
    // False when an object with that designation is there already.
    Outcome<bool> addObject(const TestObject& object);
    // An object the designation does not name but reads like: the same
    // letters and digits whatever the case, the punctuation and spaces, or
    // Latin letters typed for Cyrillic ones ("Вал 7" for "Вал-7"). None
    // when the designation names an object, or none is like it.
    Outcome<std::optional<TestObject>> similarObject(const std::string& designation);
    // An object's limits by scale name; setting one without limits forgets it.
    Outcome<ToleranceTable> objectTolerances(const std::string& designation);
    Outcome<Done> setObjectTolerance(const std::string& designation, const std::string& scaleName,
                                     const Tolerance& tolerance);

    // A test object's default conditions for its batches (no instrument);
    // setting them for an unknown object is NotFound.
    Outcome<TestConditions> objectConditions(const std::string& designation);
    Outcome<Done> setObjectConditions(const std::string& designation,
                                      const TestConditions& conditions);
    // The instruments registered, by the tester's serial number; saving one
    // with a registered serial number replaces what it said.
    Outcome<std::vector<Instrument>> instruments();
    Outcome<Done> saveInstrument(const Instrument& instrument);

    // The lab's reference blocks, by id; saving one of an id known replaces it.
    Outcome<std::vector<ReferenceBlock>> blocks();
    Outcome<std::optional<ReferenceBlock>> block(const std::string& id);
    Outcome<Done> saveBlock(const ReferenceBlock& block);
    // The latest check of the tester (its serial number) on a block of the
    // scale, at or before the instant, not deleted; none when there is none.
    Outcome<std::optional<DownloadId>> latestCheck(const std::string& serial,
                                                   const std::string& scaleName,
                                                   const QDateTime& atOrBefore);
    // For each scale of the download, its tester's latest check in that
    // scale before it and where it stands, checks holding `periodDays`.
    Outcome<std::vector<ScaleCheck>> checksFor(const Download& download, int periodDays);

    // Later changes to a stored download, each journaled with what was
    // before and after and the reason given. A change to a download that
    // has a protocol, and every restoring, is refused without a reason
    // (Problem::ReasonMissing), changing nothing. Setting the object keeps
    // the download's limits; setting its limits judges it again by them.
    Outcome<Done> setObject(DownloadId id, const std::optional<std::string>& designation,
                            const QString& reason = {});
    Outcome<Done> setLimits(DownloadId id, const ToleranceTable& limits,
                            const QString& reason = {});
    Outcome<Done> setConditions(DownloadId id, const TestConditions& conditions,
                                const QString& reason = {});
    // Takes the download out of the list, keeping it; always with a reason.
    // Its protocol, if any, is withdrawn until the download is restored and
    // issued again.
    Outcome<Done> markDeleted(DownloadId id, const QString& reason);
    Outcome<Done> restore(DownloadId id, const QString& reason);

    // Journals a scale exchanged with the tester: kind ScaleWritten or
    // ScalesRead, with the records, the port and how it ended.
    Outcome<Done> journalScaleExchange(JournalKind kind, const QString& port,
                                       const QString& outcome, const QByteArray& records);
    // Newest first, at most limit.
    Outcome<std::vector<JournalEntry>> journal(const JournalFilter& filter, int limit);
    // Uploading the journal, after the downloads: the entries that wait,
    // oldest first, at most limit; noting that they reached the server; and
    // adding an entry another archive made, false when it is here already.
    // A change made after a download was uploaded reaches the server this
    // way, as an entry appended, so a station needs no right to update.
    Outcome<std::vector<JournalEntry>> waitingJournal(int limit);
    Outcome<Done> markJournalUploaded(const std::vector<qint64>& ids, const QDateTime& when);
    Outcome<Done> setAsideRefusedJournal(qint64 id, const QString& reason);
    Outcome<bool> receiveJournal(const JournalEntry& entry, const QDateTime& arrived);

private:
    std::optional<ArchiveError> connect();
    // Sets the damaged file aside, once this store's connection to it is closed.
    std::optional<ArchiveError> setAsideDamaged();
    // The archive's name no longer leads to the file this store has open.
    bool fileReplaced() const;
    Outcome<std::vector<DownloadId>> storeOnce(const std::vector<Download>& downloads);
    std::optional<ArchiveError> openFile();
    std::optional<ArchiveError> openServer();
    // The file's settings and layout version; a newer layout is refused.
    std::optional<ArchiveError> readLayout();
    // Every page read once, and the journal switched to write-ahead.
    std::optional<ArchiveError> checkContents();
    std::optional<ArchiveError> migrate();
    // Takes the test objects, the limits and the protocol numbering over
    // from the damaged file set aside, as far as it can be read, into the
    // fresh archive; what was taken is noted in setAside_.
    std::optional<ArchiveError> carryOver();
    std::optional<ArchiveError> runStep(bool& done);
    // What a download is stored as, beside its contents.
    struct Identity {
        QString uuid;
        QString station;
        std::optional<qint64> uploadedMs;
        QString storedBy;
    };
    // Adds the download; added is false when its uuid is here already.
    std::optional<ArchiveError> insert(const Download& download, const Identity& identity,
                                       bool& added, DownloadId& id);
    // Appends the entry in the caller's transaction, as made now by this
    // store's user on its station.
    std::optional<ArchiveError> appendJournal(JournalEntry entry);
    // Notes that these rows of the table reached the server, in one transaction.
    Outcome<Done> markRowsUploaded(const QString& table, const std::vector<qint64>& ids,
                                   const QDateTime& when);
    // Notes the server's reason for refusing this row of the table for good.
    Outcome<Done> markRowRefused(const QString& table, qint64 id, const QString& reason);
    // Adds the entry as it is; added is false when its uuid is here already.
    std::optional<ArchiveError> insertJournal(const JournalEntry& entry,
                                              std::optional<qint64> uploadedMs, bool& added);
    // The journal's rows of a query that ends in "FROM journal".
    Outcome<std::vector<JournalEntry>> journalRows(const QString& sql,
                                                   const std::function<void(QSqlQuery&)>& bind);
    // The prefix the station's next first revision takes (see
    // issueProtocol), taken for it on the server; in the caller's transaction.
    Outcome<QString> prefixFor(const QString& asked, const QString& station);
    // Journals the protocol issued for the download, in the caller's transaction.
    std::optional<ArchiveError> journalIssue(const QString& downloadUuid,
                                             const ProtocolIssue& issue);
    // Deletes or restores, journaled with the reason.
    Outcome<Done> setDeleted(DownloadId id, bool deleting, const QString& reason);
    // ReasonMissing when the reason is blank and one is needed: always, or
    // when the download has a protocol; in the caller's transaction.
    std::optional<ArchiveError> requireReason(DownloadId id, const QString& reason,
                                              bool always = false);
    // The reasons for the changes to the download since its protocol was
    // last issued, in order; none when nothing changed.
    Outcome<std::optional<QStringList>> changesSinceIssue(const QString& downloadUuid);
    // The download's uuid, or NotFound.
    Outcome<QString> uuidOf(DownloadId id);
    // The download's own limits as stored.
    Outcome<ToleranceTable> limitsOf(DownloadId id);
    // The download's own limits, in the caller's transaction.
    std::optional<ArchiveError> insertLimits(DownloadId id, const ToleranceTable& limits);
    // The object the designation names, on the open connection: designations
    // match whatever their case and the spaces around them, as inspectors
    // type them. None when the archive has no such object.
    Outcome<std::optional<TestObject>> matchObject(const std::string& designation);
    // A download's object as the archive knows it, when its designation
    // names one; a new one's designation without the spaces around it.
    std::optional<ArchiveError> useKnownObject(Download& download);
    // An object's default conditions, on the open connection.
    Outcome<TestConditions> defaultConditions(const std::string& designation);
    // A download's conditions completed from its object's defaults.
    std::optional<ArchiveError> completeConditions(Download& download);
    // The limits a download stored now gets.
    Outcome<ToleranceTable> limitsInForce(const Download& download);
    // Fills in the scales without limits of the page's downloads not judged.
    std::optional<ArchiveError> writeBlock(const ReferenceBlock& block);
    // A check stored under this uuid, journaled with its outcome.
    std::optional<ArchiveError> journalCheck(const Download& check, const QString& uuid);
    std::optional<ArchiveError> nameUnjudgedScales(std::vector<DownloadSummary>& page);
    // Runs write in a transaction, committing what it did or none of it.
    std::optional<ArchiveError> inTransaction(
        const std::function<std::optional<ArchiveError>()>& write);
    ArchiveError refuse(Problem problem, const QString& detail);
    ArchiveError fail(const QSqlError& error, Problem fallback = Problem::Other);
    // Closes the connection; leaving a damaged or replaced file as it is,
    // its journal not folded in.
    void disconnect();

    const SqlDialect* dialect_;
    QString path_;
    std::optional<ServerAddress> server_;
    StoreOptions options_;
    QString connectionName_;
    QSqlDatabase db_;
    bool reopen_ = false;
    bool corrupt_ = false;  // the open file's pages were found broken
    std::optional<SetAside> setAside_;
    bool carryOver_ = false;  // setAside_ is new: its file's settings are still to be taken over
    // The open archive file's device and inode.
    std::optional<std::pair<uint64_t, uint64_t>> openFileId_;

    // What abort() reaches from another thread.
    std::mutex abortMutex_;
    bool aborted_ = false;
    int serverSocket_ = -1;
    int wakeFd_ = -1;  // wakes an attempt to reach the server
};

// The downloads with these ids, in the order given; the first that fails
// fails the whole.
Outcome<std::vector<Download>> LoadDownloads(ArchiveStore& store,
                                             const std::vector<DownloadId>& ids);

}  // namespace archive
