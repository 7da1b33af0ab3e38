// Pictures of a headless run: one chosen frame, and one at every level start and end.
#pragma once
#include "LevelLog.h"
#include "engine/World.h"
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace sdlfront
{
class OffscreenTarget;
}

namespace app
{
class Screenshots
{
  public:
    /// `file`/`atFrame`: the single picture (empty file: none); `dir`: the per-level pictures (empty: none).
    Screenshots(std::string file, int64_t atFrame, std::string dir, int width, int height);
    ~Screenshots();

    bool enabled() const { return !_file.empty() || !_dir.empty(); }
    /// The hook for LevelLog::onLevel: a level's start is taken once its fade-in has run, its end once the
    /// result panel is fully open.
    void OnLevel(const LevelRecord& level, LevelMoment moment, int64_t frame);
    /// Takes the pending level-end pictures now: the autoplay calls it right before it presses a panel
    /// button, so the picture shows the open panel and not the next scene loading.
    void TakeLevelEnds(engine::World& world);
    /// Call after each frame with its number (1-based).
    void AfterFrame(engine::World& world, int64_t frame);
    /// Takes what is still due when the run ends.
    void Finish(engine::World& world, int64_t frame);
    /// The files written, in order.
    const std::vector<std::string>& written() const { return _written; }
    /// False once a picture could not be written.
    bool ok() const { return _ok; }

    /// Frames between a level event and its picture. A result panel shows 1.4 to 1.5 s after the result
    /// and its opening animation runs up to 0.6 s more; the end picture waits 2.2 s.
    static constexpr int64_t kStartDelay = 45;
    static constexpr int64_t kEndDelay = 132;

  private:
    struct Due
    {
        int64_t frame;
        std::string path;
        bool levelEnd = false;
    };
    void Take(engine::World& world, const std::string& path);
    std::string _file;
    int64_t _at;
    std::string _dir;
    int _width, _height;
    std::vector<Due> _due;
    std::vector<std::string> _written;
    std::unique_ptr<sdlfront::OffscreenTarget> _target;
    bool _ok = true;
};
} // namespace app
