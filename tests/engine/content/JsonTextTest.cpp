// The JSON text layer under hostile input: limits, positions of errors, pointers back into the text.
#include "engine/JsonText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#if defined(__unix__) || defined(__APPLE__)
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace engine
{
namespace
{

namespace fs = std::filesystem;

// A scene-like document; the pointer tests depend on its line breaks.
constexpr std::string_view kScene = R"({
  "name": "level",
  "objects": [
    {
      "id": 1,
      "components": [
        {"type": "speed", "target": {"speed": 0}},
        {"type": "mover",
         "speed": 5},
        [true, null]
      ]
    }
  ],
  "say \"hi\"": {"a/b": 7,
                 "m~n": 8},
  "\u0041\u00e9": 9,
  "": 10
}
)";

// Lines and columns count from 1, and the column is the exact place where the parser gave up.
struct SyntaxCase
{
    const char* name;
    std::string text;
    int line;
    int column;
    const char* messagePart;
};

TEST(JsonTextParse, ReportsLineAndColumnOfTheFault)
{
    // For a broken literal the column is the first character that does not fit: in "tru}" the t is
    // at 6 and the brace at 9. For a number that overflows it is the start of the number. In the
    // case that counts characters, two letters of two bytes each come before x, which gives column
    // 8 where counting bytes would give 10.
    const std::vector<SyntaxCase> cases = {
        {"truncated", "{\n  \"a\": [1,\n  2", 3, 4, "unexpected end of input"},
        {"trailing garbage", "{\"a\": 1}\n  x", 2, 3, "expected end of input"},
        {"invalid literal", "{\n\"a\": tru}", 2, 9, "invalid literal"},
        {"invalid UTF-8 in a string", "{\n\"a\": \"ok \xff\"}", 2, 10, "UTF-8"},
        {"overlong UTF-8", "{\"a\": \"\xC0\xAF\"}", 1, 8, "UTF-8"},
        {"columns count characters", "{\"\xC3\xA9\xC3\xA9\": x}", 1, 8, "invalid literal"},
        {"number overflow", "{\n  \"a\": 1e999}", 2, 8, "overflow"},
        {"empty text", "", 1, 1, "unexpected end of input"},
        {"comments are not JSON", "{ // note\n}", 1, 3, "invalid literal"},
        {"top-level array", "\n  [1, 2]", 2, 3, "must be an object (found array)"},
        {"top-level string", "\"text\"", 1, 1, "must be an object (found string)"},
    };
    for (const SyntaxCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A marker value, compared again at the end of the loop body: a failed parse must leave
        // the caller's document as it was.
        nlohmann::json out = {{"untouched", true}};
        JsonError error;
        ASSERT_FALSE(ParseJson(c.text, "scene.json", out, error));
        EXPECT_EQ(error.file, "scene.json");
        EXPECT_EQ(error.line, c.line);
        EXPECT_EQ(error.column, c.column);
        EXPECT_NE(error.message.find(c.messagePart), std::string::npos) << error.message;
        // The library's own tag and position would only repeat, less precisely, what the fields say.
        EXPECT_EQ(error.message.find("json.exception"), std::string::npos) << error.message;
        EXPECT_EQ(out, nlohmann::json({{"untouched", true}}));
    }
}

TEST(JsonTextParse, ErrorMessagesStayShortAndPrintable)
{
    // An unterminated megabyte string with raw invalid bytes: nlohmann echoes all of it as "last read".
    std::string text = "{\"a\": \"" + std::string(1u << 20, 'x') + "\xfe";
    nlohmann::json out;
    JsonError error;
    ASSERT_FALSE(ParseJson(text, "big.json", out, error));
    // The text is over 1,048,576 bytes long, so the message can stay below 300 only if the echoed
    // input is cut.
    EXPECT_LT(error.message.size(), 300u);
    // Allows 0x20 to 0x7E only. A byte such as 0xFE fails whether char is signed or not: it is
    // either negative or above 0x7F.
    EXPECT_TRUE(
        std::all_of(error.message.begin(), error.message.end(), [](char c) { return c >= 0x20 && c < 0x7F; }))
        << error.message;
}

