// Limits and duplicate keys are enforced from the parser callback; the input iterator publishes how far the
// parser has read, so errors raised mid-parse carry an exact line and column.
#include "engine/JsonText.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <system_error>
#include <unordered_set>
#include <utility>
#include <vector>

namespace engine
{
namespace
{

constexpr std::size_t kNotFound = std::string_view::npos;

struct TextPosition
{
    int line = 1;
    int column = 1;
};

TextPosition PositionOf(std::string_view text, std::size_t offset)
{
    offset = std::min(offset, text.size());
    TextPosition position;
    std::size_t lineStart = 0;
    for (std::size_t at = 0; at < offset; ++at)
    {
        if (text[at] == '\n')
        {
            ++position.line;
            lineStart = at + 1;
        }
    }
    // Count characters, not bytes, so the column matches what an editor shows for non-ASCII text.
    for (std::size_t at = lineStart; at < offset; ++at)
    {
        if ((static_cast<unsigned char>(text[at]) & 0xC0) != 0x80) ++position.column;
    }
    return position;
}

JsonError MakeError(std::string_view fileLabel, std::string message)
{
    JsonError error;
    error.file = std::string(fileLabel);
    error.message = std::move(message);
    return error;
}

JsonError MakeErrorAt(std::string_view text, std::string_view fileLabel, std::size_t offset,
                      std::string message)
{
    JsonError error = MakeError(fileLabel, std::move(message));
    const TextPosition position = PositionOf(text, offset);
    error.line = position.line;
    error.column = position.column;
    return error;
}

std::string SizeMessage(std::string_view what, std::uintmax_t size, std::size_t limit)
{
    return std::string(what) + " is " + std::to_string(size) + " bytes, above the limit of " +
           std::to_string(limit) + " bytes";
}

/// Walks JSON text without building values. It trusts nothing: on malformed text it answers kNotFound.
/// Everything is iterative, so hostile nesting costs no stack.
class TextSkimmer
{
  public:
    explicit TextSkimmer(std::string_view text) : _text(text) {}

    /// Offset of the top-level value, past a byte order mark (which nlohmann skips too) and whitespace.
    std::size_t Root() const
    {
        const std::size_t start = _text.starts_with("\xEF\xBB\xBF") ? 3 : 0;
        const std::size_t at = SkipSpace(start);
        return at < _text.size() ? at : kNotFound;
    }

    /// Offset where the value named by an RFC 6901 pointer starts.
    std::size_t Find(std::string_view pointer) const
    {
        if (!pointer.empty() && pointer.front() != '/') return kNotFound;
        std::size_t at = Root();
        std::string token;
        while (!pointer.empty() && at != kNotFound)
        {
            pointer.remove_prefix(1);
            const std::size_t slash = pointer.find('/');
            if (!UnescapeToken(pointer.substr(0, slash), token)) return kNotFound;
            pointer = slash == kNotFound ? std::string_view() : pointer.substr(slash);
            at = Child(at, token);
        }
        return at;
    }

  private:
    static bool UnescapeToken(std::string_view raw, std::string& token)
    {
        token.clear();
        for (std::size_t at = 0; at < raw.size(); ++at)
        {
            if (raw[at] != '~')
            {
                token += raw[at];
                continue;
            }
            if (at + 1 >= raw.size() || (raw[at + 1] != '0' && raw[at + 1] != '1')) return false;
            token += raw[at + 1] == '0' ? '~' : '/';
            ++at;
        }
        return true;
    }

    static std::size_t ParseIndex(std::string_view token)
    {
        // RFC 6901 forbids leading zeros; "-" names the element past the end, which never exists in text.
        if (token.empty() || token.size() > 18 || (token.size() > 1 && token.front() == '0'))
            return kNotFound;
        std::size_t index = 0;
        for (const char c : token)
        {
            if (c < '0' || c > '9') return kNotFound;
            index = index * 10 + static_cast<std::size_t>(c - '0');
        }
        return index;
    }

    std::size_t SkipSpace(std::size_t at) const
    {
        while (at < _text.size() &&
               (_text[at] == ' ' || _text[at] == '\t' || _text[at] == '\n' || _text[at] == '\r'))
            ++at;
        return at;
    }

