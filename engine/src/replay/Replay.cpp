// Replay text: "zefa-replay 1", header lines, then "<frame> <event> <arguments>" lines.
#include "engine/Replay.h"
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine
{
namespace
{
// Reads and writes the replay text format and edits parts of it in place. ParseReplay fills a
// local Replay line by line and hands it over only if the whole text is valid; WriteReplay does
// the reverse, and both take an event's argument layout from kEvents. RefreshReplayHashes and
// ReplaceReplayStates parse first to prove the text well formed, then change only their own lines,
// so comments and spacing elsewhere survive. The file functions add reading, writing and the path
// in messages. Failures return false and fill the error text.
constexpr std::size_t kMaxBytes = 16u << 20;

// Ties an event's word to its kind and argument layout. The order of Args matters: ParseReplay
// uses it as an index into its table of word counts, so a new layout needs an entry there and a
// case in both switches.
struct EventSyntax
{
    const char* word;
    ReplayEventKind kind;
    enum Args
    {
        IdXY,    // touch-down 0 540 300
        Id,      // mouse-up 0
        XY,      // mouse-move 540 300
        Name,    // key-down J
        NameVal, // axis Horizontal 0.5
        None,    // pause
    } args;
};

// Parser and writer both work from this table. Each kind needs one row, because WordOf and
// SyntaxOf return the first match and WriteReplay follows SyntaxOf's pointer directly.
constexpr EventSyntax kEvents[] = {
    {"touch-down", ReplayEventKind::TouchDown, EventSyntax::IdXY},
    {"touch-move", ReplayEventKind::TouchMove, EventSyntax::IdXY},
    {"touch-up", ReplayEventKind::TouchUp, EventSyntax::IdXY},
    {"mouse-down", ReplayEventKind::MouseDown, EventSyntax::IdXY},
    {"mouse-up", ReplayEventKind::MouseUp, EventSyntax::IdXY},
    {"mouse-move", ReplayEventKind::MouseMove, EventSyntax::XY},
    {"key-down", ReplayEventKind::KeyDown, EventSyntax::Name},
    {"key-up", ReplayEventKind::KeyUp, EventSyntax::Name},
    {"axis", ReplayEventKind::Axis, EventSyntax::NameVal},
    {"pause", ReplayEventKind::Pause, EventSyntax::None},
    {"resume", ReplayEventKind::Resume, EventSyntax::None},
    {"quit", ReplayEventKind::Quit, EventSyntax::None},
};

// Returns views into the line's own memory, not copies, so they last only as long as that text;
// RefreshReplayHashes relies on this to find a word's offset. Treating a carriage return as a
// blank lets files with Windows line ends parse the same.
std::vector<std::string_view> Words(std::string_view line)
{
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < line.size())
    {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r'))
            ++i;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
            ++i;
        // Trailing blanks leave i at start, so no empty word is added and callers may read a
        // word's first character.
        if (i > start) out.push_back(line.substr(start, i - start));
    }
    return out;
}

template <class T> bool Number(std::string_view s, T& out)
{
    auto res = std::from_chars(s.data(), s.data() + s.size(), out);
    // The whole word must be used up: "12x" stops at the x and fails. An empty word or a value too
    // large for T fails too.
    return res.ec == std::errc() && res.ptr == s.data() + s.size();
}

bool Float(std::string_view s, float& out)
{
    // from_chars for float is available in this toolchain; reject nan and infinities.
    if (!Number(s, out)) return false;
    // from_chars accepts words such as "inf" and "nan", so a successful parse is not enough.
    return std::isfinite(out);
}

// Takes bare hex digits only: "0x1f" stops at the x and fails, and so does a value that needs more
// than 64 bits.
bool Hex(std::string_view s, uint64_t& out)
{
    auto res = std::from_chars(s.data(), s.data() + s.size(), out, 16);
    return res.ec == std::errc() && res.ptr == s.data() + s.size();
}

std::string FrameCapText(int64_t frame)
{
    return "frame " + std::to_string(frame) + " is past the last frame a replay may name (" +
           std::to_string(kMaxReplayFrame) + ", ten hours at 60 frames per second)";
}

bool Fail(std::string& error, std::size_t line, const std::string& message)
{
    error = "line " + std::to_string(line) + ": " + message;
    return false;
}

const char* WordOf(ReplayEventKind k)
{
    for (const auto& e : kEvents)
        if (e.kind == k) return e.word;
    return "?";
}

const EventSyntax* SyntaxOf(ReplayEventKind k)
{
    for (const auto& e : kEvents)
        if (e.kind == k) return &e;
    return nullptr;
}

std::string HashText(uint64_t hash)
{
    // Sixteen digits and the terminator. Zero padding gives a fixed width, so 0x1f becomes
    // 000000000000001f.
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    return hex;
}

std::string FloatText(float f)
{
    char buf[32];
    // Without a precision, to_chars writes the shortest text that reads back as the same float, so
    // 0.1f becomes 0.1 and survives a round trip. It adds no terminator, hence the end pointer.
    auto res = std::to_chars(buf, buf + sizeof buf, f);
    return std::string(buf, res.ptr);
}
} // namespace

