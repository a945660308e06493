#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "inventory/StringPool.h"

namespace cw {
namespace {

// Thousands of strings make the pool grow several times; every id must still name its own bytes.
TEST(StringPool, EachDistinctStringHasOneIdThatKeepsItsBytes) {
    std::vector<std::string> texts = {"", std::string("a\0b", 3), std::string("a\0c", 3), "a",
                                      std::string(100000, 'x')};
    for (int i = 0; i < 5000; ++i) texts.push_back(".host-" + std::to_string(i) + ".example");
    StringPool pool;
    std::vector<StringPool::Id> ids;
    for (const auto& text : texts) {
        const auto interned = pool.intern(text);
        EXPECT_TRUE(interned.added) << text.substr(0, 20);
        EXPECT_EQ(interned.id, ids.size());
        ids.push_back(interned.id);
    }
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const auto again = pool.intern(texts[i]);
        EXPECT_FALSE(again.added);
        EXPECT_EQ(again.id, ids[i]);
        EXPECT_EQ(pool.view(ids[i]), texts[i]);
    }
    EXPECT_EQ(pool.size(), texts.size());
}

}  // namespace
}  // namespace cw
