// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/ArchiveSchema.h"

namespace archive::schema {

const std::vector<Step>& Steps() {
    static const std::vector<Step> steps = {
        // 1: downloads and their results. The list shows the result count
        // and the scale names of every download, so they are kept with the
        // download instead of being counted over all results page by page.
        // Texts stay Windows-1251 bytes (BLOB); search_text is the lower-case
        // UTF-8 of description and operator, which SQLite cannot fold itself.
        {
            "CREATE TABLE downloads ("
            " id INTEGER PRIMARY KEY,"
            " utc_ms INTEGER NOT NULL,"
            " local_time TEXT NOT NULL,"
            " port_name BLOB NOT NULL,"
            " device_path BLOB NOT NULL,"
            " description BLOB NOT NULL,"
            " operator BLOB NOT NULL,"
            " inspection_date BLOB NOT NULL,"
            " raw_bytes BLOB NOT NULL,"
            " ending TEXT NOT NULL,"
            " result_count INTEGER NOT NULL,"
            " scales BLOB NOT NULL,"
            " search_text TEXT NOT NULL)",
            "CREATE INDEX downloads_by_time ON downloads (utc_ms)",
            "CREATE TABLE results ("
            " download_id INTEGER NOT NULL REFERENCES downloads (id) ON DELETE CASCADE,"
            " number INTEGER NOT NULL,"
            " scale BLOB NOT NULL,"
            " reading INTEGER NOT NULL,"
            " decimals INTEGER NOT NULL,"
            " value_text BLOB NOT NULL,"
            " PRIMARY KEY (download_id, number)) WITHOUT ROWID",
        },
        // 2: tolerance limits the inspector set per scale name.
        {
            "CREATE TABLE tolerances ("
            " scale BLOB PRIMARY KEY,"
            " lower_limit REAL,"
            " upper_limit REAL)",
        },
    };
    return steps;
}

}  // namespace archive::schema
