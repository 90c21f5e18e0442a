#pragma once

// The record of one loaded document as the page receives it.

#include <nlohmann/json.hpp>
#include <string>

namespace quirrel {

struct DocumentPayload {
    std::string path;
    std::string name;
    std::string extension;
    std::string content;
    std::string base_url;

    bool operator==(const DocumentPayload&) const = default;
};

// The extensions of the files the program opens, lower case.
inline constexpr const char* SUPPORTED_EXTENSIONS[] = {"html",     "htm", "md",
                                                       "markdown", "txt", "text"};

// A JSON object with the five keys in the order above; `dump()` writes it compactly with the
// keys in that order. Every field must be valid UTF-8, which the loader guarantees.
nlohmann::ordered_json to_json(DocumentPayload payload);

} // namespace quirrel