    /// Offset past the string starting at `at`. Keys are compared decoded, since "\u0041" and "A" are one
    /// key.
    std::size_t SkipString(std::size_t at, std::string* decoded) const
    {
        if (decoded) decoded->clear();
        ++at;
        while (at < _text.size())
        {
            const char c = _text[at];
            if (c == '"') return at + 1;
            if (c != '\\')
            {
                if (decoded) *decoded += c;
                ++at;
                continue;
            }
            if (at + 1 >= _text.size()) return kNotFound;
            if (!decoded)
            {
                at += 2;
                continue;
            }
            const std::size_t consumed = DecodeEscape(at, *decoded);
            if (consumed == 0) return kNotFound;
            at += consumed;
        }
        return kNotFound;
    }

    /// Decodes the escape at `at` (a backslash); returns the bytes consumed, 0 when malformed.
    std::size_t DecodeEscape(std::size_t at, std::string& decoded) const
    {
        static constexpr std::string_view kSimple = "\"\\/bfnrt";
        static constexpr std::string_view kSimpleValue = "\"\\/\b\f\n\r\t";
        const char kind = _text[at + 1];
        if (const std::size_t simple = kSimple.find(kind); simple != kNotFound)
        {
            decoded += kSimpleValue[simple];
            return 2;
        }
        if (kind != 'u') return 0;
        unsigned codePoint = 0;
        if (!ReadHex4(at + 2, codePoint)) return 0;
        std::size_t consumed = 6;
        unsigned low = 0;
        if (codePoint >= 0xD800 && codePoint < 0xDC00 && _text.substr(at + 6, 2) == "\\u" &&
            ReadHex4(at + 8, low) && low >= 0xDC00 && low < 0xE000)
        {
            codePoint = 0x10000 + ((codePoint - 0xD800) << 10) + (low - 0xDC00);
            consumed = 12;
        }
        AppendUtf8(codePoint, decoded);
        return consumed;
    }

    bool ReadHex4(std::size_t at, unsigned& value) const
    {
        if (at + 4 > _text.size()) return false;
        value = 0;
        for (std::size_t i = at; i < at + 4; ++i)
        {
            const char c = _text[i];
            const unsigned digit = c >= '0' && c <= '9'   ? static_cast<unsigned>(c - '0')
                                   : c >= 'a' && c <= 'f' ? static_cast<unsigned>(c - 'a' + 10)
                                   : c >= 'A' && c <= 'F' ? static_cast<unsigned>(c - 'A' + 10)
                                                          : 16u;
            if (digit == 16u) return false;
            value = value * 16 + digit;
        }
        return true;
    }

    static void AppendUtf8(unsigned codePoint, std::string& out)
    {
        if (codePoint < 0x80)
        {
            out += static_cast<char>(codePoint);
        }
        else if (codePoint < 0x800)
        {
            out += static_cast<char>(0xC0 | (codePoint >> 6));
            out += static_cast<char>(0x80 | (codePoint & 0x3F));
        }
        else if (codePoint < 0x10000)
        {
            out += static_cast<char>(0xE0 | (codePoint >> 12));
            out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (codePoint & 0x3F));
        }
        else
        {
            out += static_cast<char>(0xF0 | (codePoint >> 18));
            out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (codePoint & 0x3F));
        }
    }

    std::size_t SkipValue(std::size_t at) const
    {
        if (at >= _text.size()) return kNotFound;
        const char first = _text[at];
        if (first == '"') return SkipString(at, nullptr);
        if (first == '{' || first == '[')
        {
            // Brackets are counted, not matched: on valid text they agree, on invalid text we stay bounded.
            std::size_t depth = 0;
            while (at < _text.size())
            {
                const char c = _text[at];
                if (c == '"')
                {
                    at = SkipString(at, nullptr);
                    if (at == kNotFound) return kNotFound;
                    continue;
                }
                if (c == '{' || c == '[')
                    ++depth;
                else if ((c == '}' || c == ']') && --depth == 0)
                    return at + 1;
                ++at;
            }
            return kNotFound;
        }
        static constexpr std::string_view kScalarEnd = ",:]}[{\" \t\r\n";
        const std::size_t start = at;
        while (at < _text.size() && kScalarEnd.find(_text[at]) == kNotFound)
            ++at;
        return at == start ? kNotFound : at;
    }

