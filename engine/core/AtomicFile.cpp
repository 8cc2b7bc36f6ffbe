#include "engine/core/AtomicFile.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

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

std::string baseNameOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// "<name>.tmp-<pid>-": every temporary file of one writer process starts with this.
std::string tempPrefix(const std::string& baseName, long pid) {
    return baseName + ".tmp-" + std::to_string(pid) + "-";
}

// Temporary files left by a writer that stopped before its rename: this process's own, and
// those of processes that no longer exist. A live writer's temporary file is never touched,
// so two processes flushing the same file at once each keep their own until they rename it.
void removeStaleTemps(const std::string& path) {
    const std::string dir = directoryOf(path);
    const std::string lead = baseNameOf(path) + ".tmp-";
    DIR* d = ::opendir(dir.c_str());
    if (d == nullptr) return;
    std::vector<std::string> stale;
    while (const dirent* e = ::readdir(d)) {
        const std::string_view name(e->d_name);
        if (name.substr(0, lead.size()) != lead) continue;
        const std::string rest(name.substr(lead.size()));
        char* end = nullptr;
        errno = 0;
        const long pid = std::strtol(rest.c_str(), &end, 10);
        if (errno != 0 || end == rest.c_str() || *end != '-' || pid <= 0) continue;
        const bool dead = ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
        if (pid == static_cast<long>(::getpid()) || dead) stale.push_back(dir + "/" + std::string(name));
    }
    ::closedir(d);
    for (const std::string& s : stale) ::unlink(s.c_str());
}

bool exists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

}  // namespace

bool writeFileAtomically(const std::string& path, const std::string& content, AtomicWriteStop stop) {
    removeStaleTemps(path);
    // A name of its own for every write, in the same folder so that the rename stays on one
    // file system: two writers never truncate or rename each other's half-written file.
    const std::string dir = directoryOf(path);
    std::string pattern = dir + "/" + tempPrefix(baseNameOf(path), static_cast<long>(::getpid())) + "XXXXXX";
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) return false;
    const std::string temp = pattern;
    // mkostemp creates the file for its owner only; the settings file is as readable as any.
    ::fchmod(fd, 0644);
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
