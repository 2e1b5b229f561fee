// Files 100,000 pictures in 1,000 folders under 50 categories, queries them by folder and category,
// writes and loads the index file, and does the same work with SQLite (one table, one index on
// folder and category, in memory, saved to and loaded from a file) in the same run, A B A B.

#include "Sorvik.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

// 1000 folders of 100 pictures make the 100,000 pictures, and 5 parents with 10 leaves each make
// the 50 categories they are spread over.
constexpr int kFolders = 1000;
constexpr int kPerFolder = 100;
constexpr int kParents = 5;
constexpr int kLeavesPerParent = 10;
constexpr int kQueries = 2000;
// Rounds that count; main runs one more as a warm-up. The number is odd, so the median is a
// measured value, values[3] of 7.
constexpr int kRounds = 7;

struct Picture {
    std::string path;
    std::string folder;
    IDXCategoryID category;
};

// One search, put to both sides. Our index gets the category alone and finds its subtree itself,
// while SQLite needs the range from category to last.
struct Query {
    std::string folder;
    IDXCategoryID category; // a parent (its subtree) or a leaf
    IDXCategoryID last;     // highest identifier in its subtree
};

// Identifiers hold two digits per level, beginning at 10: parent 2 is 9000000 + 12 * 10000 =
// 9120000, and its leaf 3 is 9120000 + 13 * 100 = 9121300. A subtree is therefore one unbroken
// range: 9999 above a parent, 99 above a leaf. The numbers are computed and not read back from
// IDXAddIndex, so they must agree with what the index assigns when categories are added in the
// order oursFile uses.
IDXCategoryID parentId(int p) {
    return 9000000 + (10 + p) * 10000;
}
IDXCategoryID leafId(int p, int l) {
    return parentId(p) + (10 + l) * 100;
}

