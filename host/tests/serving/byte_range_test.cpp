/*
 * Tests parse_byte_range, which reads an optional Range header against a file size. It answers
 * Part with a first byte and a length, Unsatisfiable, or Whole.
 */
#include "core/serving/byte_range.h"

#include <gtest/gtest.h>

namespace {

using Kind = quirrel::ByteRange::Kind;

// An end past the file is clamped, so 'bytes=90-200' on 100 bytes gives first 90 and length 10. A
// suffix takes the last bytes: '-30' starts at 70 and '-500' covers all 100. A start at or past
// the size, '-0', or any range on an empty file is unsatisfiable. A reversed range, several
// ranges, another unit, non-numbers or an overflowing number all fall back to Whole.
TEST(ByteRange, OneRangeIsHonouredAndTheRestServesTheWholeFile) {
    struct Row {
        const char* header;
        std::uint64_t size;
        Kind kind;
        std::uint64_t first;
        std::uint64_t length;
    };
    const Row rows[] = {
        {"bytes=0-9", 100, Kind::Part, 0, 10},
        {"bytes=10-", 100, Kind::Part, 10, 90},
        {"bytes=90-200", 100, Kind::Part, 90, 10},
        {"bytes=-30", 100, Kind::Part, 70, 30},
        {"bytes=-500", 100, Kind::Part, 0, 100},
        {"bytes=99-99", 100, Kind::Part, 99, 1},
        {" Bytes=5-6 ", 100, Kind::Part, 5, 2},
        {"bytes=100-", 100, Kind::Unsatisfiable, 0, 0},
        {"bytes=150-160", 100, Kind::Unsatisfiable, 0, 0},
        {"bytes=-0", 100, Kind::Unsatisfiable, 0, 0},
        {"bytes=0-", 0, Kind::Unsatisfiable, 0, 0},
        {"bytes=-5", 0, Kind::Unsatisfiable, 0, 0},
        {"bytes=9-3", 100, Kind::Whole, 0, 0},
        {"bytes=0-1,5-6", 100, Kind::Whole, 0, 0},
        {"items=0-9", 100, Kind::Whole, 0, 0},
        {"bytes=a-b", 100, Kind::Whole, 0, 0},
        {"bytes=-", 100, Kind::Whole, 0, 0},
        {"bytes=99999999999999999999-", 100, Kind::Whole, 0, 0},
        {"", 100, Kind::Whole, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.header);
        quirrel::ByteRange range = quirrel::parse_byte_range(row.header, row.size);
        EXPECT_EQ(range.kind, row.kind);
        if (row.kind == Kind::Part) {
            EXPECT_EQ(range.first, row.first);
            EXPECT_EQ(range.length, row.length);
        }
    }
    // No header at all also serves the whole file.
    EXPECT_EQ(quirrel::parse_byte_range(std::nullopt, 100).kind, Kind::Whole);
}

} // namespace
