#include <gtest/gtest.h>

#include "analysis/Md5.h"
#include "analysis/RequestDocument.h"

namespace cw {
namespace {

struct DigestCase {
    const char* input;
    const char* hex;
};

class Md5Test : public testing::TestWithParam<DigestCase> {};

// The RFC 1321 test suite, in the upper-case form the signature uses. One calculator serves every
// digest, fed in two pieces, as the worker re-initialises it for each document.
TEST_P(Md5Test, GivesTheRfc1321Digest) {
    static Md5Calculator md5;
    const std::string input = GetParam().input;
    md5.init();
    md5.update(std::string_view(input).substr(0, input.size() / 2));
    md5.update(std::string_view(input).substr(input.size() / 2));
    EXPECT_EQ(digestToHex(md5.final()), GetParam().hex);
}

INSTANTIATE_TEST_SUITE_P(
    Rfc1321, Md5Test,
    testing::Values(DigestCase{"", "D41D8CD98F00B204E9800998ECF8427E"},
                    DigestCase{"a", "0CC175B9C0F1B6A831C399E269772661"},
                    DigestCase{"abc", "900150983CD24FB0D6963F7D28E17F72"},
                    DigestCase{"message digest", "F96B697D7CB7938D525A2F31AAF161D0"},
                    DigestCase{"abcdefghijklmnopqrstuvwxyz", "C3FCD3D76192E4007DFB496CCA67E13B"},
                    DigestCase{"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
                               "D174AB98D277D9F5A5611C2C9F419D9F"},
                    DigestCase{"1234567890123456789012345678901234567890123456789012345678901234567890123456789"
                               "0",
                               "57EDF4A22BE3C955AC49DA2E2107B67A"}));

TEST(DigestToHexTest, PadsEveryByteToTwoUpperCaseDigits) {
    const Md5Digest digest{0x00, 0x01, 0x0A, 0x0F, 0x10, 0x7F, 0x80, 0xAB,
                           0xCD, 0xEF, 0xF0, 0xFE, 0xFF, 0x09, 0x90, 0x5C};
    EXPECT_EQ(digestToHex(digest), "00010A0F107F80ABCDEFF0FEFF09905C");
}

// The signature over the domains as given.
std::string signature(std::initializer_list<std::string_view> domains) {
    Md5Calculator md5;
    md5.init();
    md5.update("CRUMBW");
    for (const auto domain : domains) {
        md5.update("_");
        md5.update(domain);
    }
    md5.update("_WARDEN");
    return digestToHex(md5.final());
}

struct DocumentCase {
    const char* name;
    std::vector<std::string> domains;
    std::string document;
};

class RequestDocumentTest : public testing::TestWithParam<DocumentCase> {};

// A single document of a run, byte for byte: declaration, CR LF, <document>, one line per domain
// XML can carry, escaped, the signature over its UTF-8 bytes as given, no line break at the end.
TEST_P(RequestDocumentTest, FirstDocumentOfARunIsByteExact) {
    RequestDocument document("CRUMBW", "WARDEN");
    document.begin();
    for (const auto& domain : GetParam().domains) document.addDomain(domain);
    document.finish();
    EXPECT_EQ(document.body(), GetParam().document);
}

INSTANTIATE_TEST_SUITE_P(
    Documents, RequestDocumentTest,
    testing::Values(DocumentCase{"OneDomain",
                                 {"shop.test"},
                                 "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<document>\r\n<d u=\"shop.test\" />\r\n"
                                 "<h h=\"4F5D15CE368CA58C27C6F84623925279\" />\r\n</document>"},
                    DocumentCase{"TwoDomains",
                                 {"a.test", "b.test"},
                                 "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<document>\r\n<d u=\"a.test\" />\r\n"
                                 "<d u=\"b.test\" />\r\n<h h=\"8A72AF37FC31156D243E2F46069E1C99\" />\r\n</document>"},
                    DocumentCase{"EmptyDomain",
                                 {""},
                                 "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<document>\r\n<d u=\"\" />\r\n"
                                 "<h h=\"358A770EB389D992941B9163F5540D3B\" />\r\n</document>"},
                    DocumentCase{"QuoteLessThanAmpersandEscapedButSignedAsGiven",
                                 {"a\"b<c&d.test"},
                                 "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<document>\r\n"
                                 "<d u=\"a&quot;b&lt;c&amp;d.test\" />\r\n"
                                 "<h h=\"68083CDB29D211502EE83DC997239BC1\" />\r\n</document>"},
                    DocumentCase{"TabAndLineBreaksAsCharacterReferences",
                                 {"a\tb\r\nc.test"},
                                 "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<document>\r\n"
                                 "<d u=\"a&#9;b&#13;&#10;c.test\" />\r\n"
                                 "<h h=\"" +
                                     signature({"a\tb\r\nc.test"}) + "\" />\r\n</document>"},
                    DocumentCase{"DomainsXmlCannotCarryAreLeftOut",
                                 {"a\x01.test", std::string("n\0ul.test", 9), "bad\xFF.test", "a.test"},
                                 "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<document>\r\n<d u=\"a.test\" />\r\n"
                                 "<h h=\"" +
                                     signature({"a.test"}) + "\" />\r\n</document>"},
                    DocumentCase{"NonAsciiAsUtf8",
                                 {"b\xC3\xBC"
                                  "cher.test"},
                                 "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<document>\r\n<d u=\"b\xC3\xBC"
                                 "cher.test\" />\r\n"
                                 "<h h=\"0482E4907CD1DF555509E50A986D6029\" />\r\n</document>"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RequestDocumentRun, LaterDocumentsHaveNoLineBreakAfterTheDeclarationAndAFreshSignature) {
    RequestDocument document("CRUMBW", "WARDEN");
    document.begin();
    document.addDomain("a.test");
    document.addDomain("b.test");
    document.finish();
    document.begin();
    document.addDomain("shop.test");
    document.finish();
    EXPECT_EQ(document.body(),
              "<?xml version=\"1.0\" encoding=\"utf-8\"?><document>\r\n<d u=\"shop.test\" />\r\n"
              "<h h=\"4F5D15CE368CA58C27C6F84623925279\" />\r\n</document>");
}

}  // namespace
}  // namespace cw
