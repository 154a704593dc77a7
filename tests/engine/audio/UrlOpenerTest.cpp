/*
 * Checks which addresses Open passes on to Launch and what is said about the ones it turns down. A
 * subclass replaces Launch with one that stores the address, so running the tests starts no other
 * program. A table of named addresses goes through one parameterized test, and a separate test
 * calls the static IsAllowed directly to look at the text of the refusal.
 */
#include <gtest/gtest.h>

#include "engine/core/UrlOpener.h"

namespace vx::test {
namespace {

/// Records what it would have handed to the system.
class RecordingOpener : public UrlOpener {
public:
    std::vector<std::string> launched;

protected:
    // Reports success for whatever arrives, so the result of Open in these tests hangs on the
    // address check and not on the system.
    bool Launch(const std::string& address, std::string&) override {
        launched.push_back(address);
        return true;
    }
};

struct UrlCase {
    const char* name;
    const char* address;
    bool opened;
    // GoogleTest finds this friend by argument-dependent lookup and prints the case name in place
    // of the raw bytes of the struct.
    friend void PrintTo(const UrlCase& c, std::ostream* os) { *os << c.name; }
};

struct UrlOpenerTest : ::testing::TestWithParam<UrlCase> {};

TEST_P(UrlOpenerTest, OnlyWebAddressesAreOpened) {
    const UrlCase& c = GetParam();
    RecordingOpener opener;
    std::string message;
    EXPECT_EQ(opener.Open(c.address, message), c.opened);
    if (c.opened) {
        // ASSERT leaves the test when nothing was launched, because indexing an empty vector on
        // the next line would be undefined.
        ASSERT_EQ(opener.launched.size(), 1u);
        EXPECT_EQ(opener.launched[0], c.address);
    } else {
        EXPECT_TRUE(opener.launched.empty());
        EXPECT_NE(message.find("refused"), std::string::npos) << message;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UrlOpenerTest,
    ::testing::Values(UrlCase{"https", "https://vornex.example/careers", true},
                      UrlCase{"http", "http://vornex.example", true},
                      UrlCase{"schemeInCapitals", "HTTPS://vornex.example/", true},
                      UrlCase{"withQuery", "https://vornex.example/a?b=c&d=%20e#f", true},
                      UrlCase{"file", "file:///etc/passwd", false},
                      UrlCase{"javascript", "javascript:alert(1)", false},
                      UrlCase{"mailto", "mailto:hr@vornex.example", false},
                      UrlCase{"otherProgram", "steam://run/1", false},
                      UrlCase{"noScheme", "vornex.example", false}, UrlCase{"relative", "/home/user", false},
                      UrlCase{"empty", "", false}, UrlCase{"schemeOnly", "https://", false},
                      UrlCase{"noHost", "https:///path", false},
                      UrlCase{"schemeLookalike", "xhttps://vornex.example", false},
                      UrlCase{"space", "https://vornex.example/a b", false},
                      UrlCase{"newline", "https://vornex.example/\n--option", false},
                      UrlCase{"shellLookalikeWithSpaces", "https://x.example/`rm -rf ~`", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UrlOpenerRefusal, Message_namesTheAddressWithoutControlCharacters) {
    std::string message;
    // The hex escape ends at '[', which is no hex digit, so the address carries a single escape
    // byte followed by "[2J".
    EXPECT_FALSE(UrlOpener::IsAllowed("ftp://files.example/\x1b[2J", message));
    EXPECT_NE(message.find("ftp://files.example/"), std::string::npos);
    EXPECT_EQ(message.find('\x1b'), std::string::npos);
}

} // namespace
} // namespace vx::test
