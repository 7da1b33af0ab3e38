// Private files in the player's data folder: a 0700 folder, 0600 files, atomic rewrites, moving aside.
#pragma once
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace engine::privatefiles
{
/// Makes `folder` (and parents) exist, then narrows it to 0700.
bool PrepareFolder(const std::filesystem::path& folder, std::string& error);
/// Replaces `path` with `contents`: written to a fresh 0600 temp file beside it, synced, then renamed over.
bool WriteAtomically(const std::filesystem::path& path, std::string_view contents, std::string& error);
/// Renames `path` to `<path>.damaged-<local time>[-n]`, a name free for it and each of its companions
/// (`<path><suffix>`, say a database's "-wal"). Companions that exist move along first, so a stale one
/// is never left beside a fresh file. The new name, or nothing (with `error`).
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& path, std::string& error,
                                               std::span<const char* const> companions = {});
/// Opens `path` for appending, creating it 0600 (and narrowing an existing one); -1 with `error` on failure.
/// Refuses a symbolic link in place of the file.
int OpenForAppend(const std::filesystem::path& path, std::string& error);
/// Writes all of `text` to `fd`, retrying short writes.
bool WriteAll(int fd, std::string_view text);
} // namespace engine::privatefiles
