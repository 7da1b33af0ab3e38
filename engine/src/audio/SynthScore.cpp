// From written music to timed notes: note names, keys, the step notation of patterns, and the
// arrangement of sections into one pass of a tune.
#include "engine/audio/Synth.h"
#include <cmath>
#include <map>

namespace engine
{
namespace
{
// Turns written music, or the note list of an effect, into ScheduledNotes: start and length in
// seconds, pitch in hertz, and the index of an instrument. ScheduleScore checks the score and
// parses its patterns first, then walks arrangement, sections, patterns and steps; ScheduleNotes
// does the simpler job for effects. Both clear out first and return an empty string or the first
// problem as text, and on a problem out may be partly filled. The indices refer to the instrument
// list passed in, so rendering must use the same list in the same order.
constexpr double kMaxScoreSeconds = 300.0;
constexpr std::size_t kMaxNotes = 50000;

// Semitones above C of the letters A..G.
constexpr int kLetterPitch[7] = {9, 11, 0, 2, 4, 5, 7};

// The pitch class of a leading "C", "F#", "Bb"; -1 when `s` starts otherwise. `used` gets its length.
int PitchClass(std::string_view s, std::size_t& used)
{
    if (s.empty() || s[0] < 'A' || s[0] > 'G') return -1;
    int pc = kLetterPitch[s[0] - 'A'];
    used = 1;
    if (s.size() > 1 && (s[1] == '#' || s[1] == 'b'))
    {
        pc += s[1] == '#' ? 1 : -1;
        used = 2;
    }
    // "Cb" gives -1 and wraps to 11; "B#" gives 12 and wraps to 0. NoteNumber detects this wrap to
    // correct the octave.
    return (pc + 12) % 12;
}

// One entry of a pattern's grid. The notes field holds the pitches of a chord; a Hit leaves it
// empty, since its pitch comes from the instrument at scheduling.
struct Step
{
    enum class Kind
    {
        Rest,
        Hold,
        Hit,
        Notes,
    } kind = Kind::Rest;
    std::vector<int> notes; // MIDI numbers
    float velocity = 1.0f;
};

// The tokens are views into text, whose characters must outlive them. A lone "|" is dropped, so
// bar lines take no time and do not count in the step numbers of messages.
std::vector<std::string_view> Tokens(std::string_view text)
{
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < text.size())
    {
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
            ++i;
        std::size_t j = i;
        while (j < text.size() && !std::isspace(static_cast<unsigned char>(text[j])))
            ++j;
        if (j > i && text.substr(i, j - i) != "|") out.push_back(text.substr(i, j - i));
        i = j;
    }
    return out;
}

// Appends to out, which must start empty: the check on "-" looks at its last entry, and a leftover
// step would let a pattern open with a hold.
std::string ParseSteps(const MusicPattern& p, std::vector<Step>& out)
{
    const std::string where = "pattern \"" + p.name + "\"";
    const auto tokens = Tokens(p.steps);
    if (tokens.empty()) return where + " has no steps";
    for (std::size_t i = 0; i < tokens.size(); ++i)
    {
        const std::string_view t = tokens[i];
        Step s;
        if (t == ".")
            s.kind = Step::Kind::Rest;
        else if (t == "-")
        {
            // A hold may follow a hit, a note or another hold, so "C4 - -" lasts three steps,
            // while ". -" is refused.
            if (out.empty() || out.back().kind == Step::Kind::Rest)
                return where + " step " + std::to_string(i + 1) + ": \"-\" holds nothing";
            s.kind = Step::Kind::Hold;
        }
        else if (t == "x" || t == "X")
        {
            s.kind = Step::Kind::Hit;
            s.velocity = t == "X" ? 1.0f : 0.7f;
        }
        else
        {
            s.kind = Step::Kind::Notes;
            std::size_t from = 0;
            // The <= lets a trailing "+" be caught: "C4+" reaches from = 3, the size, and yields
            // an empty name that NoteNumber refuses. For "C4+E4" from goes 0, 3, 6 and the loop
            // ends.
            while (from <= t.size())
            {
                const std::size_t plus = std::min(t.find('+', from), t.size());
                const int n = NoteNumber(t.substr(from, plus - from));
                if (n < 0)
                    return where + " step " + std::to_string(i + 1) + ": \"" + std::string(t) +
                           "\" is not a note, chord, x, - or .";
                s.notes.push_back(n);
                from = plus + 1;
            }
        }
        out.push_back(std::move(s));
    }
    return {};
}

// MIDI number 69 gives 440 Hz and 60 about 261.6; twelve numbers up double the frequency.
float Hz(int midi)
{
    return float(440.0 * std::pow(2.0, (midi - 69) / 12.0));
}

// The lower tempo limit also keeps the tempo a valid divisor for the beat length, and the swing
// limit keeps a late step ahead of the next one.
std::string CheckScore(const MusicScore& s)
{
    if (!std::isfinite(s.tempo) || s.tempo < 40.0f || s.tempo > 240.0f)
        return "tempo must be 40..240 beats a minute";
    if (s.beatsPerBar < 1 || s.beatsPerBar > 12) return "beatsPerBar must be 1..12";
    if (!std::isfinite(s.swing) || s.swing < 0.0f || s.swing > 0.5f) return "swing must be 0..0.5";
    if (!std::isfinite(s.echoBeats) || s.echoBeats < 0.0f || s.echoBeats > 4.0f)
        return "echoBeats must be 0..4";
    if (!std::isfinite(s.echoFeedback) || s.echoFeedback < 0.0f || s.echoFeedback > 0.9f)
        return "echoFeedback must be 0..0.9";
    if (ScaleOf(s.key).empty())
        return "key \"" + s.key + "\" is not a key such as \"G major\" or \"E minor\"";
    if (s.arrangement.empty()) return "a song needs an arrangement";
    return {};
}
} // namespace

