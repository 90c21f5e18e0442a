/*
 * Turns a document record into an ordered JSON object whose five keys keep the order they are
 * written in. The fields are moved out of the payload, which is taken by value.
 */
#include "core/document/document_payload.h"

namespace quirrel {

nlohmann::ordered_json to_json(DocumentPayload payload) {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    object["path"] = std::move(payload.path);
    object["name"] = std::move(payload.name);
    object["extension"] = std::move(payload.extension);
    object["content"] = std::move(payload.content);
    object["base_url"] = std::move(payload.base_url);
    return object;
}

} // namespace quirrel
