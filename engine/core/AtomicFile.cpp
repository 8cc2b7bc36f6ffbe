#include "engine/core/AtomicFile.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sugar {

namespace {

bool writeAll(int fd, const std::string& content) {
    const char* p = content.data();
    std::size_t left = content.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

std::string directoryOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

void syncDirectory(const std::string& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

bool exists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

}  // namespace

bool writeFileAtomically(const std::string& path, const std::string& content, AtomicWriteStop stop) {
    const std::string temp = path + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    const bool written = writeAll(fd, content) && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        ::unlink(temp.c_str());
        return false;
    }
    if (stop == AtomicWriteStop::AfterTempWrite) return false;
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    syncDirectory(directoryOf(path));
    return true;
}

std::string moveAsideWithoutOverwrite(const std::string& path, const std::string& suffix) {
    for (int n = 1; n < 10000; ++n) {
        const std::string candidate = path + "." + suffix + "-" + std::to_string(n);
        if (exists(candidate)) continue;
        // link() fails rather than replace an existing name, so a kept copy is never lost.
        if (::link(path.c_str(), candidate.c_str()) == 0) {
            ::unlink(path.c_str());
            syncDirectory(directoryOf(path));
            return candidate;
        }
        if (errno == EEXIST) continue;
        // File systems without hard links: rename to the name just found free.
        if (!exists(candidate) && ::rename(path.c_str(), candidate.c_str()) == 0) {
            syncDirectory(directoryOf(path));
            return candidate;
        }
        return "";
    }
    return "";
}

}  // namespace sugar