double seconds(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Takes a copy, so sorting leaves the caller's round order alone. The list must not be empty.
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Ends the whole program, so callers need no path for carrying on after an error.
[[noreturn]] void fail(const std::string& what) {
    std::printf("FAILED: %s\n", what.c_str());
    std::exit(1);
}

// For the IDX calls that return 0 on success; any other code ends the benchmark with the name of
// the call.
void check(int code, const char* what) {
    if (code != 0)
        fail(std::string(what) + " returned " + std::to_string(code));
}

// ---- ours

void oursFile(const std::vector<Picture>& pictures) {
    check(IDXInitialize(), "IDXInitialize");
    for (int p = 0; p < kParents; ++p) {
        std::string name = "parent " + std::to_string(p);
        // The item holds a pointer to a string pointer, so both the text and ref have to live
        // until the call is over.
        IDXStringRef ref = name.data();
        IDXITEM item{};
        item.name = &ref;
        // For a new category, index names the one to put it under; 9000000 is the root, and
        // sqliteFile stores the same number as parent.
        item.index = 9000000;
        // The mask tells which fields of the zeroed item are filled in.
        item.mask = IDXMaskName | IDXMaskIndex;
        check(IDXAddIndex(&item), "IDXAddIndex");
        for (int l = 0; l < kLeavesPerParent; ++l) {
            std::string leaf = "leaf " + std::to_string(p) + "/" + std::to_string(l);
            IDXStringRef leafRef = leaf.data();
            IDXITEM child{};
            child.name = &leafRef;
            child.index = parentId(p);
            child.mask = IDXMaskName | IDXMaskIndex;
            check(IDXAddIndex(&child), "IDXAddIndex");
        }
    }
    for (const Picture& picture : pictures) {
        // IDXStringRef points to non-const characters, hence the cast.
        IDXStringRef ref = const_cast<char*>(picture.path.c_str());
        IDXITEM item{};
        item.name = &ref;
        item.index = picture.category;
        item.mask = IDXMaskName | IDXMaskIndex;
        check(IDXAddImage(&item), "IDXAddImage");
    }
}

using Results = std::vector<std::vector<std::string>>;

// Runs all queries and returns the number of pictures found. counts gets one entry per query;
// results, if given, gets one list of paths per query. main times it without results, so that
// storing the paths does not weigh on the figures.
size_t oursQueries(const std::vector<Query>& queries, std::vector<size_t>* counts,
                   Results* results = nullptr) {
    size_t total = 0;
    for (const Query& query : queries) {
        std::string folder = query.folder;
        IDXStringRef folderRef = folder.data();
        // The search writes each found path here, through item.name.
        IDXStringRef name = nullptr;
        IDXITEM item{};
        item.operation = IDXOperationReturnData | IDXOperationConditions;
        item.name = &name;
        item.path = &folderRef;
        item.index = query.category;
        item.mask = IDXMaskName | IDXMaskPath | IDXMaskIndex | IDXMaskAttribute;
        // code tells whether there is a first match: 0 enters the loop, any other value skips it.
        // The handle is closed in both cases.
        int code = 0;
        size_t found = 0;
        SearchHandle* handle = IDXFindFirstImage(&item, &code);
        // A query without matches still adds an empty list, so position q means the same query on
        // both sides.
        if (results)
            results->emplace_back();
        for (int more = code; more == 0; more = IDXFindNextImage(handle, &item)) {
            // The name is a heap string that belongs to the caller, so it is copied and freed for
            // every match; clearing the pointer keeps the freed address from going into the next
            // call.
            std::string path(name);
            std::free(name);
            name = nullptr;
            // Looking at the path makes both sides deliver real text for each match; sqliteQueries
            // does the same.
            found += path.empty() ? 0 : 1;
            if (results)
                results->back().push_back(std::move(path));
        }
        IDXCloseFind(handle);
        if (counts)
            counts->push_back(found);
        total += found;
    }
    return total;
}

// Saves categories and pictures in two calls with the same name. The folder has to be set first,
// as the name carries no path.
void oursWrite(const std::string& folder) {
    std::string folderText = folder;
    IDXStringRef folderRef = folderText.data();
    check(IDXSetFilePath(&folderRef), "IDXSetFilePath");
    std::string name = "bench.index.plist";
    IDXStringRef nameRef = name.data();
    check(IDXWriteIndexFile(&nameRef), "IDXWriteIndexFile");
    check(IDXWriteImageFile(&nameRef), "IDXWriteImageFile");
}

// Starts with IDXInitialize because main has torn the index down before this. Categories are
// loaded before the pictures filed under them, the order in which oursWrite saved them.
void oursLoad(const std::string& folder) {
    check(IDXInitialize(), "IDXInitialize");
    std::string folderText = folder;
    IDXStringRef folderRef = folderText.data();
    check(IDXSetFilePath(&folderRef), "IDXSetFilePath");
    std::string name = "bench.index.plist";
    IDXStringRef nameRef = name.data();
    check(IDXLoadIndexFile(&nameRef), "IDXLoadIndexFile");
    check(IDXLoadImageFile(&nameRef), "IDXLoadImageFile");
}

// A zeroed item sets no conditions, so the search goes through every picture; main compares the
// number with what was filed.
size_t oursCount() {
    IDXITEM item{};
    int code = 0;
    size_t count = 0;
    SearchHandle* handle = IDXFindFirstImage(&item, &code);
    for (int more = code; more == 0; more = IDXFindNextImage(handle, &item))
        ++count;
    IDXCloseFind(handle);
    return count;
}

// ---- SQLite

void exec(sqlite3* db, const char* sql) {
    // SQLite may leave the message null, and then a question mark is printed in its place.
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK)
        fail(std::string("sqlite: ") + (error ? error : "?"));
}

