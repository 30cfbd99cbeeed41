/*
 * Replaces whole files by way of a temporary neighbour, reads them back under a size limit and
 * sets damaged ones aside. The temporary name carries the writer's process id, which the cleanup
 * reads back to tell an abandoned file from one whose writer still runs. The naming in Write and
 * the parsing in WriterOf must therefore change together.
 */
#include "game/core/atomic_file.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "engine/platform/clock.h"

namespace game {

namespace {
constexpr std::string_view kTemporaryMark = ".tmp";
constexpr std::string_view kAsideMark = ".broken-";

std::string Errno(const char* what) {
    return std::string(what) + ": " + std::strerror(errno);
}

// The writer's process id in a temporary file's name, or 0 when the name is not one.
pid_t WriterOf(const std::string& name) {
    // The last mark counts, so a target whose own name holds ".tmp" still works: "a.tmp.tmp42"
    // gives 42. "a.tmp" and "a.tmp12x" give 0 and are left alone.
    const size_t mark = name.rfind(kTemporaryMark);
    if (mark == std::string::npos || mark == 0) return 0;
    const char* begin = name.data() + mark + kTemporaryMark.size();
    const char* end = name.data() + name.size();
    if (begin == end) return 0;
    pid_t pid = 0;
    auto res = std::from_chars(begin, end, pid);
    if (res.ec != std::errc() || res.ptr != end || pid <= 0) return 0;
    return pid;
}

bool ProcessRuns(pid_t pid) {
    // Signal 0 delivers nothing and only checks the process. A refusal for lack of permission
    // still proves that it exists, so only ESRCH counts as gone.
    return ::kill(pid, 0) == 0 || errno != ESRCH;
}
}  // namespace

std::optional<std::string> AtomicFile::Write(const std::filesystem::path& path, std::string_view text) {
    std::filesystem::path temp = path;
    temp += std::string(kTemporaryMark) + std::to_string(::getpid());
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return Errno("open");
    std::optional<std::string> error;
    size_t done = 0;
    // One write may take only part of the text, so the loop goes on from `done`. An interrupted
    // call is repeated; a result of 0 ends the loop as an error.
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error = Errno("write");
            break;
        }
        done += static_cast<size_t>(n);
    }
    // The data must be on disk before the rename, or a crash could leave the target's name on
    // incomplete content.
    if (!error && ::fsync(fd) != 0) error = Errno("fsync");
    // Closes after a failed write too, and keeps the earlier error as the reason.
    if (::close(fd) != 0 && !error) error = Errno("close");
    if (!error) {
        std::error_code ec;
        std::filesystem::rename(temp, path, ec);
        if (ec) error = "rename: " + ec.message();
    }
    if (error) {
        std::error_code ec;
        std::filesystem::remove(temp, ec);
        return error;
    }
    // The rename itself reaches the disk with the folder.
    int dir = ::open(path.parent_path().empty() ? "." : path.parent_path().c_str(),
                     O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A failure here is not reported: the target is already replaced, and an error would tell the
    // caller it is untouched.
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return std::nullopt;
}

std::optional<std::string> AtomicFile::Read(const std::filesystem::path& path, size_t maxBytes) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    auto size = std::filesystem::file_size(path, ec);
    if (ec || size > maxBytes) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    // Read into one buffer of the file's size: no copy of the text is ever made.
    std::string text(static_cast<size_t>(size), '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A file that shrank after its size was taken yields only the bytes that arrived.
    text.resize(static_cast<size_t>(in.gcount()));
    if (in.bad()) return std::nullopt;
    return text;
}

int AtomicFile::RemoveStaleTemporaries(const std::filesystem::path& folder) {
    int removed = 0;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        // is_regular_file follows links, so links need their own test.
        if (!entry.is_regular_file(ec) || entry.is_symlink(ec)) continue;
        const pid_t writer = WriterOf(entry.path().filename().string());
        // Our own writes finish before they return; another live process may be mid-write.
        if (writer == 0 || writer == ::getpid() || ProcessRuns(writer)) continue;
        if (std::filesystem::remove(entry.path(), ec)) ++removed;
    }
    return removed;
}

std::optional<std::filesystem::path> AtomicFile::MoveAside(const std::filesystem::path& path) {
    const engine::DateTime t = engine::Clock::UtcNow();
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", t.year, t.month, t.day, t.hour, t.minute,
                  t.second);
    const std::string base = path.string() + std::string(kAsideMark) + stamp;
    std::string name = base;
    std::error_code ec;
    // symlink_status does not follow links, so a dangling link also counts as a taken name.
    for (int n = 2; std::filesystem::exists(std::filesystem::symlink_status(name, ec)); ++n)
        name = base + "-" + std::to_string(n);
    std::filesystem::rename(path, name, ec);
    if (ec) return std::nullopt;
    return std::filesystem::path(name);
}

}  // namespace game