TEST(JsonTextParse, AcceptsValidDocuments)
{
    nlohmann::json out;
    JsonError error;
    ASSERT_TRUE(ParseJson(kScene, "scene.json", out, error)) << error.ToString();
    EXPECT_EQ(out["objects"][0]["components"][1]["speed"], 5);
    EXPECT_EQ(out["say \"hi\""]["a/b"], 7);
    // The escapes in the source text are decoded before lookup, so the key is A followed by the
    // two UTF-8 bytes of U+00E9.
    EXPECT_EQ(out["A\xC3\xA9"], 9);

    JsonLimits scalars;
    // Parsing insists on an object at the top unless this is cleared; the array below would
    // otherwise be refused.
    scalars.requireObject = false;
    // The first three bytes are a UTF-8 byte order mark, which has to be skipped along with the
    // spaces around the value.
    ASSERT_TRUE(ParseJson("\xEF\xBB\xBF [1, \"two\"] ", "list.json", out, error, scalars))
        << error.ToString();
    EXPECT_EQ(out, nlohmann::json::parse("[1, \"two\"]"));
}

TEST(JsonTextParse, OrderedParseKeepsMemberOrderAndTheSameChecks)
{
    // A plain nlohmann::json sorts its keys and would print "a" before "z"; the ordered type keeps
    // them as written.
    nlohmann::ordered_json out;
    JsonError error;
    ASSERT_TRUE(ParseOrderedJson(R"({"z": 1, "a": {"y": 2, "b": 3}})", "record.json", out, error));
    EXPECT_EQ(out.dump(), R"({"z":1,"a":{"y":2,"b":3}})");

    EXPECT_FALSE(ParseOrderedJson("{\"z\": 1,\n \"z\": 2}", "record.json", out, error));
    EXPECT_EQ(error.line, 2);
    // The text also breaks the rule that the top level is an object, but the error reported must
    // be the one about depth.
    EXPECT_FALSE(ParseOrderedJson(std::string(100000, '['), "record.json", out, error));
    EXPECT_NE(error.message.find("depth"), std::string::npos);
}

// Builds valid JSON of an exact depth, so that depth is the only ground for refusing it.
// Nested(true, 2, 10) gives {"a":{"a":1}}, and Nested(false, 2, 10) gives [[]].
std::string Nested(bool objects, int depth, int levelsPerLine)
{
    std::string text;
    for (int level = 0; level < depth; ++level)
    {
        text += objects ? "{\"a\":" : "[";
        // Breaks the line after each full group of openers, which lets a test predict the line of
        // any level.
        if ((level + 1) % levelsPerLine == 0) text += '\n';
    }
    // An object member needs a value, so the innermost one gets 1, while the innermost array can
    // stay empty.
    text += objects ? "1" : "";
    text.append(static_cast<std::size_t>(depth), objects ? '}' : ']');
    return text;
}

TEST(JsonTextParse, DepthLimitStopsHostileNestingWhereItIsExceeded)
{
    JsonLimits limits; // maxDepth 64
    limits.requireObject = false;
    for (const bool objects : {false, true})
    {
        SCOPED_TRACE(objects ? "objects" : "arrays");
        nlohmann::json out;
        JsonError error;
        // Ten levels per line: the 65th opener sits on line 7, after four others on that line.
        ASSERT_FALSE(ParseJson(Nested(objects, 100000, 10), "deep.json", out, error, limits));
        EXPECT_EQ(error.line, 7);
        EXPECT_EQ(error.column, objects ? 4 * 5 + 1 : 4 + 1);
        EXPECT_NE(error.message.find("depth 65"), std::string::npos) << error.message;
        EXPECT_NE(error.message.find("64"), std::string::npos) << error.message;

        // The limit is inclusive: 64 levels pass and 65 do not. The smaller limit further down
        // shows that the caller's value is used.
        ASSERT_TRUE(ParseJson(Nested(objects, 64, 10), "deep.json", out, error, limits)) << error.ToString();
        EXPECT_FALSE(ParseJson(Nested(objects, 65, 10), "deep.json", out, error, limits));

        limits.maxDepth = 3;
        EXPECT_TRUE(ParseJson(Nested(objects, 3, 10), "deep.json", out, error, limits));
        EXPECT_FALSE(ParseJson(Nested(objects, 4, 10), "deep.json", out, error, limits));
        // The limits live outside the loop, so the default is put back before the pass over
        // objects.
        limits.maxDepth = 64;
    }
}

