// POSIX details of private data files; O_NOFOLLOW and O_EXCL keep a planted link from redirecting writes.
#include "PrivateFiles.h"
#include "engine/DateTime.h"
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine::privatefiles
{
namespace fs = std::filesystem;
namespace
{
// Reads errno when called, so it must run straight after the failing call, before a close or
// unlink can overwrite the value.
std::string ErrnoText(std::string_view what, const fs::path& path)
{
    return std::string(what) + " " + path.string() + ": " + std::strerror(errno);
}
} // namespace

bool PrepareFolder(const fs::path& folder, std::string& error)
{
    std::error_code ec;
    // A bare folder name has no parent to create. Parents get default permissions; only the last
    // folder is narrowed to 0700.
    if (folder.has_parent_path()) fs::create_directories(folder.parent_path(), ec);
    if (ec)
    {
        error = "cannot create " + folder.parent_path().string() + ": " + ec.message();
        return false;
    }
    // EEXIST is accepted because the folder usually exists already, but it is also reported for a
    // plain file of that name, hence the directory check that follows.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
    {
        error = ErrnoText("cannot create", folder);
        return false;
    }
    if (!fs::is_directory(folder, ec))
    {
        error = folder.string() + " is not a folder";
        return false;
    }
    // mkdir's mode has no effect on a folder that already existed, so the mode is set again here.
    if (::chmod(folder.c_str(), 0700) != 0)
    {
        error = ErrnoText("cannot chmod", folder);
        return false;
    }
    return true;
}

bool WriteAll(int fd, std::string_view text)
{
    while (!text.empty())
    {
        const ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0 && errno == EINTR) continue;
        // On failure part of the text may already have been written.
        if (n <= 0) return false;
        text.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

bool WriteAtomically(const fs::path& path, std::string_view contents, std::string& error)
{
    // The temporary file sits beside the target because rename cannot cross file systems. The
    // process id keeps two processes from sharing one name.
    fs::path temp = path;
    temp += ".tmp-" + std::to_string(::getpid());
    ::unlink(temp.c_str()); // a leftover of a crashed write
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
    {
        error = ErrnoText("cannot create", temp);
        return false;
    }
    // The data is synced before the rename, so that after a crash the final name does not point at
    // contents that never reached the disk. The chain stops at the first failure, which leaves its
    // errno for the message below.
    const bool ok = ::fchmod(fd, 0600) == 0 && WriteAll(fd, contents) && ::fsync(fd) == 0;
    if (!ok) error = ErrnoText("cannot write", temp);
    if (::close(fd) != 0 && ok) error = ErrnoText("cannot close", temp);
    // error must be empty on entry: text left from an earlier failure would discard a good write
    // here.
    if (!ok || !error.empty())
    {
        ::unlink(temp.c_str());
        return false;
    }
    if (::rename(temp.c_str(), path.c_str()) != 0)
    {
        error = ErrnoText("cannot rename onto", path);
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

std::optional<fs::path> MoveAside(const fs::path& path, std::string& error,
                                  std::span<const char* const> companions)
{
    const auto withSuffix = [](const fs::path& p, const char* suffix)
    { return fs::path(p.string() + suffix); };
    const std::string base =
        path.string() + ".damaged-" + FormatLocalTime(std::chrono::system_clock::now(), "yyyyMMddHHmmss");
    std::error_code ec;
    // rename silently replaces an existing file, so a name counts as free only if neither it nor
    // any companion name is in use.
    const auto taken = [&](const fs::path& target)
    {
        if (fs::exists(target, ec)) return true;
        for (const char* suffix : companions)
            if (fs::exists(withSuffix(target, suffix), ec)) return true;
        return false;
    };
    fs::path target = base;
    // The plain name is tried first, then "-1", "-2" and so on, which separates files moved aside
    // within the same second.
    for (int n = 1; taken(target); ++n)
        target = base + "-" + std::to_string(n);
    for (const char* suffix : companions)
    {
        const fs::path companion = withSuffix(path, suffix);
        if (!fs::exists(companion, ec)) continue;
        if (::rename(companion.c_str(), withSuffix(target, suffix).c_str()) != 0)
        {
            error = ErrnoText("cannot move aside", companion);
            return std::nullopt;
        }
    }
    // The main file moves last, so a companion that cannot be moved leaves it under its own name.
    if (::rename(path.c_str(), target.c_str()) != 0)
    {
        error = ErrnoText("cannot move aside", path);
        return std::nullopt;
    }
    return target;
}

int OpenForAppend(const fs::path& path, std::string& error)
{
    // O_APPEND puts each write at the current end of the file, even if another process has added
    // to it. The caller owns the descriptor and must close it.
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
    {
        error = ErrnoText("cannot open", path);
        return -1;
    }
    // The mode given to open applies only to a file it creates; this narrows one that was already
    // there.
    if (::fchmod(fd, 0600) != 0)
    {
        error = ErrnoText("cannot chmod", path);
        ::close(fd);
        return -1;
    }
    return fd;
}
} // namespace engine::privatefiles
