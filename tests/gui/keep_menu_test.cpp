// What the grid's menu offers to keep, or to stop keeping, for a row.
#include <gtest/gtest.h>

#include "gui/KeepMenu.h"
#include "inventory/CookieDomain.h"

namespace cw {
namespace {

struct ChoiceCase {
    const char* label;
    const char* host;  // as the store holds it
    const char* keepList;
    const char* offered;  // the menu's text; empty: no menu
};

void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.label; }

class KeepMenuChoice : public testing::TestWithParam<ChoiceCase> {};

// The site is offered as the row shows it, so that keeping it keeps its other hosts' cookies too.
TEST_P(KeepMenuChoice, OffersWhatTheRowShows) {
    const auto& c = GetParam();
    CookieRecord record;
    record.domain = std::string(normalizeCookieDomain(c.host));
    record.key = ChromeRowKey{13300000000000001, c.host, "id", "/", std::nullopt};
    const auto choice = keepChoiceFor(record, KeepList::parse(c.keepList));
    EXPECT_EQ(choice ? keepChoiceText(*choice) : "", c.offered);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KeepMenuChoice,
    testing::Values(ChoiceCase{"DomainCookie", ".criteo.com", "", "Always keep cookies of criteo.com"},
                    ChoiceCase{"HostOfTheWwwSubdomain", "www.criteo.com", "", "Always keep cookies of criteo.com"},
                    ChoiceCase{"OtherSubdomainAsShown", "static.criteo.com", "",
                               "Always keep cookies of static.criteo.com"},
                    ChoiceCase{"KeptByTheEntryThatCoversIt", "www.criteo.com", "criteo.com\n",
                               "Stop keeping cookies of criteo.com"},
                    ChoiceCase{"KeptByAParent", "a.b.criteo.com", "criteo.com\n", "Stop keeping cookies of criteo.com"},
                    ChoiceCase{"NoDomainName", "bad host", "", ""}));

}  // namespace
}  // namespace cw