    /// Moves past a member or element separator; answers kNotFound at the end of the container.
    std::size_t NextItem(std::size_t at) const
    {
        if (at == kNotFound) return kNotFound;
        at = SkipSpace(at);
        return at < _text.size() && _text[at] == ',' ? SkipSpace(at + 1) : kNotFound;
    }

    std::size_t Child(std::size_t at, const std::string& token) const
    {
        if (_text[at] == '{')
        {
            std::string key;
            for (at = SkipSpace(at + 1); at < _text.size() && _text[at] == '"'; at = NextItem(SkipValue(at)))
            {
                at = SkipString(at, &key);
                if (at == kNotFound) return kNotFound;
                at = SkipSpace(at);
                if (at >= _text.size() || _text[at] != ':') return kNotFound;
                at = SkipSpace(at + 1);
                if (key == token) return at < _text.size() ? at : kNotFound;
            }
            return kNotFound;
        }
        if (_text[at] == '[')
        {
            const std::size_t index = ParseIndex(token);
            if (index == kNotFound) return kNotFound;
            at = SkipSpace(at + 1);
            if (at < _text.size() && _text[at] == ']') return kNotFound;
            for (std::size_t i = 0; at < _text.size(); ++i, at = NextItem(SkipValue(at)))
            {
                if (i == index) return at;
            }
        }
        return kNotFound;
    }

    std::string_view _text;
};

/// An input iterator over the text that publishes how far the parser has read: the parser callback gets no
/// position of its own, and the errors it raises must still say where they are.
class CountingIterator
{
  public:
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    CountingIterator(const char* at, const char** readUpTo) : _at(at), _readUpTo(readUpTo) {}

    reference operator*() const { return *_at; }
    CountingIterator& operator++()
    {
        *_readUpTo = ++_at;
        return *this;
    }
    CountingIterator operator++(int)
    {
        CountingIterator old = *this;
        ++*this;
        return old;
    }
    bool operator==(const CountingIterator& other) const { return _at == other._at; }

  private:
    const char* _at;
    const char** _readUpTo;
};

/// Thrown from the parser callback to abort the parse; nlohmann lets it through and frees what it built.
struct CallbackAbort
{
    std::size_t offset;
    std::string message;
};

/// Offset of the opening quote of the string whose closing quote is at `closing`.
std::size_t OpeningQuote(std::string_view text, std::size_t closing)
{
    for (std::size_t at = closing; at-- > 0;)
    {
        if (text[at] != '"') continue;
        std::size_t backslashes = 0;
        while (backslashes < at && text[at - 1 - backslashes] == '\\')
            ++backslashes;
        if (backslashes % 2 == 0) return at;
    }
    return closing;
}

template <typename Json> std::string KeyForMessage(const Json& key)
{
    constexpr std::size_t kMaxShown = 80;
    std::string shown = key.dump(-1, ' ', false, Json::error_handler_t::replace);
    if (shown.size() > kMaxShown)
    {
        std::size_t cut = kMaxShown;
        while (cut > 0 && (static_cast<unsigned char>(shown[cut]) & 0xC0) == 0x80)
            --cut;
        shown.resize(cut);
        shown += "...";
    }
    return shown;
}

