/*
 * Shared helpers for the serving tests: a header lookup by exact name, and the checks every
 * local-file answer must pass whatever its status.
 */
#pragma once

#include "core/serving/scheme_response.h"

#include <gtest/gtest.h>
#include <string>
#include <string_view>

namespace quirrel::testing {

// Returns the value of the first header whose name matches exactly, case included. When there is
// none it returns the text "(none)", so tests can compare an absent header like any other string.
inline std::string header(const SchemeResponse& response, std::string_view name) {
    for (const auto& [key, value] : response.headers) {
        if (key == name)
            return value;
    }
    return "(none)";
}

// What every answer of the local-file scheme must hold, whatever its status.
inline void expect_local_file_headers(const SchemeResponse& response) {
    EXPECT_EQ(header(response, "Content-Type"), response.content_type);
    // Any header starting with "Access-Control-" fails the check, whatever its value.
    for (const auto& [key, value] : response.headers)
        EXPECT_FALSE(key.starts_with("Access-Control-")) << key;
    if (response.status == 403 || response.status == 404) {
        EXPECT_EQ(response.body, "");
    }
}

} // namespace quirrel::testing