bool ParseReplay(std::string_view text, Replay& out, std::string& error)
{
    // Filled in place of out, so a failed parse leaves the caller's replay untouched.
    Replay r;
    if (text.size() > kMaxBytes) return Fail(error, 0, "replay larger than 16 MB");
    std::size_t lineNo = 0, pos = 0;
    bool sawMagic = false;
    int64_t lastFrame = 0;
    while (pos <= text.size())
    {
        // A missing newline counts as the end of the text, so a last line without one is handled
        // like the others.
        const std::size_t nl = std::min(text.find('\n', pos), text.size());
        const std::string_view line = text.substr(pos, nl - pos);
        pos = nl + 1;
        ++lineNo;
        const auto w = Words(line);
        // Blank and comment lines are skipped even before the magic line, but they still count in
        // the line numbers.
        if (w.empty() || w[0][0] == '#')
        {
            if (nl == text.size()) break;
            continue;
        }
        if (!sawMagic)
        {
            if (w.size() != 2 || w[0] != "zefa-replay" || w[1] != "1")
                return Fail(error, lineNo, "expected \"zefa-replay 1\" as the first line");
            sawMagic = true;
        }
        else if (w[0] == "seed")
        {
            if (w.size() != 2 || !Number(w[1], r.seed)) return Fail(error, lineNo, "seed expects a number");
        }
        else if (w[0] == "frame-time")
        {
            // Float runs first, so the range tests only see a finite number.
            if (w.size() != 2 || !Float(w[1], r.frameTime) || r.frameTime <= 0.0f || r.frameTime > 1.0f)
                return Fail(error, lineNo, "frame-time expects seconds in (0, 1]");
        }
        else if (w[0] == "content")
        {
            ReplayContentHash h;
            if (w.size() != 4 || (w[1] != "scenes" && w[1] != "templates"))
                return Fail(error, lineNo, "content expects: content scenes|templates <path> <hex hash>");
            h.kind = std::string(w[1]);
            h.path = std::string(w[2]);
            auto res = std::from_chars(w[3].data(), w[3].data() + w[3].size(), h.hash, 16);
            if (res.ec != std::errc() || res.ptr != w[3].data() + w[3].size())
                return Fail(error, lineNo, "content hash must be hexadecimal");
            h.line = lineNo;
            r.content.push_back(std::move(h));
        }
        else if (w[0] == "scene")
        {
            // A repeated scene line replaces the earlier one, as with seed, frame-time and end;
            // only level refuses a second.
            if (w.size() != 2) return Fail(error, lineNo, "scene expects a scene name");
            r.scene = std::string(w[1]);
            r.sceneLine = lineNo;
        }
        else if (w[0] == "level")
        {
            if (w.size() != 2)
                return Fail(error, lineNo, "level expects a level template (level Levels/Lv2)");
            // Line numbers start at 1, so zero means that no level line has been seen.
            if (r.levelLine)
                return Fail(error, lineNo,
                            "a replay plays one level; the first \"level\" line is " +
                                std::to_string(r.levelLine));
            r.level = std::string(w[1]);
            r.levelLine = lineNo;
        }
        else if (w[0] == "state")
        {
            ReplayState st;
            st.line = lineNo;
            if (w.size() != 3 || !Number(w[1], st.frame) || st.frame < 1 || !Hex(w[2], st.hash))
                return Fail(error, lineNo, "state expects: state <frame> <hex hash>");
            if (st.frame > kMaxReplayFrame) return Fail(error, lineNo, FrameCapText(st.frame));
            // Strictly increasing: a second state for frame 5 is refused, whereas several events
            // may share a frame.
            if (!r.states.empty() && st.frame <= r.states.back().frame)
                return Fail(error, lineNo, "state frames must go forward");
            r.states.push_back(st);
        }
        else if (w[0] == "end")
        {
            // Zero is accepted and means the same as having no end line, since WriteReplay leaves
            // it out.
            if (w.size() != 2 || !Number(w[1], r.endFrame) || r.endFrame < 0)
                return Fail(error, lineNo, "end expects a frame number");
            if (r.endFrame > kMaxReplayFrame) return Fail(error, lineNo, FrameCapText(r.endFrame));
        }
        else
        {
            ReplayEvent e;
            // A misspelt header word also lands here, which is why the message speaks of an
            // unknown line.
            if (!Number(w[0], e.frame) || e.frame < 1)
                return Fail(error, lineNo,
                            "unknown line \"" + std::string(w[0]) +
                                "\" (events start with a frame number >= 1)");
            if (e.frame > kMaxReplayFrame) return Fail(error, lineNo, FrameCapText(e.frame));
            // Equal frames are allowed, and such events keep their order in the file.
            if (e.frame < lastFrame) return Fail(error, lineNo, "frame numbers must not go back");
            lastFrame = e.frame;
            if (w.size() < 2) return Fail(error, lineNo, "missing event name");
            const EventSyntax* syn = nullptr;
            for (const auto& s : kEvents)
                if (w[1] == s.word) syn = &s;
            if (!syn) return Fail(error, lineNo, "unknown event \"" + std::string(w[1]) + "\"");
            e.kind = syn->kind;
            // Indexed by Args and counting the frame and the event word: IdXY needs 5, for frame,
            // word, id, x and y. The check comes before the switch, so the words read there exist.
            const std::size_t need[] = {5, 3, 4, 3, 4, 2};
            if (w.size() != need[syn->args])
                return Fail(error, lineNo, std::string("wrong number of arguments for ") + syn->word);
            bool ok = true;
            switch (syn->args)
            {
            case EventSyntax::IdXY:
                ok = Number(w[2], e.id) && e.id >= 0 && e.id < 32 && Float(w[3], e.x) && Float(w[4], e.y);
                break;
            case EventSyntax::Id:
                ok = Number(w[2], e.id) && e.id >= 0 && e.id < 32;
                break;
            case EventSyntax::XY:
                ok = Float(w[2], e.x) && Float(w[3], e.y);
                break;
            case EventSyntax::Name:
            {
                e.name = std::string(w[2]);
                uint16_t code = 0;
                // An unknown key name fails the parse with its line number instead of going
                // unnoticed during playback.
                ok = KeyCodeFromName(e.name, code);
                break;
            }
            case EventSyntax::NameVal:
                e.name = std::string(w[2]);
                // Both ends of the range are allowed; the axis name itself is not checked.
                ok = Float(w[3], e.value) && e.value >= -1.0f && e.value <= 1.0f;
                break;
            case EventSyntax::None:
                break;
            }
            if (!ok) return Fail(error, lineNo, std::string("bad arguments for ") + syn->word);
            r.events.push_back(std::move(e));
        }
        if (nl == text.size()) break;
    }
    if (!sawMagic) return Fail(error, 1, "expected \"zefa-replay 1\" as the first line");
    out = std::move(r);
    return true;
}