/// The parser callback: bounds the nesting and refuses a key seen twice in one object.
template <typename Json> class ParseGuard
{
  public:
    ParseGuard(std::string_view text, const char* const* readUpTo, int maxDepth)
        : _text(text), _readUpTo(readUpTo), _maxDepth(maxDepth)
    {
    }

    bool OnEvent(int depth, nlohmann::json::parse_event_t event, Json& parsed)
    {
        using Event = nlohmann::json::parse_event_t;
        if (event == Event::object_start || event == Event::array_start)
        {
            // `depth` counts the containers around this one; it is checked before anything is stored for it.
            if (depth >= _maxDepth)
            {
                throw CallbackAbort{LastRead(), "nesting depth " + std::to_string(depth + 1) +
                                                    " exceeds the limit of " + std::to_string(_maxDepth)};
            }
            if (event == Event::object_start)
            {
                const auto level = static_cast<std::size_t>(depth);
                if (_keys.size() <= level) _keys.resize(level + 1);
                // Reused per level: the object at this level before this one has ended.
                _keys[level].clear();
            }
        }
        else if (event == Event::key && depth > 0)
        {
            auto& seen = _keys[static_cast<std::size_t>(depth - 1)];
            if (!seen.insert(parsed.template get_ref<const std::string&>()).second)
                throw CallbackAbort{OpeningQuote(_text, LastRead()),
                                    "duplicate key " + KeyForMessage(parsed)};
        }
        return true;
    }

  private:
    std::size_t LastRead() const
    {
        const auto read = static_cast<std::size_t>(*_readUpTo - _text.data());
        return read > 0 ? read - 1 : 0;
    }

    std::string_view _text;
    const char* const* _readUpTo;
    int _maxDepth;
    std::vector<std::unordered_set<std::string>> _keys;
};

/// nlohmann's text minus its tag and its own position (ours is exact and in the error fields), made safe to
/// print: a "last read" token may hold raw invalid bytes or a megabyte of an unterminated string.
std::string LibraryMessage(const std::exception& exception)
{
    std::string_view what = exception.what();
    if (const std::size_t tagEnd = what.find("] ");
        what.starts_with("[json.exception.") && tagEnd != kNotFound)
        what.remove_prefix(tagEnd + 2);
    if (const std::size_t colon = what.find(": "); what.starts_with("parse error") && colon != kNotFound)
        what.remove_prefix(colon + 2);

    constexpr std::size_t kMaxLength = 200;
    static constexpr std::string_view kHex = "0123456789ABCDEF";
    std::string message;
    for (const char c : what)
    {
        if (message.size() >= kMaxLength)
        {
            message += "...";
            break;
        }
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F)
        {
            message += c;
        }
        else
        {
            message += "\\x";
            message += kHex[byte >> 4];
            message += kHex[byte & 0x0F];
        }
    }
    return message;
}

template <typename Json>
bool ParseChecked(std::string_view text, std::string_view fileLabel, Json& out, JsonError& error,
                  const JsonLimits& limits)
{
    if (text.size() > limits.maxBytes)
    {
        error = MakeError(fileLabel, SizeMessage("text", text.size(), limits.maxBytes));
        return false;
    }

    const char* readUpTo = text.data();
    ParseGuard<Json> guard(text, &readUpTo, limits.maxDepth);
    const typename Json::parser_callback_t callback =
        [&guard](int depth, nlohmann::json::parse_event_t event, Json& parsed)
    { return guard.OnEvent(depth, event, parsed); };

    Json parsed;
    try
    {
        parsed = Json::parse(CountingIterator(text.data(), &readUpTo),
                             CountingIterator(text.data() + text.size(), &readUpTo), callback,
                             /*allow_exceptions=*/true, /*ignore_comments=*/false);
    }
    catch (const CallbackAbort& abort)
    {
        error = MakeErrorAt(text, fileLabel, abort.offset, abort.message);
        return false;
    }
    catch (const nlohmann::json::parse_error& exception)
    {
        // `byte` counts characters read, the offending one included; past the end it is size + 1.
        const std::size_t offset = exception.byte > 0 ? exception.byte - 1 : 0;
        error = MakeErrorAt(text, fileLabel, offset, LibraryMessage(exception));
        return false;
    }
    catch (const nlohmann::json::exception& exception)
    {
        // A number too large for a double has no position of its own; the parser stands one character past
        // it, so step back to where the number starts.
        std::size_t offset = static_cast<std::size_t>(readUpTo - text.data());
        static constexpr std::string_view kNumberChars = "0123456789+-.eE";
        while (offset > 0 && kNumberChars.find(text[offset - 1]) == kNotFound)
            --offset;
        while (offset > 0 && kNumberChars.find(text[offset - 1]) != kNotFound)
            --offset;
        error = MakeErrorAt(text, fileLabel, offset, LibraryMessage(exception));
        return false;
    }

    if (limits.requireObject && !parsed.is_object())
    {
        const std::size_t root = TextSkimmer(text).Root();
        error =
            MakeErrorAt(text, fileLabel, root == kNotFound ? 0 : root,
                        std::string("top-level value must be an object (found ") + parsed.type_name() + ")");
        return false;
    }
    out = std::move(parsed);
    return true;
}

} // namespace