TEST(JsonTextParse, RefusesTextAboveTheSizeLimit)
{
    JsonLimits limits;
    limits.maxBytes = 10;
    nlohmann::json out;
    JsonError error;
    EXPECT_TRUE(ParseJson(R"({"a": 123})", "small.json", out, error, limits)); // exactly 10 bytes
    // One digit more makes 11 bytes, the first size that must be refused.
    EXPECT_FALSE(ParseJson(R"({"a": 1234})", "small.json", out, error, limits));
    EXPECT_NE(error.message.find("limit of 10 bytes"), std::string::npos) << error.message;
}

// The expected position is the opening quote of the second, repeated key, not that of the first.
struct DuplicateCase
{
    const char* text;
    int line; // 0: accepted
    int column;
};

TEST(JsonTextParse, DuplicateKeysInOneObjectAreRefused)
{
    const std::vector<DuplicateCase> cases = {
        {"{\"a\": 1,\n \"b\": {\"x\": 1,\n  \"x\": 2}}", 3, 3},
        {"{\"a\": {\"b\": 1},\n \"a\": 2}", 2, 2},
        {"{\"a\": 1, \"\\u0061\": 2}", 1, 10},   // equal once decoded
        {"{\"q\\\"\": 1, \"q\\\"\": 2}", 1, 12}, // escaped quote inside the key
        {"[{\"a\": 1}, {\"a\": 2}]", 0, 0},      // sibling objects have their own keys
        {"{\"a\": {\"a\": {\"a\": 1}}}", 0, 0},  // so do nested ones
        {"{\"a\": {\"b\": 1}, \"b\": 2}", 0, 0}, // a closed object's keys do not leak out
        {"{\"a\": [{\"b\": 1}], \"b\": [{\"b\": 2}]}", 0, 0},
    };
    JsonLimits limits;
    // One of the accepted cases has an array at the top level.
    limits.requireObject = false;
    for (const DuplicateCase& c : cases)
    {
        SCOPED_TRACE(c.text);
        nlohmann::json out;
        JsonError error;
        const bool ok = ParseJson(c.text, "dup.json", out, error, limits);
        if (c.line == 0)
        {
            EXPECT_TRUE(ok) << error.ToString();
            // An accepted text has no error position to compare.
            continue;
        }
        ASSERT_FALSE(ok);
        EXPECT_EQ(error.line, c.line);
        EXPECT_EQ(error.column, c.column);
        EXPECT_NE(error.message.find("duplicate key \""), std::string::npos) << error.message;
    }
}

TEST(JsonTextError, ToStringShowsWhatIsKnown)
{
    JsonError error{"a.json", 3, 7, "/objects/0", "bad speed"};
    EXPECT_EQ(error.ToString(), "a.json:3:7: bad speed (at /objects/0)");
    error.pointer.clear();
    EXPECT_EQ(error.ToString(), "a.json:3:7: bad speed");
    error.line = 0;
    EXPECT_EQ(error.ToString(), "a.json: bad speed");
}

// Looks up values in the raw text and expects the line on which each value starts, or 0 when the
// pointer is malformed or leads nowhere.
TEST(JsonTextPointer, LineOfPointerFindsValuesInText)
{
    const std::vector<std::pair<std::string, int>> cases = {
        {"", 1},
        {"/name", 2},
        {"/objects", 3},
        {"/objects/0", 4},
        {"/objects/0/components/0", 7},
        {"/objects/0/components/0/target/speed", 7},
        // The same key nested earlier and as a string value earlier must not be taken for this one.
        {"/objects/0/components/1/speed", 9},
        {"/objects/0/components/0/speed", 0},
        {"/objects/0/components/2/1", 10},
        {"/say \"hi\"/a~1b", 14},
        {"/say \"hi\"/m~0n", 15},
        {"/A\xC3\xA9", 16},
        {"/", 17},
        // Not found, or not a valid pointer.
        {"/nope", 0},
        {"/objects/1", 0},
        {"/objects/01", 0},
        {"/objects/-", 0},
        {"/objects/x", 0},
        {"/name/x", 0},
        {"/objects/0/components/3", 0},
        {"/say \"hi\"/a/b", 0},
        {"/m~2n", 0},
        {"/m~", 0},
        {"name", 0},
    };
    for (const auto& [pointer, line] : cases)
        EXPECT_EQ(LineOfPointer(kScene, pointer), line) << pointer;
    // The empty pointer matches any document, but an empty text has no value that could have a
    // line.
    EXPECT_EQ(LineOfPointer("", ""), 0);
    // The array is never closed and has just two elements, so the search must end at the end of
    // the text and report 0.
    EXPECT_EQ(LineOfPointer("{\"a\": [1, 2", "/a/5"), 0);
}