int NoteNumber(std::string_view name)
{
    std::size_t used = 0;
    const int pc = PitchClass(name, used);
    // Just one octave digit, 0 to 8, may follow: "C10", "C" and "c4" all give -1.
    if (pc < 0 || name.size() != used + 1 || name[used] < '0' || name[used] > '8') return -1;
    // "Cb4" is B3 and "B#3" is C4: the octave follows the letter, the accidental moves the pitch.
    int octave = name[used] - '0';
    const int letter = kLetterPitch[name[0] - 'A'];
    if (letter == 0 && pc == 11) --octave;
    if (letter == 11 && pc == 0) ++octave;
    // "A4" gives 5 * 12 + 9 = 69. For "Cb4" the octave has dropped to 3, so 4 * 12 + 11 = 59.
    return (octave + 1) * 12 + pc;
}

// Returns 0 for a name that is not a note; callers test for it, as no real note has that
// frequency.
float NoteFrequency(std::string_view name)
{
    const int n = NoteNumber(name);
    return n < 0 ? 0.0f : Hz(n);
}

std::vector<int> ScaleOf(std::string_view key)
{
    std::size_t used = 0;
    const int tonic = PitchClass(key, used);
    if (tonic < 0) return {};
    const std::string_view mode = key.substr(used);
    static const std::map<std::string_view, std::vector<int>> kModes = {
        {" major", {0, 2, 4, 5, 7, 9, 11}},
        {" minor", {0, 2, 3, 5, 7, 8, 10}},
    };
    const auto it = kModes.find(mode);
    if (it == kModes.end()) return {};
    // Starts at the tonic and is not sorted: "G major" gives 7, 9, 11, 0, 2, 4, 6.
    std::vector<int> out;
    for (int step : it->second)
        out.push_back((tonic + step) % 12);
    return out;
}

// Seconds for one pass; 8 bars of 4 beats at 120 a minute last 16. It can take an unchecked score:
// unknown section names add nothing and a tempo of 0 or less gives 0.
double ScoreLength(const MusicScore& score)
{
    double bars = 0.0;
    for (const std::string& name : score.arrangement)
        for (const MusicSection& s : score.sections)
            if (s.name == name)
            {
                bars += s.bars;
                break;
            }
    return score.tempo > 0.0f ? bars * score.beatsPerBar * 60.0 / score.tempo : 0.0;
}