std::string JsonError::ToString() const
{
    std::string text = file;
    if (line > 0)
    {
        text += ':' + std::to_string(line);
        if (column > 0) text += ':' + std::to_string(column);
    }
    text += ": ";
    text += message;
    if (!pointer.empty()) text += " (at " + pointer + ")";
    return text;
}

bool ReadTextFile(const std::filesystem::path& path, std::string& out, JsonError& error,
                  const JsonLimits& limits)
{
    const std::string label = path.string();
    std::error_code code;
    const std::filesystem::file_status status = std::filesystem::status(path, code);
    if (status.type() == std::filesystem::file_type::not_found)
    {
        error = MakeError(label, "file not found");
        return false;
    }
    if (code)
    {
        error = MakeError(label, "cannot query file: " + code.message());
        return false;
    }
    // A directory cannot be read, and a pipe or device may block or never end.
    if (!std::filesystem::is_regular_file(status))
    {
        error = MakeError(label, "not a regular file");
        return false;
    }
    const std::uintmax_t size = std::filesystem::file_size(path, code);
    if (code)
    {
        error = MakeError(label, "cannot query file: " + code.message());
        return false;
    }
    if (size > limits.maxBytes)
    {
        error = MakeError(label, SizeMessage("file", size, limits.maxBytes));
        return false;
    }

    std::ifstream stream(path, std::ios::binary);
    if (!stream)
    {
        error = MakeError(label, "cannot open file");
        return false;
    }
    // The file may grow after its size was taken; reading in chunks keeps the limit honest regardless.
    std::string text;
    text.reserve(static_cast<std::size_t>(size));
    std::array<char, 64 * 1024> chunk;
    while (stream.read(chunk.data(), chunk.size()) || stream.gcount() > 0)
    {
        text.append(chunk.data(), static_cast<std::size_t>(stream.gcount()));
        if (text.size() > limits.maxBytes)
        {
            error = MakeError(label, "file grew above the limit of " + std::to_string(limits.maxBytes) +
                                         " bytes while being read");
            return false;
        }
    }
    if (stream.bad())
    {
        error = MakeError(label, "read error");
        return false;
    }
    out = std::move(text);
    return true;
}

bool ParseJson(std::string_view text, std::string_view fileLabel, nlohmann::json& out, JsonError& error,
               const JsonLimits& limits)
{
    return ParseChecked(text, fileLabel, out, error, limits);
}

bool ParseOrderedJson(std::string_view text, std::string_view fileLabel, nlohmann::ordered_json& out,
                      JsonError& error, const JsonLimits& limits)
{
    return ParseChecked(text, fileLabel, out, error, limits);
}

int LineOfPointer(std::string_view text, std::string_view pointer)
{
    const std::size_t at = TextSkimmer(text).Find(pointer);
    return at == kNotFound ? 0 : PositionOf(text, at).line;
}

JsonError JsonErrorAt(std::string_view text, std::string_view fileLabel, std::string_view pointer,
                      std::string message)
{
    const std::size_t at = TextSkimmer(text).Find(pointer);
    JsonError error = at == kNotFound ? MakeError(fileLabel, std::move(message))
                                      : MakeErrorAt(text, fileLabel, at, std::move(message));
    error.pointer = std::string(pointer);
    return error;
}

std::string PointerChild(std::string_view parent, std::string_view key)
{
    std::string pointer(parent);
    pointer += '/';
    for (const char c : key)
    {
        if (c == '~')
            pointer += "~0";
        else if (c == '/')
            pointer += "~1";
        else
            pointer += c;
    }
    return pointer;
}

std::string PointerChild(std::string_view parent, std::size_t index)
{
    return std::string(parent) + '/' + std::to_string(index);
}

} // namespace engine