TEST(JsonTextPointer, ChildPointersResolveInTheDocumentAndInTheText)
{
    EXPECT_EQ(PointerChild("", "a/b~c"), "/a~1b~0c");
    EXPECT_EQ(PointerChild("/list", 3), "/list/3");

    // The library's own parser and pointer type act as the reference: a built pointer has to
    // resolve there and in the text search alike.
    const nlohmann::json document = nlohmann::json::parse(kScene);
    // PointerChild escapes the raw key, so callers pass "a/b" as it is. Text added by hand, like
    // "/speed", is not escaped, which is fine for a key without a slash or tilde.
    const std::vector<std::string> pointers = {
        PointerChild(PointerChild(PointerChild(PointerChild("", "objects"), 0), "components"), 1) + "/speed",
        PointerChild(PointerChild("", "say \"hi\""), "a/b"),
        PointerChild(PointerChild("", "say \"hi\""), "m~n"),
        PointerChild("", ""),
    };
    for (const std::string& pointer : pointers)
    {
        SCOPED_TRACE(pointer);
        EXPECT_TRUE(document.contains(nlohmann::json::json_pointer(pointer)));
        EXPECT_GT(LineOfPointer(kScene, pointer), 0);
    }
}

TEST(JsonTextPointer, JsonErrorAtLocatesASemanticError)
{
    const JsonError error =
        JsonErrorAt(kScene, "scene.json", "/objects/0/components/1/speed", "speed must be below 3");
    EXPECT_EQ(error.ToString(), "scene.json:9:19: speed must be below 3 (at /objects/0/components/1/speed)");

    // When the pointer cannot be found, the error drops the position but keeps the pointer, so the
    // message still says what was meant.
    const JsonError lost = JsonErrorAt(kScene, "scene.json", "/gone", "missing");
    EXPECT_EQ(lost.ToString(), "scene.json: missing (at /gone)");
}

// Gives each test an empty directory of its own, which exists from SetUp to TearDown.
class JsonTextFile : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // The random number keeps two runs of the same test apart when they share the temp folder.
        _dir = fs::temp_directory_path() /
               ("json_text_" + std::string(test->name()) + "_" + std::to_string(std::random_device{}()));
        fs::create_directories(_dir);
    }
    void TearDown() override { fs::remove_all(_dir); }

    // Binary mode stops platforms that translate line ends from changing the byte count, on which
    // the size tests depend. It returns the path so that a call can go straight into ReadTextFile.
    fs::path Write(const std::string& name, const std::string& content)
    {
        const fs::path path = _dir / name;
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }

    fs::path _dir;
};

TEST_F(JsonTextFile, ReadsWholeFilesUpToTheLimit)
{
    JsonLimits limits;
    limits.maxBytes = 16;
    std::string out;
    JsonError error;
    using namespace std::string_literals;
    // The s suffix keeps the zero byte and what follows it; built from a plain literal, the string
    // would end there. The bytes must come back unchanged, including the carriage return.
    const std::string exact = "{\"a\": \"\0\r\n89\"}\n"s;
    ASSERT_EQ(exact.size(), 15u);
    // 15 bytes plus one space make 16, exactly the limit, which is still accepted.
    ASSERT_TRUE(ReadTextFile(Write("exact.json", exact + " "), out, error, limits)) << error.ToString();
    EXPECT_EQ(out, exact + " ");

    // A marker: the refused read below must not touch the caller's string.
    out = "untouched";
    EXPECT_FALSE(ReadTextFile(Write("over.json", exact + "  "), out, error, limits));
    EXPECT_NE(error.message.find("17 bytes"), std::string::npos) << error.message;
    EXPECT_EQ(out, "untouched");
}