// Builds the same data as oursFile in a database in memory. The caller owns the connection and has
// to close it.
sqlite3* sqliteFile(const std::vector<Picture>& pictures) {
    sqlite3* db = nullptr;
    if (sqlite3_open(":memory:", &db) != SQLITE_OK)
        fail("sqlite open");
    exec(db, "CREATE TABLE categories(id INTEGER PRIMARY KEY, parent INTEGER, name TEXT, attribute INTEGER);"
             "CREATE TABLE images(path TEXT PRIMARY KEY, folder TEXT NOT NULL, category INTEGER NOT NULL,"
             " attribute INTEGER NOT NULL);"
             "CREATE INDEX images_by_folder ON images(folder, category);");
    // One transaction spans all inserts; otherwise each row would be a transaction of its own and
    // filing would be much slower.
    exec(db, "BEGIN");
    sqlite3_stmt* category = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO categories VALUES(?1, ?2, ?3, 0)", -1, &category, nullptr);
    for (int p = 0; p < kParents; ++p) {
        const std::string name = "parent " + std::to_string(p);
        sqlite3_bind_int(category, 1, parentId(p));
        sqlite3_bind_int(category, 2, 9000000);
        // SQLITE_TRANSIENT makes SQLite copy the text, because the string dies at the end of the
        // loop pass while the statement lives on.
        sqlite3_bind_text(category, 3, name.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_step(category);
        sqlite3_reset(category);
        for (int l = 0; l < kLeavesPerParent; ++l) {
            const std::string leaf = "leaf " + std::to_string(p) + "/" + std::to_string(l);
            sqlite3_bind_int(category, 1, leafId(p, l));
            sqlite3_bind_int(category, 2, parentId(p));
            sqlite3_bind_text(category, 3, leaf.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_step(category);
            sqlite3_reset(category);
        }
    }
    sqlite3_finalize(category);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO images VALUES(?1, ?2, ?3, 0)", -1, &insert, nullptr);
    for (const Picture& picture : pictures) {
        // SQLITE_STATIC spares the copy: pictures belongs to the caller and outlives the
        // statement.
        sqlite3_bind_text(insert, 1, picture.path.c_str(), static_cast<int>(picture.path.size()),
                          SQLITE_STATIC);
        sqlite3_bind_text(insert, 2, picture.folder.c_str(), static_cast<int>(picture.folder.size()),
                          SQLITE_STATIC);
        sqlite3_bind_int(insert, 3, picture.category);
        if (sqlite3_step(insert) != SQLITE_DONE)
            fail("sqlite insert");
        // A statement must be reset before it can take new values; it is compiled once and reused
        // for all rows.
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    exec(db, "COMMIT");
    return db;
}

// The counterpart of oursQueries, with the same meaning of counts and results, so main can compare
// them entry by entry.
size_t sqliteQueries(sqlite3* db, const std::vector<Query>& queries, std::vector<size_t>* counts,
                     Results* results = nullptr) {
    // The folder itself or any folder below it, and the category or any below it.
    sqlite3_stmt* select = nullptr;
    // '0' is the character right after '/', so the range from folder/ up to folder0 holds exactly
    // the paths below the folder. For /album03 it takes in /album03/f0312 but not /album031, which
    // a plain prefix match would also find.
    sqlite3_prepare_v2(
        db,
        "SELECT path, category, attribute FROM images WHERE (folder = ?1 OR (folder >= ?1 || '/'"
        " AND folder < ?1 || '0')) AND category BETWEEN ?2 AND ?3",
        -1, &select, nullptr);
    size_t total = 0;
    for (const Query& query : queries) {
        sqlite3_bind_text(select, 1, query.folder.c_str(), static_cast<int>(query.folder.size()),
                          SQLITE_STATIC);
        sqlite3_bind_int(select, 2, query.category);
        sqlite3_bind_int(select, 3, query.last);
        size_t found = 0;
        if (results)
            results->emplace_back();
        while (sqlite3_step(select) == SQLITE_ROW) {
            std::string path(reinterpret_cast<const char*>(sqlite3_column_text(select, 0)));
            found += path.empty() ? 0 : 1;
            if (results)
                results->back().push_back(std::move(path));
        }
        // Ends this search so that the next values can be bound.
        sqlite3_reset(select);
        if (counts)
            counts->push_back(found);
        total += found;
    }
    sqlite3_finalize(select);
    return total;
}

void copyDatabase(sqlite3* from, sqlite3* to) {
    // The destination comes first in this call, the source second.
    sqlite3_backup* backup = sqlite3_backup_init(to, "main", from, "main");
    // -1 copies all pages in one step, so anything but SQLITE_DONE is a failure.
    if (!backup || sqlite3_backup_step(backup, -1) != SQLITE_DONE)
        fail("sqlite backup");
    sqlite3_backup_finish(backup);
}

void sqliteWrite(sqlite3* db, const std::string& path) {
    // Drops the file of the previous round, so that each round writes a new one; a missing file is
    // no error here.
    std::filesystem::remove(path);
    sqlite3* file = nullptr;
    if (sqlite3_open(path.c_str(), &file) != SQLITE_OK)
        fail("sqlite open file");
    copyDatabase(db, file);
    // The close falls within the measured time, so the write figure covers the whole life of the
    // file connection.
    sqlite3_close(file);
}

// Copies the file into a new database in memory, so that afterwards, as on our side, the data no
// longer depends on the file. The caller closes the returned connection.
sqlite3* sqliteLoad(const std::string& path) {
    sqlite3* file = nullptr;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &file, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK ||
        sqlite3_open(":memory:", &db) != SQLITE_OK)
        fail("sqlite open");
    copyDatabase(file, db);
    sqlite3_close(file);
    return db;
}

size_t sqliteCount(sqlite3* db) {
    sqlite3_stmt* count = nullptr;
    sqlite3_prepare_v2(db, "SELECT count(*) FROM images", -1, &count, nullptr);
    sqlite3_step(count);
    const size_t n = static_cast<size_t>(sqlite3_column_int64(count, 0));
    sqlite3_finalize(count);
    return n;
}

// Times of one kind of work, in seconds, one entry per counted round. Each ratio comes from a
// single round, and the median is taken over those, so it can differ from the quotient of the two
// printed medians.
struct Figures {
    std::vector<double> ours, theirs, ratios;
    void add(double a, double b) {
        ours.push_back(a);
        theirs.push_back(b);
        ratios.push_back(a / b);
    }
    double ratio() const { return median(ratios); }
    void print(const char* what) const {
        std::printf("%-8s ours %8.2f ms   sqlite %8.2f ms   ratio %.2f\n", what, median(ours) * 1e3,
                    median(theirs) * 1e3, ratio());
    }
};

} // namespace

int main() {
    std::string pattern = (std::filesystem::temp_directory_path() / "bench-sorvik.XXXXXX").string();
    // mkdtemp replaces the X characters in place, so the buffer must be writable and root is taken
    // only afterwards.
    if (!::mkdtemp(pattern.data()))
        fail("mkdtemp");
    const std::string root = pattern;

    // The load passes over pictures whose files are gone, so the pictures exist (empty files).
    std::vector<Picture> pictures;
    pictures.reserve(kFolders * kPerFolder);
    for (int f = 0; f < kFolders; ++f) {
        char folder[64];
        // Ten albums hold 100 folders each: folder 312 becomes /album03/f0312.
        std::snprintf(folder, sizeof folder, "/album%02d/f%04d", f / 100, f);
        std::filesystem::create_directories(root + folder);
        for (int i = 0; i < kPerFolder; ++i) {
            // Numbering runs on across folders, so file names are unique in the whole set.
            const int n = f * kPerFolder + i;
            char name[32];
            std::snprintf(name, sizeof name, "/img%06d.jpg", n);
            Picture picture{root + folder + name, root + folder, 0};
            // Multiplying by a large odd number scatters neighbouring pictures over the 50 leaves,
            // the same way on each run. The arithmetic is unsigned so that overflow wraps. Picture
            // 1 gives 2654435761 % 50 = 11, thus parent 1, leaf 1 and category 9111100.
            const int leaf =
                static_cast<int>((static_cast<unsigned>(n) * 2654435761u) % (kParents * kLeavesPerParent));
            picture.category = leafId(leaf / kLeavesPerParent, leaf % kLeavesPerParent);
            // Creates the empty file; nothing is written to it.
            std::ofstream(picture.path).flush();
            pictures.push_back(std::move(picture));
        }
    }
    std::vector<Query> queries;
    for (int q = 0; q < kQueries; ++q) {
        // 40503 leaves 503 modulo 1000, which shares no factor with 1000, so the 2000 queries jump
        // about and reach each folder number exactly twice.
        const int f = static_cast<int>((static_cast<unsigned>(q) * 40503u) % kFolders);
        char folder[64];
        std::snprintf(folder, sizeof folder, "/album%02d/f%04d", f / 100, f);
        const int p = q % kParents;
        if (q % 10 == 9) // now and then a whole album: sub-folders included
            std::snprintf(folder, sizeof folder, "/album%02d", f / 100);
        // Odd queries ask for a parent with all its leaves, even ones for a single leaf. Query 2
        // looks in /album00/f0006 for 9121200 to 9121299; query 9 looks in all of /album05 for
        // 9140000 to 9149999. Album queries have odd numbers, so they always take a parent.
        if (q % 2)
            queries.push_back({root + folder, parentId(p), parentId(p) + 9999});
        else {
            const IDXCategoryID leaf = leafId(p, q % kLeavesPerParent);
            queries.push_back({root + folder, leaf, leaf + 99});
        }
    }
    const std::string sqlitePath = root + "/bench.sqlite";

    Figures filing, querying, writing, loading;
    // Once false it stays false, and the warm-up round is checked too.
    bool identical = true;
    for (int round = 0; round <= kRounds; ++round) { // round 0 warms up
        sqlite3* db = nullptr;
        const double a = seconds([&] { oursFile(pictures); });
        const double b = seconds([&] { db = sqliteFile(pictures); });

        std::vector<size_t> oursCounts, theirCounts;
        size_t oursTotal = 0, theirTotal = 0;
        const double c = seconds([&] { oursTotal = oursQueries(queries, &oursCounts); });
        const double d = seconds([&] { theirTotal = sqliteQueries(db, queries, &theirCounts); });
        // The test for more than zero keeps two sides that both find nothing from passing as
        // equal.
        identical = identical && oursCounts == theirCounts && oursTotal == theirTotal && oursTotal > 0;
        if (round == 0) {
            // The same pictures on both sides, not only the same counts.
            Results ours, theirs;
            oursQueries(queries, nullptr, &ours);
            sqliteQueries(db, queries, nullptr, &theirs);
            // Neither side promises an order, so each list is sorted before the comparison. The
            // loop stops at the shorter side, and the comparison after it still notices a
            // difference in length.
            for (size_t q = 0; q < ours.size() && q < theirs.size(); ++q) {
                std::sort(ours[q].begin(), ours[q].end());
                std::sort(theirs[q].begin(), theirs[q].end());
            }
            identical = identical && ours == theirs;
        }

        const double e = seconds([&] { oursWrite(root); });
        const double f = seconds([&] { sqliteWrite(db, sqlitePath); });
        sqlite3_close(db);
        IDXUninitialize(); // both sides start the load from nothing

        const double g = seconds([&] { oursLoad(root); });
        const double h = seconds([&] { db = sqliteLoad(sqlitePath); });
        // Both sides must hold every picture again after the load, or a fast but incomplete load
        // would look like a good figure.
        identical = identical && oursCount() == pictures.size() && sqliteCount(db) == pictures.size();
        sqlite3_close(db);
        IDXUninitialize();
        if (round == 0)
            continue;
        filing.add(a, b);
        querying.add(c, d);
        writing.add(e, f);
        loading.add(g, h);
    }
    // With an error code passed in, a failed clean-up neither throws nor changes the result.
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);

    std::printf("%d pictures, %d folders, %d categories, %d queries; median of %d rounds\n",
                kFolders * kPerFolder, kFolders, kParents * kLeavesPerParent, kQueries, kRounds);
    filing.print("filing");
    querying.print("queries");
    writing.print("write");
    loading.print("load");
    // The figures above are printed either way, but the summary line appears only when the results
    // agree.
    if (!identical) {
        std::printf("FAILED: results differ between the index and SQLite\n");
        return 1;
    }
    std::printf("ratio queries %.2f, load %.2f, filing %.2f, write %.2f (ours/sqlite, median of %d; query "
                "results identical)\n",
                querying.ratio(), loading.ratio(), filing.ratio(), writing.ratio(), kRounds);
    return 0;
}
