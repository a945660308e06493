// The session keeps its statements prepared between runs: each run must still start from the
// first row with its own parameters, whatever became of the one before, and a transaction that
// cannot be committed leaves the database as it was.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "removal/SqliteSession.h"
#include "support/BrowserStores.h"
#include "support/TempDir.h"

namespace cw {
namespace {

constexpr const char* kSelectAll = "SELECT n FROM numbers ORDER BY n";

// A database holding the numbers 1 to 3.
std::string numbersDatabase(const std::string& path) {
    test::executeSql(path, "CREATE TABLE numbers(n INTEGER PRIMARY KEY); INSERT INTO numbers VALUES (1), (2), (3)");
    return path;
}

class SqliteSessionTest : public testing::Test {
protected:
    std::vector<std::int64_t> numbers(SqliteSession& session, const char* sql = kSelectAll) {
        std::vector<std::int64_t> found;
        session.run(sql, {}, [&](sqlite3_stmt* s) { found.push_back(sqlite3_column_int64(s, 0)); });
        return found;
    }

    test::TempDir dir_;
    std::string path_ = numbersDatabase(dir_ / "numbers.sqlite");
    SqliteSession session_{path_, SQLITE_OPEN_READWRITE};
};

TEST_F(SqliteSessionTest, ARunLeftByAnExceptionStartsAgainFromTheFirstRow) {
    EXPECT_THROW(session_.run(kSelectAll, {}, [](sqlite3_stmt*) { throw std::runtime_error("stop"); }),
                 std::runtime_error);
    EXPECT_EQ(numbers(session_), (std::vector<std::int64_t>{1, 2, 3}));
}

TEST_F(SqliteSessionTest, AFailedRunLeavesNoBindingAndTheNextRunsAgain) {
    const auto insert = [&](std::int64_t n) {
        session_.run("INSERT INTO numbers VALUES (?1)", [n](sqlite3_stmt* s) { return sqlite3_bind_int64(s, 1, n); });
    };
    EXPECT_THROW(insert(2), SqliteError);
    insert(4);
    // A parameter left unbound reads NULL, which the integer key turns into a number of its own.
    session_.run("INSERT INTO numbers VALUES (?1)");
    EXPECT_EQ(numbers(session_), (std::vector<std::int64_t>{1, 2, 3, 4, 5}));
}

// A row visitor that runs the same statement, or more statements than the session keeps, has the
// statement it was called from go on undisturbed.
TEST_F(SqliteSessionTest, StatementsRunFromARowVisitorLeaveItsStatementGoing) {
    std::vector<std::string> seen;
    session_.run(kSelectAll, {}, [&](sqlite3_stmt* outer) {
        std::string inner;
        for (const auto n : numbers(session_)) inner += std::to_string(n);
        for (int i = 0; i < 40; ++i) numbers(session_, ("SELECT n + " + std::to_string(i) + " FROM numbers").c_str());
        seen.push_back(std::to_string(sqlite3_column_int64(outer, 0)) + ":" + inner);
    });
    EXPECT_EQ(seen, (std::vector<std::string>{"1:123", "2:123", "3:123"}));
}

TEST_F(SqliteSessionTest, ATransactionNotCommittedIsRolledBack) {
    {
        SqliteTransaction transaction(session_);
        session_.run("DELETE FROM numbers");
    }
    EXPECT_EQ(numbers(session_), (std::vector<std::int64_t>{1, 2, 3}));
}

// Another program reads the database (a rollback journal's shared lock): the commit is refused,
// the transaction rolled back, and the session can write again once the reader has gone.
TEST_F(SqliteSessionTest, ACommitRefusedRollsBackAndTheSessionGoesOn) {
    {
        test::SqliteFile reader(path_);
        reader.exec("BEGIN; SELECT * FROM numbers");
        SqliteTransaction transaction(session_);
        session_.run("DELETE FROM numbers WHERE n = 1");
        EXPECT_THROW(transaction.commit(), SqliteError);
        EXPECT_TRUE(sqlite3_get_autocommit(session_.handle()));
        reader.exec("COMMIT");
    }
    EXPECT_EQ(numbers(session_), (std::vector<std::int64_t>{1, 2, 3}));
    SqliteTransaction transaction(session_);
    session_.run("DELETE FROM numbers WHERE n = 1");
    transaction.commit();
    EXPECT_EQ(numbers(session_), (std::vector<std::int64_t>{2, 3}));
}

}  // namespace
}  // namespace cw
