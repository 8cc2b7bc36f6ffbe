/*
 * Turns logical asset names into real paths under up to three root folders, reads files whole and
 * creates the writable directory. Each root is worked out on first use and then remembered by the
 * single instance, so a later change to an environment variable goes unnoticed until that root is
 * set to empty text. An asset read passes through the name check, the root lookup and a
 * regular-file test before any byte is read.
 */
#include "engine/core/FileUtils.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace sugar {

FileUtils& FileUtils::getInstance() {
    static FileUtils instance;
    return instance;
}

void FileUtils::setAssetRoot(const std::string& root) {
    if (root.empty()) {
        assetRoot_.reset();
        return;
    }
    // Lookups add their own slash, so trailing ones go: "/a//" becomes "/a", while "/" keeps its
    // only character.
    std::string r = root;
    while (r.size() > 1 && r.back() == '/') r.pop_back();
    assetRoot_ = r;
}

std::string FileUtils::getAssetRoot() {
    // A search that finds nothing is remembered too, as empty text, and is not repeated until
    // setAssetRoot("") clears it.
    if (!assetRoot_) assetRoot_ = findAssetRoot();
    return *assetRoot_;
}

namespace {

std::string withoutTrailingSlash(std::string r) {
    while (r.size() > 1 && r.back() == '/') r.pop_back();
    return r;
}

// An unset variable, an empty one and one that names no existing directory all give empty text, so
// callers handle a single case.
std::string fromEnvironment(const char* variable) {
    const char* env = std::getenv(variable);
    if (!env || !*env || !FileUtils::isDirectory(env)) return "";
    return withoutTrailingSlash(env);
}

}  // namespace

void FileUtils::setOverrideRoot(const std::string& root) {
    if (root.empty()) {
        overrideRoot_.reset();
    } else {
        overrideRoot_ = withoutTrailingSlash(root);
    }
}

std::string FileUtils::getOverrideRoot() {
    if (!overrideRoot_) overrideRoot_ = fromEnvironment("MATCH3_ASSET_OVERRIDES");
    // The folder is tested on each call although its path is remembered, so a deleted folder drops
    // out of the lookup and returns once recreated.
    return isDirectory(*overrideRoot_) ? *overrideRoot_ : "";
}

void FileUtils::setGeneratedRoot(const std::string& root) {
    if (root.empty()) {
        generatedRoot_.reset();
    } else {
        generatedRoot_ = withoutTrailingSlash(root);
    }
}

std::string FileUtils::getGeneratedRoot() {
    if (!generatedRoot_) generatedRoot_ = findGeneratedRoot();
    return isDirectory(*generatedRoot_) ? *generatedRoot_ : "";
}

std::string FileUtils::findGeneratedRoot() {
    if (std::string env = fromEnvironment("MATCH3_GENERATED_ASSETS"); !env.empty()) return env;
    // The build writes build/assets-generated; executables live in build/bin.
    const std::string exe = executableDirectory();
    if (exe.empty()) return "";
    for (const char* c : {"/../assets-generated", "/assets-generated", "/../share/match3/assets-generated"}) {
        const std::string path = exe + c;
        if (isDirectory(path)) {
            char resolved[PATH_MAX];
            // Resolving removes the ".." step, so "/opt/bin/../share" becomes "/opt/share" when no
            // links are involved. If it fails, the unresolved path is still usable.
            return ::realpath(path.c_str(), resolved) ? std::string(resolved) : path;
        }
    }
    return "";
}

std::vector<std::string> FileUtils::getSearchRoots() {
    std::vector<std::string> roots;
    for (std::string r : {getOverrideRoot(), getGeneratedRoot(), getAssetRoot()}) {
        if (!r.empty()) roots.push_back(std::move(r));
    }
    return roots;
}

std::string FileUtils::findAssetRoot() {
    if (const char* env = std::getenv("MATCH3_ASSETS"); env && *env && isDirectory(env)) {
        std::string r = env;
        while (r.size() > 1 && r.back() == '/') r.pop_back();
        return r;
    }
    // Installed next to the executable, or the source tree's assets seen from build/bin.
    const std::string exe = executableDirectory();
    if (exe.empty()) return "";
    // Also the installed layout: <prefix>/bin next to <prefix>/share/match3/assets.
    const char* candidates[] = {"/assets", "/../assets", "/../../assets", "/../../../assets",
                                "/../share/match3/assets"};
    // The order decides which folder wins. For an executable in /p/build/bin the tries are
    // /p/build/bin/assets, /p/build/assets, /p/assets, and so on outwards.
    for (const char* c : candidates) {
        const std::string path = exe + c;
        if (isDirectory(path)) {
            char resolved[PATH_MAX];
            return ::realpath(path.c_str(), resolved) ? std::string(resolved) : path;
        }
    }
    return "";
}