std::string ScheduleScore(const MusicScore& score, const std::vector<SynthInstrument>& instruments,
                          std::vector<ScheduledNote>& out)
{
    out.clear();
    if (std::string problem = CheckScore(score); !problem.empty()) return problem;
    std::map<std::string_view, std::size_t> instrumentOf;
    for (std::size_t i = 0; i < instruments.size(); ++i)
        instrumentOf[instruments[i].name] = i;
    std::map<std::string_view, const MusicPattern*> patternOf;
    std::map<std::string_view, std::vector<Step>> stepsOf;
    for (const MusicPattern& p : score.patterns)
    {
        if (!patternOf.emplace(p.name, &p).second) return "pattern \"" + p.name + "\" is written twice";
        if (!instrumentOf.contains(p.instrument))
            return "pattern \"" + p.name + "\" plays unknown instrument \"" + p.instrument + "\"";
        if (p.stepsPerBeat < 1 || p.stepsPerBeat > 8)
            return "pattern \"" + p.name + "\": stepsPerBeat must be 1..8";
        if (!std::isfinite(p.velocity) || p.velocity < 0.0f || p.velocity > 1.0f)
            return "pattern \"" + p.name + "\": velocity must be 0..1";
        if (std::string problem = ParseSteps(p, stepsOf[p.name]); !problem.empty()) return problem;
    }
    std::map<std::string_view, const MusicSection*> sectionOf;
    for (const MusicSection& s : score.sections)
    {
        if (s.bars < 1 || s.bars > 64) return "section \"" + s.name + "\": bars must be 1..64";
        if (s.transpose < -24 || s.transpose > 24)
            return "section \"" + s.name + "\": transpose must be -24..24";
        for (const std::string& p : s.patterns)
            if (!patternOf.contains(p))
                return "section \"" + s.name + "\" plays unknown pattern \"" + p + "\"";
        sectionOf[s.name] = &s;
    }
    for (const std::string& name : score.arrangement)
        if (!sectionOf.contains(name)) return "the arrangement names unknown section \"" + name + "\"";
    if (ScoreLength(score) > kMaxScoreSeconds) return "one pass of the song lasts more than 300 seconds";

    const double beat = 60.0 / score.tempo;
    double sectionStart = 0.0;
    for (const std::string& name : score.arrangement)
    {
        const MusicSection& section = *sectionOf[name];
        const double sectionEnd = sectionStart + section.bars * score.beatsPerBar * beat;
        for (const std::string& patternName : section.patterns)
        {
            const MusicPattern& p = *patternOf[patternName];
            const std::vector<Step>& steps = stepsOf[patternName];
            const SynthInstrument& inst = instruments[instrumentOf[p.instrument]];
            const double step = beat / p.stepsPerBeat;
            const double patternLength = step * double(steps.size());
            // The pattern repeats until the section is full: 8 steps at 2 a beat last 4 beats, so
            // it plays 4 times in 4 bars of 4. The 1e-9 absorbs rounding in the sums, which could
            // otherwise start one more repeat at the end.
            for (double from = sectionStart; from < sectionEnd - 1e-9; from += patternLength)
                for (std::size_t i = 0; i < steps.size(); ++i)
                {
                    const Step& s = steps[i];
                    if (s.kind == Step::Kind::Rest || s.kind == Step::Kind::Hold) continue;
                    // Odd steps, counted from 0 within the pattern, come late: swing 0.5 on a step
                    // of 0.25 s delays them 0.125 s.
                    const double swing = i % 2 == 1 ? score.swing * step : 0.0;
                    const double at = from + double(i) * step + swing;
                    if (at >= sectionEnd - 1e-9) break;
                    std::size_t held = 1;
                    // Holds are counted to the pattern's end only, so a note is not carried into
                    // the next repeat.
                    while (i + held < steps.size() && steps[i + held].kind == Step::Kind::Hold)
                        ++held;
                    // Subtracting the swing lets a late note still end on the grid: two steps of
                    // 0.25 s less 0.125 s leave 0.375 s. The section's end cuts off anything
                    // longer.
                    const double length = std::min(double(held) * step - swing, sectionEnd - at);
                    // Drums keep their own pitch whatever the section's key change.
                    std::vector<int> notes = s.notes;
                    if (s.kind == Step::Kind::Hit)
                        notes = {NoteNumber(inst.note)};
                    else
                        for (int& n : notes)
                            n += section.transpose;
                    for (int n : notes)
                    {
                        if (out.size() >= kMaxNotes) return "a song may hold at most 50000 notes";
                        out.push_back(
                            {instrumentOf[p.instrument], at, length, Hz(n), 0.0f, s.velocity * p.velocity});
                    }
                }
        }
        // Moves on only after the section's last pattern, since its patterns sound together; out
        // therefore need not be in time order.
        sectionStart = sectionEnd;
    }
    return {};
}

std::string ScheduleNotes(const std::vector<SynthNote>& notes,
                          const std::vector<SynthInstrument>& instruments, std::vector<ScheduledNote>& out)
{
    out.clear();
    if (notes.size() > kMaxNotes) return "an effect may hold at most 50000 notes";
    for (std::size_t i = 0; i < notes.size(); ++i)
    {
        const SynthNote& n = notes[i];
        const std::string where = "note " + std::to_string(i + 1);
        std::size_t index = instruments.size();
        for (std::size_t k = 0; k < instruments.size(); ++k)
            if (instruments[k].name == n.instrument) index = k;
        if (index == instruments.size()) return where + " plays unknown instrument \"" + n.instrument + "\"";
        if (!std::isfinite(n.time) || n.time < 0.0f || n.time > 60.0f)
            return where + ": time must be 0..60 seconds";
        if (!std::isfinite(n.length) || n.length <= 0.0f || n.length > 60.0f)
            return where + ": length must be above 0 and at most 60 seconds";
        if (!std::isfinite(n.velocity) || n.velocity < 0.0f || n.velocity > 1.0f)
            return where + ": velocity must be 0..1";
        const std::string& name = n.note.empty() ? instruments[index].note : n.note;
        const float f = NoteFrequency(name);
        if (f <= 0.0f) return where + ": \"" + name + "\" is not a note";
        // Left at 0, this tells RenderVoice there is no slide.
        float fEnd = 0.0f;
        if (!n.slideTo.empty() && (fEnd = NoteFrequency(n.slideTo)) <= 0.0f)
            return where + ": slideTo \"" + n.slideTo + "\" is not a note";
        out.push_back({index, n.time, n.length, f, fEnd, n.velocity});
    }
    return {};
}
} // namespace engine
