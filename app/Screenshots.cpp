// Captures are queued by frame and rendered by the headless GL target once their frame has stepped.
#include "Screenshots.h"
#include "sdl/Offscreen.h"
#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace app
{
// Keeps a queue of pictures, each due at a frame, and renders a world into PNG files once that
// frame has stepped. The constructor queues the single picture and level events queue theirs with
// a delay; AfterFrame draws what has come due, TakeLevelEnds draws end pictures early, and Finish
// flushes the rest. An entry leaves the queue whether or not its file could be written.
Screenshots::Screenshots(std::string file, int64_t atFrame, std::string dir, int width, int height)
    : _file(std::move(file)), _at(std::max<int64_t>(1, atFrame)), _dir(std::move(dir)), _width(width),
      _height(height)
{
    if (!_file.empty()) _due.push_back({_at, _file});
}

Screenshots::~Screenshots() = default;

void Screenshots::OnLevel(const LevelRecord& level, LevelMoment moment, int64_t frame)
{
    if (_dir.empty()) return;
    const bool start = moment == LevelMoment::Started;
    const std::string name =
        "level-" + std::to_string(level.order) + (start ? "-start" : "-end-" + level.outcome) + ".png";
    // A start at frame 100 is due at 145, an end at 232.
    _due.push_back(
        {frame + (start ? kStartDelay : kEndDelay), (std::filesystem::path(_dir) / name).string(), !start});
}

void Screenshots::TakeLevelEnds(engine::World& world)
{
    for (auto it = _due.begin(); it != _due.end();)
        if (it->levelEnd)
        {
            Take(world, it->path);
            it = _due.erase(it);
        }
        else
            ++it;
}

void Screenshots::Take(engine::World& world, const std::string& path)
{
    // Created at the first picture and reused, so a run that takes none sets up no offscreen
    // target.
    if (!_target) _target = std::make_unique<sdlfront::OffscreenTarget>(_width, _height);
    std::string error;
    if (!_target->ok())
        error = _target->error();
    else
    {
        _target->Draw(world);
        if (_target->SavePng(path, error))
        {
            _written.push_back(path);
            return;
        }
    }
    _ok = false;
    std::fprintf(stderr, "zefa: screenshot %s failed: %s\n", path.c_str(), error.c_str());
}

void Screenshots::AfterFrame(engine::World& world, int64_t frame)
{
    for (auto it = _due.begin(); it != _due.end();)
        if (it->frame <= frame)
        {
            Take(world, it->path);
            it = _due.erase(it);
        }
        else
            ++it;
}

void Screenshots::Finish(engine::World& world, int64_t frame)
{
    // Has to be asked before AfterFrame below empties the queue.
    if (!_file.empty() &&
        std::any_of(_due.begin(), _due.end(), [&](const Due& d) { return d.path == _file; }))
        std::fprintf(stderr, "zefa: the run ended at frame %lld, before --at %lld; the last frame is shown\n",
                     static_cast<long long>(frame), static_cast<long long>(_at));
    // Pulling every entry to the current frame makes the due test in AfterFrame pass for all of
    // them.
    for (Due& d : _due)
        d.frame = frame;
    AfterFrame(world, frame);
}
} // namespace app