bool FileUtils::isSafeAssetName(const std::string& name) {
    if (name.empty() || name.front() == '/') return false;
    if (name.find('\0') != std::string::npos || name.find('\\') != std::string::npos) return false;
    std::size_t start = 0;
    // Walks the parts between slashes. "level/1.txt" has 11 characters: the parts are 0 to 5 and 6
    // to 11, then start becomes 12 and the loop ends.
    while (start <= name.size()) {
        std::size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        const std::string part = name.substr(start, end - start);
        if (part == ".." || part == ".") return false;
        // An empty last part, as in "a/", passes here and is refused by the final return instead.
        if (part.empty() && end != name.size()) return false;  // "a//b"
        start = end + 1;
    }
    return name.back() != '/';
}

std::string FileUtils::fullPathForAsset(const std::string& name) {
    if (!isSafeAssetName(name)) return "";
    // Only these two roots are tested for the file itself. The asset root's path is returned even
    // when nothing is there, which is why the readers call isFile again.
    for (const std::string& root : {getOverrideRoot(), getGeneratedRoot()}) {
        if (!root.empty() && isFile(root + "/" + name)) return root + "/" + name;
    }
    const std::string root = getAssetRoot();
    if (root.empty()) return "";
    return root + "/" + name;
}

bool FileUtils::isAssetPresent(const std::string& name) {
    const std::string path = fullPathForAsset(name);
    return !path.empty() && isFile(path);
}

std::optional<std::string> FileUtils::readAssetText(const std::string& name) {
    const std::string path = fullPathForAsset(name);
    if (path.empty() || !isFile(path)) return std::nullopt;
    return readFile(path);
}

bool FileUtils::readAssetText(const std::string& name, std::string& out) {
    auto text = readAssetText(name);
    if (!text) return false;
    out = std::move(*text);
    return true;
}

std::optional<std::vector<std::uint8_t>> FileUtils::readAssetBytes(const std::string& name) {
    auto text = readAssetText(name);
    if (!text) return std::nullopt;
    return std::vector<std::uint8_t>(text->begin(), text->end());
}

std::string FileUtils::defaultDataDirectory() {
    // A relative value is ignored, as the XDG base directory rules ask, and the HOME rule applies.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') {
        return std::string(xdg) + "/match3/";
    }
    const char* home = std::getenv("HOME");
    const std::string base = (home && *home) ? home : ".";
    return base + "/.local/share/match3/";
}

std::string FileUtils::getWritablePath() {
    std::string path = writablePath_.empty() ? defaultDataDirectory() : writablePath_;
    // back() needs a non-empty string. That holds because an empty writablePath_ is replaced by
    // the default, which ends in "match3/".
    if (path.back() != '/') path += '/';
    createDirectories(path);
    return path;
}

void FileUtils::setWritablePath(const std::string& path) { writablePath_ = path; }

bool FileUtils::isFile(const std::string& path) {
    struct stat st {};
    // stat follows symbolic links, so a link to a regular file counts as a file.
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool FileUtils::isDirectory(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::optional<std::string> FileUtils::readFile(const std::string& path) {
    if (!isFile(path)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    // An empty file sets the fail flag on buffer, not on in, so it gives empty text rather than
    // nullopt.
    if (in.bad()) return std::nullopt;
    return buffer.str();
}

bool FileUtils::createDirectories(const std::string& path) {
    if (path.empty()) return false;
    std::string partial;
    std::size_t pos = 0;
    while (pos != std::string::npos) {
        // Starting at pos + 1 skips a leading slash: "/a/b" yields "/a" and then, with pos at
        // npos, the whole path.
        pos = path.find('/', pos + 1);
        partial = path.substr(0, pos);
        if (partial.empty() || isDirectory(partial)) continue;
        // EEXIST is accepted because another process may create the folder between the test and
        // this call. If a plain file has the name, the final isDirectory returns false.
        if (::mkdir(partial.c_str(), 0755) != 0 && errno != EEXIST) return false;
    }
    return isDirectory(path);
}

std::string FileUtils::executableDirectory() {
    char buf[PATH_MAX];
    // readlink writes no terminating zero, so the string below is built from the returned length.
    const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return "";
    std::string exe(buf, static_cast<std::size_t>(n));
    const auto slash = exe.find_last_of('/');
    return slash == std::string::npos ? "" : exe.substr(0, slash);
}

}  // namespace sugar