TEST_F(JsonTextFile, RefusesAHugeFileByItsSize)
{
    // Sparse, so writing it costs nothing; refusing it must not cost a read either.
    const fs::path path = _dir / "huge.json";
    std::ofstream(path, std::ios::binary) << "{";
    // 50 << 20 is 52428800 bytes, the figure the message must show, against the default limit of
    // 8388608, which is 8 MiB.
    fs::resize_file(path, 50u << 20);
    std::string out;
    JsonError error;
    EXPECT_FALSE(ReadTextFile(path, out, error));
    EXPECT_EQ(error.file, path.string());
    EXPECT_NE(error.message.find("52428800 bytes"), std::string::npos) << error.message;
    EXPECT_NE(error.message.find("limit of 8388608"), std::string::npos) << error.message;
    EXPECT_TRUE(out.empty());
}

TEST_F(JsonTextFile, RefusesWhatIsNotARegularFile)
{
    std::vector<std::pair<fs::path, std::string>> cases = {
        {_dir, "not a regular file"},
        {_dir / "missing.json", "not found"},
    };
#if defined(__unix__) || defined(__APPLE__)
    // Opening a pipe for reading would block this test forever.
    const fs::path pipe = _dir / "pipe.json";
    // A pipe without a writer makes an ordinary open for reading wait, so the file type has to be
    // known before the file is opened.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    cases.emplace_back(pipe, "not a regular file");
#endif
    for (const auto& [path, messagePart] : cases)
    {
        SCOPED_TRACE(path.string());
        std::string out;
        JsonError error;
        EXPECT_FALSE(ReadTextFile(path, out, error));
        // These faults have no place in a text, so line stays 0 and the path is followed directly
        // by a colon and a space.
        EXPECT_EQ(error.line, 0);
        EXPECT_NE(error.ToString().find(path.string() + ": "), std::string::npos) << error.ToString();
        EXPECT_NE(error.message.find(messagePart), std::string::npos) << error.message;
    }
}

// Damages a valid document at random and asks only for what must hold whatever the damage: an
// object, or an error with a position inside the text.
TEST(JsonTextFuzz, MutatedDocumentsNeverCrashAndFailWithAPosition)
{
    const std::string sample(kScene);
    // All four resolve in the undamaged scene, so small edits leave many lookups that get deep
    // into the text.
    const std::vector<std::string> pointers = {"/objects/0/components/1/speed", "/say \"hi\"/m~0n", "/", ""};
    constexpr std::string_view kStructural = "{}[],:\"\\ \n0-e";
    std::mt19937 random(20240611u); // fixed, so a failure reproduces
    int parsed = 0;
    for (int round = 0; round < 2000; ++round)
    {
        std::string text = sample;
        const int edits = 1 + static_cast<int>(random() % 4);
        // An earlier edit can cut the text to nothing, and taking the position modulo a size of 0
        // would be undefined.
        for (int edit = 0; edit < edits && !text.empty(); ++edit)
        {
            const std::size_t at = random() % text.size();
            switch (random() % 4)
            {
            case 0:
                text[at] = static_cast<char>(random() % 256);
                break;
            case 1:
                // Swaps in characters with a meaning in JSON, which upset the structure far more
                // often than random bytes do.
                text[at] = kStructural[random() % kStructural.size()];
                break;
            case 2:
                text.resize(at);
                break;
            default:
                // Removes one to eight bytes; erase stops by itself at the end of the text.
                text.erase(at, 1 + random() % 8);
                break;
            }
        }
        SCOPED_TRACE(::testing::Message() << "round " << round << ": " << text);
        // The line after the last newline counts too, so an error at the very end of the text
        // still fits the bound.
        const int textLines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;

        nlohmann::json out;
        JsonError error;
        if (ParseJson(text, "fuzz.json", out, error))
        {
            ++parsed;
            EXPECT_TRUE(out.is_object());
        }
        else
        {
            EXPECT_GE(error.line, 1);
            EXPECT_LE(error.line, textLines);
            EXPECT_GE(error.column, 1);
            EXPECT_FALSE(error.message.empty());
        }
        for (const std::string& pointer : pointers)
        {
            // Runs whether or not the text parsed, since the search must also end properly on
            // broken JSON; 0 is a valid answer here.
            const int line = LineOfPointer(text, pointer);
            EXPECT_GE(line, 0);
            EXPECT_LE(line, textLines);
        }
    }
    // Mutations inside strings keep documents valid; seeing none would mean the loop tests nothing useful.
    EXPECT_GT(parsed, 0);
}

} // namespace
} // namespace engine
