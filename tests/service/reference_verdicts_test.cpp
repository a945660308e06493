// The reference service's verdict list.
#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <string>

#include "reference_service/VerdictList.h"

namespace cw::service {
namespace {

// Parses text as if read from a file named "test list", which is the prefix the error messages
// carry.
VerdictList listOf(const std::string& text) {
    std::istringstream in(text);
    return VerdictList::parse(in, "test list");
}

// One list for every lookup case: a tracker with a safe and an unrated part under it, a network,
// entries written with capitals and with a cookie domain's leading dot.
const VerdictList& sampleList() {
    // Built once, on the first call, and shared by every lookup case. The padded line shows that
    // surrounding spaces and runs of spaces are accepted.
    static const VerdictList list = listOf(
        "# comment\n"
        "\n"
        "tracker.example 2\n"
        "safe.tracker.example 1\n"
        "quiet.tracker.example 0\n"
        "doubleclick.net 2\n"
        "  Shop.Example   1  \n"
        ".dotted.example 2\n");
    return list;
}

struct LookupCase {
    const char* name;
    const char* domain;
    int verdict;
};

class VerdictLookup : public testing::TestWithParam<LookupCase> {};

// Cases: a listed domain covers its subdomains only at label boundaries, and the longest listed
// suffix wins, even with verdict 0. Case and one leading dot are ignored, both in the list and in
// the query, and anything unlisted answers 0.
TEST_P(VerdictLookup, AnswersTheMostSpecificListedDomain) {
    EXPECT_EQ(sampleList().verdictOf(GetParam().domain), GetParam().verdict) << GetParam().domain;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, VerdictLookup,
    testing::Values(LookupCase{"Exact", "doubleclick.net", 2}, LookupCase{"Subdomain", "ad.doubleclick.net", 2},
                    LookupCase{"DeeperSubdomain", "stats.g.doubleclick.net", 2},
                    LookupCase{"LeadingDot", ".doubleclick.net", 2},
                    LookupCase{"LeadingDotOnSubdomain", ".stats.g.doubleclick.net", 2},
                    LookupCase{"AskedInCapitals", "Stats.G.DoubleClick.NET", 2},
                    LookupCase{"ListedInCapitals", "shop.example", 1},
                    LookupCase{"ListedInCapitalsSubdomain", ".WWW.SHOP.EXAMPLE", 1},
                    LookupCase{"ListedWithLeadingDot", "dotted.example", 2},
                    LookupCase{"ListedWithLeadingDotSubdomain", "a.dotted.example", 2},
                    LookupCase{"LabelBoundary", "notdoubleclick.net", 0},
                    LookupCase{"LabelBoundarySubdomain", "ad.notdoubleclick.net", 0},
                    LookupCase{"ListedNameInsideAnother", "doubleclick.net.evil.example", 0},
                    LookupCase{"ParentOfListed", "net", 0}, LookupCase{"MostSpecificWins", "safe.tracker.example", 1},
                    LookupCase{"MostSpecificWinsBelowIt", "cdn.safe.tracker.example", 1},
                    LookupCase{"ListedZeroWins", "a.quiet.tracker.example", 0},
                    LookupCase{"SiblingKeepsParent", "unsafe.tracker.example", 2},
                    LookupCase{"ParentKeepsItsOwn", "tracker.example", 2}, LookupCase{"Unlisted", "example.org", 0},
                    LookupCase{"Empty", "", 0}, LookupCase{"OnlyADot", ".", 0}),
    [](const auto& info) { return std::string(info.param.name); });

struct BadListCase {
    const char* name;
    const char* text;
    const char* reason;
};

class BadVerdictList : public testing::TestWithParam<BadListCase> {};

// The error text must equal the list's name, the line number and the reason exactly.
TEST_P(BadVerdictList, IsRefusedNamingTheLine) {
    try {
        listOf(std::string("ok.example 1\n") + GetParam().text + "\n");
        FAIL() << "accepted " << GetParam().text;
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), std::string("test list line 2: ") + GetParam().reason);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadVerdictList,
    testing::Values(BadListCase{"NoVerdict", "a.example", "expected 'domain verdict' with verdict 0, 1 or 2"},
                    BadListCase{"VerdictOutOfRange", "a.example 3", "expected 'domain verdict' with verdict 0, 1 or 2"},
                    BadListCase{"VerdictNotANumber", "a.example two",
                                "expected 'domain verdict' with verdict 0, 1 or 2"},
                    BadListCase{"TrailingField", "a.example 2 x", "expected 'domain verdict' with verdict 0, 1 or 2"},
                    BadListCase{"OnlyADot", ". 2", "'.' is not a domain name"},
                    BadListCase{"EmptyLabel", "a..example 2", "'a..example' is not a domain name"},
                    BadListCase{"TrailingDot", "a.example. 2", "'a.example.' is not a domain name"},
                    BadListCase{"ListedTwice", "OK.example 2", "'OK.example' is listed twice"},
                    BadListCase{"ListedTwiceWithDot", ".ok.example 1", "'.ok.example' is listed twice"}),
    [](const auto& info) { return std::string(info.param.name); });

// The list the run command starts the service with reads cleanly and covers the networks' hosts.
TEST(ShippedVerdictList, ReadsAndCoversSubdomains) {
    // CW_TOOLS_DIR is supplied by the build and names the folder holding the shipped list.
    const VerdictList list = VerdictList::read(std::string(CW_TOOLS_DIR) + "/verdicts.txt");
    EXPECT_EQ(list.verdictOf("stats.g.doubleclick.net"), 2);
    EXPECT_EQ(list.verdictOf(".www.google-analytics.com"), 2);
    EXPECT_EQ(list.verdictOf("en.wikipedia.org"), 1);
    EXPECT_EQ(list.verdictOf("unlisted.invalid"), 0);
}

// read reports a file it cannot open by throwing, not by returning an empty list.
TEST(ShippedVerdictList, MissingFileIsAnError) {
    EXPECT_THROW(VerdictList::read(std::string(CW_TOOLS_DIR) + "/no-such-list.txt"), std::runtime_error);
}

}  // namespace
}  // namespace cw::service
