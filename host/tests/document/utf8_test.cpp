#include "core/document/utf8.h"

#include <gtest/gtest.h>

namespace quirrel {
namespace {

using namespace std::string_literals;

TEST(Utf8, StrictValidation) {
    const std::pair<std::string, bool> rows[] = {
        {"", true},
        {"plain ASCII long enough for the sixteen-byte fast path", true},
        {"nul\0inside"s, true},
        {"\xC3\x9C \xE2\x80\xA8 \xF0\x9F\x98\x80 \xF4\x8F\xBF\xBF", true}, // Ü, U+2028, 😀, U+10FFFF
        {"\xEF\xBB\xBF"
         "bom",
         true},
        {"\xC0\xAF", false},         // overlong "/"
        {"\xE0\x80\xAF", false},     // overlong, three bytes
        {"\xF0\x80\x80\xAF", false}, // overlong, four bytes
        {"\xED\xA0\x80", false},     // surrogate U+D800
        {"\xF4\x90\x80\x80", false}, // above U+10FFFF
        {"\xF5\x80\x80\x80", false},
        {"\xFF\xFE"
         "a\0"s,
         false},         // UTF-16 byte-order mark
        {"\x80", false}, // lone continuation byte
        {"ends cut \xE2\x82", false},
        {std::string(40, 'a') + "\xC3", false},
        {std::string(40, 'a') + "\xC3\xA9" + std::string(40, 'b'), true},
        // Sequences across the eight-byte steps of the ASCII scan.
        {std::string(6, 'a') + "\xE2\x82\xAC" + std::string(9, 'b'), true},
        {std::string(7, 'a') + "\xE2\x82" + std::string(9, 'b'), false},
        {std::string(15, 'a') + "\xED\xBF\xBF" + std::string(9, 'b'), false},
    };
    for (const auto& [bytes, valid] : rows) {
        SCOPED_TRACE(::testing::PrintToString(bytes));
        EXPECT_EQ(is_valid_utf8(bytes), valid);
    }
}

TEST(Utf8, LossyConversionReplacesEachMaximalBadPart) {
    EXPECT_EQ(to_valid_utf8("ok \xC3\x9C"), "ok \xC3\x9C");
    EXPECT_EQ(to_valid_utf8("a\xFF"
                            "b"),
              "a\xEF\xBF\xBD"
              "b");
    // A cut-off three-byte sequence is one bad part; the surrogate is three.
    EXPECT_EQ(to_valid_utf8("\xE2\x82"
                            "x"),
              "\xEF\xBF\xBD"
              "x");
    EXPECT_EQ(to_valid_utf8("\xED\xA0\x80"), "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST(Utf8, LowerCaseIsFullUnicode) {
    EXPECT_EQ(to_lower_utf8("MD"), "md");
    EXPECT_EQ(to_lower_utf8("ÜBER"), "über");
    EXPECT_EQ(to_lower_utf8("ΣΟΦΊΑ"), "σοφία");
}

} // namespace
} // namespace quirrel
