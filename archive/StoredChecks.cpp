// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/StoredChecks.h"

#include <algorithm>
#include <map>

namespace archive {

// Reads the stored checks page by page, loads the download behind each and works out its outcome
// against the block as the store returns it now. PassedCheckOn runs the same reading over one day
// and looks for a passed check of one tester. An error from the store at any step ends the reading
// and is returned in place of a partial list.
Outcome<std::vector<StoredCheck>> ReadChecks(ArchiveStore& store, ListFilter filter) {
    constexpr int Page = 500;
    filter.checks = true;
    std::vector<StoredCheck> checks;
    // A lab has a few blocks: each is read once.
    std::map<std::string, std::optional<ReferenceBlock>> blocks;
    std::optional<ListPosition> after;
    for (;;) {
        auto page = store.list(filter, after, Page);
        if (!page.ok()) return page.error();
        for (const DownloadSummary& summary : page.value()) {
            auto loaded = store.load(summary.id);
            if (!loaded.ok()) return loaded.error();
            // A block the store no longer has is kept as an empty optional, so it too is asked for
            // only once.
            if (!blocks.contains(summary.checkBlock)) {
                auto block = store.block(summary.checkBlock);
                if (!block.ok()) return block.error();
                blocks[summary.checkBlock] = block.value();
            }
            const Download& download = loaded.value();
            StoredCheck check{summary.id,
                              download.localTime,
                              download.utcTime,
                              summary.checkBlock,
                              download.conditions.instrument,
                              blocks[summary.checkBlock],
                              std::nullopt};
            if (check.block) check.outcome = OutcomeOf(*check.block, download.results);
            checks.push_back(std::move(check));
        }
        // A short page is the last. With exactly 500 checks a second, empty page is read, and the
        // loop must end here before back() is called on it.
        if (page.value().size() < static_cast<size_t>(Page)) break;
        after = page.value().back().position();
    }
    return checks;
}

Outcome<bool> PassedCheckOn(ArchiveStore& store, const std::string& serial, const QDate& day) {
    const auto checks = ReadChecks(
        store, {.from = QDateTime(day, QTime(0, 0)), .to = QDateTime(day.addDays(1), QTime(0, 0))});
    if (!checks.ok()) return checks.error();
    return std::any_of(checks.value().begin(), checks.value().end(), [&](const StoredCheck& c) {
        return c.instrument.serial == serial && c.passed();
    });
}

}  // namespace archive