// Writes the magic line and headers, then events, states and the end line. Comments and the
// original spacing are not part of a Replay, so they are lost here; the editing functions below
// keep them.
std::string WriteReplay(const Replay& r)
{
    std::ostringstream o;
    o << "zefa-replay 1\nseed " << r.seed << "\nframe-time " << FloatText(r.frameTime) << "\n";
    if (!r.scene.empty()) o << "scene " << r.scene << "\n";
    if (!r.level.empty()) o << "level " << r.level << "\n";
    for (const auto& h : r.content)
        o << "content " << h.kind << " " << h.path << " " << HashText(h.hash) << "\n";
    for (const auto& e : r.events)
    {
        o << e.frame << " " << WordOf(e.kind);
        // Writes the arguments in the order the parser expects, such as 12 touch-down 0 540 300.
        switch (SyntaxOf(e.kind)->args)
        {
        case EventSyntax::IdXY:
            o << " " << e.id << " " << FloatText(e.x) << " " << FloatText(e.y);
            break;
        case EventSyntax::Id:
            o << " " << e.id;
            break;
        case EventSyntax::XY:
            o << " " << FloatText(e.x) << " " << FloatText(e.y);
            break;
        case EventSyntax::Name:
            o << " " << e.name;
            break;
        case EventSyntax::NameVal:
            o << " " << e.name << " " << FloatText(e.value);
            break;
        case EventSyntax::None:
            break;
        }
        o << "\n";
    }
    for (const auto& st : r.states)
        o << "state " << st.frame << " " << HashText(st.hash) << "\n";
    if (r.endFrame) o << "end " << r.endFrame << "\n";
    return o.str();
}

