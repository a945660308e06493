#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "analysis/ApplyAnalysisResponse.h"
#include "inventory/CookieTable.h"
#include "inventory/DomainList.h"
#include "support/TableRecords.h"

namespace cw {
namespace {

const std::string kDeclaration = "<?xml version=\"1.0\" encoding=\"utf-8\"?>";

// The table every case starts from, one record per line; all not analysed yet.
struct Fixture {
    CookieTable table;
    Fixture() {
        const std::vector<std::pair<std::string, Browser>> records = {{"a.test", Browser::Chrome},
                                                                      {"a.test", Browser::Firefox},
                                                                      {"a.test", Browser::InternetExplorer},
                                                                      {"b.test", Browser::Firefox},
                                                                      {"Shop.test", Browser::InternetExplorer},
                                                                      {"it's.test", Browser::Chrome},
                                                                      {"x*y.test", Browser::Chrome},
                                                                      {"a&b.test", Browser::Firefox},
                                                                      {"c.test", Browser::Chrome},
                                                                      {"b\xC3\xBC"
                                                                       "cher.test",
                                                                       Browser::InternetExplorer}};
        std::int64_t id = 1;
        for (const auto& [host, browser] : records) {
            if (browser == Browser::InternetExplorer) {
                test::appendIeEntry(table, "n", host, "/", std::to_string(id));
            } else {
                test::appendKey(table, browser == Browser::Chrome ? StoreKey(ChromeRowKey{id, host, "n", "/"})
                                                                  : StoreKey(FirefoxRowKey{id, "", host, "n", "/"}));
            }
            ++id;
        }
    }
    std::vector<std::int32_t> severities() {
        std::vector<std::int32_t> result;
        for (const auto id : table.allRecords()) result.push_back(static_cast<std::int32_t>(table.record(id).severity));
        return result;
    }
    std::vector<std::string> informations() {
        std::vector<std::string> result;
        for (const auto id : table.allRecords()) result.push_back(table.record(id).information);
        return result;
    }
};

std::string textFor(std::int32_t severity) {
    switch (severity) {
        case -1:
            return "";
        case 1:
            return "Safe cookie";
        case 2:
            return "Tracking cookie";
        default:
            return "Unknown";
    }
}

struct AnswerCase {
    const char* name;
    std::string answer;
    std::vector<std::int32_t> severities;  // per fixture record, after the call
    std::int32_t trackingCount;
    std::vector<std::string> errorParts;  // empty: the call succeeds
};

class ApplyAnalysisResponseTest : public testing::TestWithParam<AnswerCase> {};

TEST_P(ApplyAnalysisResponseTest, AppliesVerdictsOrFailsReadably) {
    const auto& c = GetParam();
    Fixture f;
    std::int32_t trackingCount = 5;  // the call adds to what the run has counted so far
    if (c.errorParts.empty()) {
        EXPECT_NO_THROW(applyAnalysisResponse(c.answer, f.table, trackingCount));
    } else {
        try {
            applyAnalysisResponse(c.answer, f.table, trackingCount);
            ADD_FAILURE() << "no error raised";
        } catch (const std::runtime_error& error) {
            for (const auto& part : c.errorParts)
                EXPECT_NE(std::string(error.what()).find(part), std::string::npos)
                    << "message: " << error.what() << "\nexpected part: " << part;
        }
    }
    EXPECT_EQ(f.severities(), c.severities);
    std::vector<std::string> texts;
    for (auto severity : c.severities) texts.push_back(textFor(severity));
    EXPECT_EQ(f.informations(), texts);
    EXPECT_EQ(trackingCount, 5 + c.trackingCount);
}

const std::vector<std::int32_t> kUntouched(10, -1);

std::vector<std::int32_t> with(std::vector<std::pair<std::size_t, std::int32_t>> changes) {
    auto severities = kUntouched;
    for (auto [index, severity] : changes) severities[index] = severity;
    return severities;
}

INSTANTIATE_TEST_SUITE_P(
    Answers, ApplyAnalysisResponseTest,
    testing::Values(
        AnswerCase{"EveryRecordOfADomainInEveryBrowser",
                   kDeclaration + R"(<r><d u="a.test" s="2"/><d u="b.test" s="1"/><d u="c.test" s="0"/></r>)",
                   with({{0, 2}, {1, 2}, {2, 2}, {3, 1}, {8, 0}}),
                   3,
                   {}},
        AnswerCase{"WhitespaceBetweenNodesIsDropped",
                   kDeclaration + "\r\n<r>\r\n  <d u=\"b.test\" s=\"2\" />\r\n  <d u=\"c.test\" s=\"1\" />\r\n</r>\r\n",
                   with({{3, 2}, {8, 1}}),
                   1,
                   {}},
        AnswerCase{"RootWithoutChildrenChangesNothing", kDeclaration + "<r/>", kUntouched, 0, {}},
        AnswerCase{"CommentBeforeRootBecomesTheRoot",
                   kDeclaration + R"(<!-- note --><r><d u="a.test" s="2"/></r>)",
                   kUntouched,
                   0,
                   {}},
        AnswerCase{"DomainNamedTwiceIsCountedOnce",
                   kDeclaration + R"(<r><d u="b.test" s="2"/><d u="b.test" s="2"/></r>)",
                   with({{3, 2}}),
                   1,
                   {}},
        AnswerCase{
            "AnyLetterCaseNamesTheDomain", kDeclaration + R"(<r><d u="SHOP.TEST" s="2"/></r>)", with({{4, 2}}), 1, {}},
        AnswerCase{"TheLastVerdictOfADomainCounts",
                   kDeclaration + R"(<r><d u="shop.test" s="2"/><d u="SHOP.TEST" s="2"/><d u="Shop.test" s="1"/></r>)",
                   with({{4, 1}}),
                   0,
                   {}},
        AnswerCase{"QuoteAndAsteriskMatchOnlyThemselves",
                   kDeclaration + R"(<r><d u="it's.test" s="2"/><d u="x*y.test" s="1"/><d u="*" s="2"/>)"
                                  R"(<d u="'" s="2"/></r>)",
                   with({{5, 2}, {6, 1}}),
                   1,
                   {}},
        AnswerCase{"CharacterReferencesAreResolved",
                   kDeclaration + R"(<r><d u="a&amp;b.test" s="1"/><d u="c&#46;test" s="2"/></r>)",
                   with({{7, 1}, {8, 2}}),
                   1,
                   {}},
        AnswerCase{"EncodingComesFromTheDeclaration",
                   "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r><d u=\"b\xFC"
                   "cher.test\" s=\"2\"/></r>",
                   with({{9, 2}}),
                   1,
                   {}},
        AnswerCase{
            "UnknownVerdictIsStoredAsUnknown", kDeclaration + R"(<r><d u="c.test" s="7"/></r>)", with({{8, 0}}), 0, {}},
        AnswerCase{"OtherAttributesAndContentAreIgnored",
                   kDeclaration + R"(<r><x s="1" extra="2" u="b.test">text<y u="c.test" s="2"/></x></r>)",
                   with({{3, 1}}),
                   0,
                   {}},
        AnswerCase{"VerdictOfADomainWithoutRecordsIsNotRead",
                   kDeclaration + R"(<r><d u="none.test"/><d u="other.test" s="two"/><d u="b.test" s="1"/></r>)",
                   with({{3, 1}}),
                   0,
                   {}},
        AnswerCase{"NotWellFormed",
                   kDeclaration + "\r\n<r>\r\n<d u=\"a.test\" s=\"1\">\r\n</r>",
                   kUntouched,
                   0,
                   {"not well-formed XML", "Start-end tags mismatch", "Line 4: </r>"}},
        AnswerCase{"EmptyAnswer", "", kUntouched, 0, {"not well-formed XML", "No document element", "Line 1"}},
        AnswerCase{"NoDeclarationLeavesNoSecondTopLevelNode",
                   R"(<r><d u="a.test" s="2"/></r>)",
                   kUntouched,
                   0,
                   {"list index out of bounds"}},
        AnswerCase{"EntryWithoutDomainStopsAfterTheEntriesBefore",
                   kDeclaration + R"(<r><d u="b.test" s="2"/><d s="1"/><d u="c.test" s="1"/></r>)",
                   with({{3, 2}}),
                   1,
                   {"the element <d> has no domain (attribute \"u\")"}},
        AnswerCase{"CommentInsideTheRoot",
                   kDeclaration + R"(<r><!-- c --><d u="b.test" s="1"/></r>)",
                   kUntouched,
                   0,
                   {"a comment has no domain"}},
        AnswerCase{"TextInsideTheRoot",
                   kDeclaration + R"(<r>junk<d u="b.test" s="1"/></r>)",
                   kUntouched,
                   0,
                   {"the text \"junk\" has no domain"}},
        AnswerCase{"MissingVerdictKeepsTheOldValues",
                   kDeclaration + R"(<r><d u="b.test" s="1"/><d u="b.test"/><d u="c.test" s="2"/></r>)",
                   with({{3, 1}}),
                   0,
                   {"verdict (attribute \"s\") for the domain \"b.test\" is missing"}},
        AnswerCase{"VerdictThatIsNoIntegerKeepsTheOldValues",
                   kDeclaration + R"(<r><d u="b.test" s="2"/><d u="b.test" s="2.5"/></r>)",
                   with({{3, 2}}),
                   1,
                   {"the verdict \"2.5\" for the domain \"b.test\" is not a valid integer"}},
        AnswerCase{"VerdictOutOfRangeIsNoInteger",
                   kDeclaration + R"(<r><d u="a.test" s="4294967298"/></r>)",
                   kUntouched,
                   0,
                   {"\"4294967298\"", "not a valid integer"}}),
    [](const auto& info) { return std::string(info.param.name); });

struct ExactDomainCase {
    const char* name;
    std::string entries;                   // the answer's entries inside its root
    std::vector<std::int32_t> severities;  // of the records of kExactHosts, in order
};

// Hosts that differ only in whitespace, or only in letter case.
const std::vector<std::string> kExactHosts = {"a\tb.test", "a b.test", "a\nb.test", "Tracker.test", "tracker.test"};

class ExactDomainTest : public testing::TestWithParam<ExactDomainCase> {};

// An attribute's tab or line break is part of the domain it names: a verdict never moves to a host
// that differs in whitespace. Letter case, which the domain list merges, names one domain.
TEST_P(ExactDomainTest, AVerdictReachesTheRecordsOfItsOwnDomain) {
    CookieTable table;
    std::int64_t id = 1;
    for (const auto& host : kExactHosts) test::appendKey(table, ChromeRowKey{id++, host, "n", "/"});
    std::int32_t trackingCount = 0;
    applyAnalysisResponse(kDeclaration + "<r>" + GetParam().entries + "</r>", table, trackingCount);
    std::vector<std::int32_t> severities;
    for (const auto record : table.allRecords())
        severities.push_back(static_cast<std::int32_t>(table.severityOf(record)));
    EXPECT_EQ(severities, GetParam().severities);
    EXPECT_EQ(trackingCount, std::count(severities.begin(), severities.end(), 2));
}

INSTANTIATE_TEST_SUITE_P(
    Domains, ExactDomainTest,
    testing::Values(
        ExactDomainCase{"TabAsAReference", R"(<d u="a&#9;b.test" s="2"/><d u="a b.test" s="1"/>)", {2, 1, -1, -1, -1}},
        ExactDomainCase{"TabAsWritten", "<d u=\"a\tb.test\" s=\"2\"/><d u=\"a b.test\" s=\"1\"/>", {2, 1, -1, -1, -1}},
        ExactDomainCase{"LineBreakAsWritten", "<d u=\"a\nb.test\" s=\"2\"/>", {-1, -1, 2, -1, -1}},
        ExactDomainCase{"CarriageReturnLineFeedIsNotALineFeed", "<d u=\"a\r\nb.test\" s=\"2\"/>", {-1, -1, -1, -1, -1}},
        ExactDomainCase{"EveryLetterCaseForm", R"(<d u="Tracker.test" s="2"/>)", {-1, -1, -1, 2, 2}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace cw
