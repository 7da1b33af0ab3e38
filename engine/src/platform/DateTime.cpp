// Wall clock and local-time formatting with a small pattern language (yyyy MM dd HH mm ss fff).
#include "engine/DateTime.h"

#include <ctime>

namespace engine
{

std::chrono::system_clock::time_point SystemClock::Now() const
{
    return std::chrono::system_clock::now();
}

namespace
{

// The width counts digits only and a minus sign comes on top: -5 at width 2 gives "-05". A value
// with more digits than the width is written in full.
void AppendPadded(std::string& out, long long value, int width)
{
    std::string digits = std::to_string(value < 0 ? -value : value);
    if (value < 0) out.push_back('-');
    if (static_cast<int>(digits.size()) < width)
        out.append(static_cast<std::size_t>(width) - digits.size(), '0');
    out += digits;
}

} // namespace

std::string FormatLocalTime(std::chrono::system_clock::time_point t, std::string_view pattern)
{
    using namespace std::chrono;
    // floor, not duration_cast: before 1970 truncation rounds toward the epoch and leaves negative millis.
    const auto whole = floor<seconds>(t);
    // With t at -1500 ms, whole is -2 s and the remainder 500, so millis stays within 0 to 999.
    const auto millis = duration_cast<milliseconds>(t - whole).count();
    const std::time_t seconds = system_clock::to_time_t(time_point_cast<system_clock::duration>(whole));
    std::tm local{};
    if (localtime_r(&seconds, &local) == nullptr) return {};

    struct Field
    {
        std::string_view token;
        long long value;
    };
    // Tokens are case-sensitive: "MM" is the month and "mm" the minute. tm counts years from 1900
    // and months from 0, hence the offsets.
    const Field fields[] = {
        {"yyyy", local.tm_year + 1900LL},
        {"fff", millis},
        {"MM", local.tm_mon + 1LL},
        {"dd", local.tm_mday},
        {"HH", local.tm_hour},
        {"mm", local.tm_min},
        {"ss", local.tm_sec},
    };

    std::string out;
    out.reserve(pattern.size() + 8);
    std::size_t i = 0;
    while (i < pattern.size())
    {
        bool matched = false;
        for (const Field& field : fields)
        {
            // Near the end of the pattern substr returns fewer characters, so a cut-off token
            // fails to match and is copied as plain text: "yyyyy" gives the year followed by "y".
            if (pattern.substr(i, field.token.size()) == field.token)
            {
                AppendPadded(out, field.value, static_cast<int>(field.token.size()));
                i += field.token.size();
                matched = true;
                break;
            }
        }
        if (!matched) out.push_back(pattern[i++]);
    }
    return out;
}

} // namespace engine