// Replaces just the hash word of each content line. The result is built apart and moved into text
// at the end, so text is unchanged on failure.
bool RefreshReplayHashes(std::string& text, const ContentHashLookup& hashOf, std::string& error)
{
    Replay parsed;
    if (!ParseReplay(text, parsed, error)) return false;
    // The text is known to be well formed: each "content" line is a header line of four words.
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0, lineNo = 0;
    while (true)
    {
        const std::size_t nl = std::min(text.find('\n', pos), text.size());
        const std::string_view line(text.data() + pos, nl - pos);
        ++lineNo;
        const auto w = Words(line);
        if (w.size() == 4 && w[0] == "content")
        {
            const uint64_t hash = hashOf(w[1], w[2]);
            // A zero hash from the lookup means that the content was not found.
            if (!hash)
                return Fail(error, lineNo,
                            "content names " + std::string(w[1]) + "/" + std::string(w[2]) +
                                ", which is not in the content");
            // The word is a view into text, so subtracting the pointers gives its offset. The line
            // is then copied up to the hash, the new hash is added, and whatever followed it is
            // kept, such as a carriage return.
            const std::size_t at = static_cast<std::size_t>(w[3].data() - text.data());
            out.append(text, pos, at - pos);
            out += HashText(hash);
            out.append(text, at + w[3].size(), nl - at - w[3].size());
        }
        else
            out.append(line);
        // Newlines go only between lines, so the text ends with one exactly when it did before.
        if (nl == text.size()) break;
        out += '\n';
        pos = nl + 1;
    }
    text = std::move(out);
    return true;
}

// Drops the old state lines and puts the new ones before the first end line, or last if there is
// none. The new states are not checked, so their frames must start at 1 or later and increase, or
// ParseReplay will refuse the result.
bool ReplaceReplayStates(std::string& text, const std::vector<ReplayState>& states, std::string& error)
{
    Replay parsed;
    if (!ParseReplay(text, parsed, error)) return false;
    std::string block;
    for (const auto& st : states)
        block += "state " + std::to_string(st.frame) + " " + HashText(st.hash) + "\n";
    std::string out;
    out.reserve(text.size() + block.size());
    bool placed = false;
    std::size_t pos = 0;
    while (pos < text.size())
    {
        const std::size_t nl = std::min(text.find('\n', pos), text.size());
        const std::string_view line(text.data() + pos, nl - pos);
        const auto w = Words(line);
        pos = nl + 1;
        // Skips the line together with its newline, so no blank line is left behind.
        if (!w.empty() && w[0] == "state") continue;
        if (!w.empty() && w[0] == "end" && !placed)
        {
            out += block;
            placed = true;
        }
        out.append(line);
        if (nl < text.size()) out += '\n';
    }
    if (!placed)
    {
        // A last line without a newline needs one first, or the first state would be joined to it.
        if (!out.empty() && out.back() != '\n') out += '\n';
        out += block;
    }
    text = std::move(out);
    return true;
}

namespace
{
bool ReadReplayText(const std::string& path, std::string& text, std::string& error)
{
    // Opening a FIFO or a device for reading can block for ever: look before opening.
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (ec || status.type() == std::filesystem::file_type::not_found)
    {
        error = "cannot open " + path;
        return false;
    }
    if (status.type() != std::filesystem::file_type::regular)
    {
        error = path + ": not a regular file";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in)
    {
        error = "cannot open " + path;
        return false;
    }
    in.seekg(0, std::ios::end);
    const auto size = in.tellg();
    // tellg gives -1 on failure, so the sign is tested before the cast. Checking the size first
    // refuses a huge file before any memory is set aside for it.
    if (size < 0 || static_cast<std::size_t>(size) > kMaxBytes)
    {
        error = path + ": not a regular file or larger than 16 MB";
        return false;
    }
    in.seekg(0);
    text.assign(static_cast<std::size_t>(size), '\0');
    in.read(text.data(), size);
    return true;
}
} // namespace

bool LoadReplayFile(const std::string& path, Replay& out, std::string& error)
{
    std::string text;
    if (!ReadReplayText(path, text, error)) return false;
    if (!ParseReplay(text, out, error))
    {
        // The parser knows only the line, so the message becomes path, then line, then cause.
        error = path + ": " + error;
        return false;
    }
    return true;
}

bool RefreshReplayFile(const std::string& path, const ContentHashLookup& hashOf, std::string& error)
{
    std::string text;
    if (!ReadReplayText(path, text, error)) return false;
    if (!RefreshReplayHashes(text, hashOf, error))
    {
        error = path + ": " + error;
        return false;
    }
    // The file is truncated only once the new text is complete, so a parse or lookup failure
    // leaves it as it was. Binary mode keeps the line ends unchanged.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    // Flushing here brings out write errors, such as a full disk, that buffering would otherwise
    // hide until the stream closes.
    if (!(out << text) || !out.flush())
    {
        error = "cannot write " + path;
        return false;
    }
    return true;
}
} // namespace engine
