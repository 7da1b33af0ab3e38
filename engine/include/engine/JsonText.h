// Hardened reading of JSON text for every loader: size and depth limits, duplicate keys, exact positions.
// Public: the game's stored records read through it too. It includes nlohmann's forward declarations only.
#pragma once

#include <cstddef>
#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace engine
{

/// Restrictions applied to text that may be hostile. nlohmann recurses when it copies, destroys or prints a
/// document, so the depth must be bounded while parsing, before any such document exists.
struct JsonLimits
{
    std::size_t maxBytes = 8u << 20;
    /// Containers nested in one another; the top-level object is depth 1, scalars add nothing.
    int maxDepth = 64;
    /// Loaders index into objects, so a top-level array or scalar is refused unless this is false.
    bool requireObject = true;
};

struct JsonError
{
    std::string file;
    int line = 0;   // 1-based; 0 when unknown, e.g. for a file that cannot be opened
    int column = 0; // 1-based, in UTF-8 characters; 0 when unknown
    std::string pointer;
    std::string message;

    /// "file:line:column: message", then " (at /json/pointer)" when a pointer is known.
    std::string ToString() const;
};

/// Reads a whole file, refusing non-regular files and files above limits.maxBytes without reading them whole.
bool ReadTextFile(const std::filesystem::path& path, std::string& out, JsonError& error,
                  const JsonLimits& limits = {});

/// Parses strict JSON (no comments) into out, which is left untouched on failure. Refuses text above
/// limits.maxBytes, nesting above limits.maxDepth, duplicate keys in one object, invalid UTF-8 and, when
/// limits.requireObject, a top-level value that is not an object.
bool ParseJson(std::string_view text, std::string_view fileLabel, nlohmann::json& out, JsonError& error,
               const JsonLimits& limits = {});

/// Same, keeping object member order for records whose member order matters.
bool ParseOrderedJson(std::string_view text, std::string_view fileLabel, nlohmann::ordered_json& out,
                      JsonError& error, const JsonLimits& limits = {});

/// 1-based line in text where the value at the JSON pointer (RFC 6901) starts; 0 when not found or when the
/// pointer is malformed. Scans the text without building a document, so it is cheap on error paths.
int LineOfPointer(std::string_view text, std::string_view pointer);

/// An error for a value that parsed but that a loader rejects, located by its pointer in the text.
JsonError JsonErrorAt(std::string_view text, std::string_view fileLabel, std::string_view pointer,
                      std::string message);

/// Child pointers; keys are escaped ("~" -> "~0", "/" -> "~1").
std::string PointerChild(std::string_view parent, std::string_view key);
std::string PointerChild(std::string_view parent, std::size_t index);

} // namespace engine
