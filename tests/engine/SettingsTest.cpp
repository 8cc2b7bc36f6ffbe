// Stored settings: every kind of value survives a restart, an interrupted flush leaves the old
// file intact, and a damaged file loads empty while the damaged copy is kept, never overwritten.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "engine/core/Crc32.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Settings.h"

using namespace sugar;
namespace fs = std::filesystem;

namespace {

// Gives each test its own folder and checks what a settings file holds after flushes, restarts,
// faults and damage. A restart is played by building a second object on the same path, since
// loading happens on construction. The tests then compare the load result, the values, the raw
// bytes on disk and the files left beside them. The format tests below need no folder and work on
// encoded text alone, and the last test checks where the default file lies.
class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name together keep test programs that run at the same time
        // out of each other's folders.
        dir = fs::temp_directory_path() /
              ("match3-settings-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        // The folder "nested" does not exist yet, so the first flush of a test also has to create
        // the directories above the file.
        path = (dir / "nested" / "settings.dat").string();
    }
    void TearDown() override { fs::remove_all(dir); }

    // A file that cannot be read gives a marker text, so a comparison fails with a readable
    // message.
    static std::string readAll(const std::string& p) { return FileUtils::readFile(p).value_or("<missing>"); }
    // Temporary files a flush left next to the settings file.
    std::vector<std::string> leftoverTemps() const {
        std::vector<std::string> names;
        const fs::path folder = fs::path(path).parent_path();
        // Iterating over a folder that does not exist would throw, so that case answers with an
        // empty list.
        if (!fs::exists(folder)) return names;
        for (const auto& e : fs::directory_iterator(folder)) {
            const std::string name = e.path().filename().string();
            if (name.rfind("settings.dat.tmp", 0) == 0) names.push_back(name);
        }
        return names;
    }
    static void writeAll(const std::string& p, const std::string& text) {
        fs::create_directories(fs::path(p).parent_path());
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // file before the caller goes on.
        std::ofstream(p, std::ios::binary) << text;
    }

    fs::path dir;
    std::string path;
};

TEST_F(SettingsTest, EveryKindOfValueSurvivesARestart) {
    const Blob blob{0x00, 0xff, 0x0a, 0x20, 0x25, 0x7f};
    {
        Settings s(path);
        EXPECT_EQ(s.getLastLoadResult(), Settings::LoadResult::NoFile);
        s.setInteger("toplevel", 37);
        s.setInteger("big", std::numeric_limits<std::int64_t>::min());
        s.setInteger("time", 4102444800LL);  // beyond 32 bits
        s.setBool("bgMusicOn", true);
        s.setBool("effectsOn", false);
        s.setFloat("bgMusicVolume", 0.1f);
        s.setFloat("inf", std::numeric_limits<float>::infinity());
        // In double arithmetic 0.1 + 0.2 is not equal to 0.3, so the exact comparison after the
        // restart fails if the file keeps too few digits.
        s.setDouble("precise", 0.1 + 0.2);
        s.setString("name", "caf\xc3\xa9 100% \"ok\"\n\ttab");
        s.setString("empty", "");
        s.setString("key with spaces", "v");
        s.setBlob("time_rate", blob);
        s.setBlob("noBytes", Blob{});
        ASSERT_TRUE(s.flush());
    }
    Settings s(path);
    EXPECT_EQ(s.getLastLoadResult(), Settings::LoadResult::Loaded);
    EXPECT_EQ(s.getInteger("toplevel"), 37);
    EXPECT_EQ(s.getInteger("big"), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(s.getInteger("time"), 4102444800LL);
    EXPECT_TRUE(s.getBool("bgMusicOn"));
    // The default is the opposite of the stored value, so a lost entry would show. The empty
    // string below is read with the default "x" for the same reason.
    EXPECT_FALSE(s.getBool("effectsOn", true));
    EXPECT_EQ(s.getFloat("bgMusicVolume"), 0.1f);
    EXPECT_TRUE(std::isinf(s.getFloat("inf")));
    EXPECT_EQ(s.getDouble("precise"), 0.1 + 0.2);
    EXPECT_EQ(s.getString("name"), "caf\xc3\xa9 100% \"ok\"\n\ttab");
    EXPECT_TRUE(s.has("empty"));
    EXPECT_EQ(s.getString("empty", "x"), "");
    EXPECT_EQ(s.getString("key with spaces"), "v");
    EXPECT_EQ(s.getBlob("time_rate"), blob);
    // An empty blob that was stored is a value, unlike a missing key, for which the getter returns
    // nothing.
    EXPECT_EQ(s.getBlob("noBytes"), Blob{});
    EXPECT_EQ(s.size(), 13u);
}

TEST_F(SettingsTest, DefaultsEraseAndKinds) {
    Settings s(path);
    EXPECT_EQ(s.getInteger("missing", 3), 3);
    EXPECT_EQ(s.getString("missing", "d"), "d");
    EXPECT_FALSE(s.getBlob("missing"));
    s.setString("text", "12");
    EXPECT_EQ(s.getInteger("text", -1), -1) << "a string is not an integer";
    s.setBool("flag", true);
    // Some kinds convert when read: a true flag reads as the integer 1 and an integer reads as a
    // double. Text is not parsed into a number, even when it looks like one.
    EXPECT_EQ(s.getInteger("flag"), 1);
    s.setInteger("n", 5);
    EXPECT_DOUBLE_EQ(s.getDouble("n"), 5.0);
    s.erase("n");
    EXPECT_FALSE(s.has("n"));
    ASSERT_TRUE(s.flush());
    Settings again(path);
    EXPECT_FALSE(again.has("n"));
    EXPECT_TRUE(again.getBool("flag"));
}

TEST_F(SettingsTest, AnInterruptedFlushLeavesTheOldFileIntact) {
    Settings s(path);
    s.setInteger("coins", 100);
    ASSERT_TRUE(s.flush());
    const std::string before = readAll(path);

    s.setInteger("coins", 999);
    // The fault stops the flush after the new file is written but before it takes the old one's
    // name, the point where a crash would leave both on disk.
    s.setFlushFaultForTesting(Settings::FlushFault::AfterTempWrite);
    EXPECT_FALSE(s.flush());
    EXPECT_EQ(readAll(path), before);
    EXPECT_EQ(leftoverTemps().size(), 1u) << "the crash left the new, unrenamed file behind";

    // The first object still holds 999 in memory. Only a fresh one shows what a restarted program
    // would find, which is 100.
    Settings restarted(path);
    EXPECT_EQ(restarted.getLastLoadResult(), Settings::LoadResult::Loaded);
    EXPECT_EQ(restarted.getInteger("coins"), 100);

    // The next good flush replaces the leftover temporary file and the old state.
    s.setFlushFaultForTesting(Settings::FlushFault::None);
    EXPECT_TRUE(s.flush());
    EXPECT_TRUE(leftoverTemps().empty());
    EXPECT_EQ(Settings(path).getInteger("coins"), 999);
}

// A temporary file left by a writer that crashed may be longer than what the next flush writes;
// the saved file must hold the new encoding alone, never the new text followed by the tail of the
// old one, and the leftover is cleared away.
TEST_F(SettingsTest, ALongStaleTemporaryFileLeavesNoTrailingBytes) {
    const pid_t dead = ::fork();
    ASSERT_GE(dead, 0);
    // The child leaves through _Exit, so it runs neither the exit handlers nor the destructors it
    // inherited from the test program.
    if (dead == 0) std::_Exit(0);
    ASSERT_EQ(::waitpid(dead, nullptr, 0), dead);  // its pid now names no process
    const std::string stale = path + ".tmp-" + std::to_string(dead) + "-AbCdEf";
    // The filler is much longer than the new encoding and ends in a proper-looking record. Were
    // the file reused without being cut, that tail would follow the new text.
    writeAll(stale, std::string(8192, 'x') + "\ni coins 5\n");
    Settings s(path);
    s.setInteger("coins", 7);
    s.setString("name", "ab");
    ASSERT_TRUE(s.flush());
    EXPECT_EQ(readAll(path), Settings::encode({{"coins", std::int64_t{7}}, {"name", std::string("ab")}}));
    EXPECT_FALSE(fs::exists(stale));
    Settings restarted(path);
    EXPECT_EQ(restarted.getLastLoadResult(), Settings::LoadResult::Loaded);
    EXPECT_EQ(restarted.getInteger("coins"), 7);
}

TEST_F(SettingsTest, TwoProcessesFlushingTheSameFileNeverCollide) {
    Settings first(path);
    first.setInteger("writer", 0);
    ASSERT_TRUE(first.flush());
    constexpr int kFlushes = 300;
    pid_t children[2] = {};
    for (int w = 0; w < 2; ++w) {
        children[w] = ::fork();
        ASSERT_GE(children[w], 0);
        if (children[w] == 0) {
            Settings s(path);
            int failures = 0;
            for (int i = 0; i < kFlushes; ++i) {
                s.setInteger("writer", w + 1);
                // The length grows from 200 to 499 and the letter differs by process, so mixed or
                // cut writes would not go unnoticed by the checksum.
                s.setString("payload", std::string(static_cast<size_t>(200 + i), static_cast<char>('a' + w)));
                failures += s.flush() ? 0 : 1;
            }
            // A failed check inside the child would not reach the parent's test result, so the
            // exit status carries the outcome.
            std::_Exit(failures == 0 ? 0 : 1);
        }
    }
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a flush failed while the other process flushed";
    }
    Settings after(path);
    // Loaded, rather than Recovered, means the current file itself is whole and no older
    // generation had to stand in.
    EXPECT_EQ(after.getLastLoadResult(), Settings::LoadResult::Loaded);
    const int64_t writer = after.getInteger("writer");
    // Which process flushes last is left to the system, so either number is right. The 0 from
    // before the fork must be gone.
    EXPECT_TRUE(writer == 1 || writer == 2) << writer;
    EXPECT_TRUE(leftoverTemps().empty());
}

TEST_F(SettingsTest, ADamagedFileLoadsEmptyAndIsKeptAsideEveryTime) {
    // The header and the record are well formed and only the checksum does not match, so the 100
    // must not be taken over.
    const std::string damaged = "match3-settings 1\ni coins 100\ncrc32 00000000\n";
    writeAll(path, damaged);
    Settings s(path);
    EXPECT_EQ(s.getLastLoadResult(), Settings::LoadResult::Damaged);
    EXPECT_EQ(s.size(), 0u);
    EXPECT_EQ(s.getLastDamagedCopy(), path + ".damaged-1");
    EXPECT_EQ(readAll(path + ".damaged-1"), damaged);
    // The damaged file is moved, not copied, which leaves its old name free for the next flush.
    EXPECT_FALSE(fs::exists(path));

    s.setInteger("coins", 5);
    ASSERT_TRUE(s.flush());
    EXPECT_EQ(readAll(path + ".damaged-1"), damaged) << "a flush never touches the kept copy";

    // A second damage later gets the next free name.
    writeAll(path, "garbage");
    EXPECT_EQ(s.reload(), Settings::LoadResult::Damaged);
    EXPECT_EQ(s.getLastDamagedCopy(), path + ".damaged-2");
    EXPECT_EQ(readAll(path + ".damaged-1"), damaged);
    EXPECT_EQ(readAll(path + ".damaged-2"), "garbage");
}

TEST_F(SettingsTest, ADamagedFileFallsBackOnThePreviousGeneration) {
    {
        Settings s(path);
        s.setInteger("coins", 100);
        ASSERT_TRUE(s.flush());
        // The second flush turns the file holding 100 into the previous generation and makes 200
        // the current one.
        s.setInteger("coins", 200);
        ASSERT_TRUE(s.flush());
    }
    EXPECT_EQ(Settings(Settings::previousGenerationPath(path)).getInteger("coins"), 100);
    // 999 was never stored through the object, so each possible source of the value can be told
    // apart: damaged file 999, lost generation 200, previous one 100.
    writeAll(path, "match3-settings 1\ni coins 999\ncrc32 00000000\n");
    Settings s(path);
    EXPECT_EQ(s.getLastLoadResult(), Settings::LoadResult::Recovered);
    EXPECT_EQ(s.getInteger("coins"), 100);
    EXPECT_EQ(s.getLastDamagedCopy(), path + ".damaged-1");
    // The recovered values become the current file again at the next flush.
    ASSERT_TRUE(s.flush());
    EXPECT_EQ(Settings(path).getInteger("coins"), 100);

    // Both generations damaged: the player starts fresh, and both damaged files are kept.
    writeAll(path, "garbage");
    writeAll(Settings::previousGenerationPath(path), "garbage too");
    EXPECT_EQ(s.reload(), Settings::LoadResult::Damaged);
    EXPECT_EQ(s.size(), 0u);
    // The first damage in this test already took the name ending in 1, so this copy gets 2. The
    // damaged previous generation stays under its own name.
    EXPECT_EQ(readAll(path + ".damaged-2"), "garbage");
    EXPECT_EQ(readAll(Settings::previousGenerationPath(path)), "garbage too");
}

TEST_F(SettingsTest, AnUnreadableFileIsTreatedAsDamaged) {
    fs::create_directories(path);  // a directory where the file should be cannot be read
    Settings s(path);
    EXPECT_EQ(s.getLastLoadResult(), Settings::LoadResult::Damaged);
    // The directory is moved aside whole, as a damaged file would be, and the flush can then
    // create a real file at that path.
    EXPECT_TRUE(fs::is_directory(s.getLastDamagedCopy()));
    s.setInteger("x", 1);
    EXPECT_TRUE(s.flush());
    EXPECT_EQ(Settings(path).getInteger("x"), 1);
}

TEST(SettingsFormat, EncodeThenDecodeGivesTheSameValues) {
    // There is one entry for each kind. The comparison covers the kind as well as the value, so
    // 1.5f must come back as a float, not as a double. The percent sign is also the escape
    // character of the format and has to be escaped itself.
    Settings::Map values{{"a", std::int64_t{-7}}, {"b", true},           {"c", 1.5f},
                         {"d", 2.25},             {"e", std::string("%")}, {"f", Blob{1, 2, 3}}};
    const std::string text = Settings::encode(values);
    auto decoded = Settings::decode(text);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(*decoded, values);
}

TEST(SettingsFormat, DamageIsDetected) {
    const std::string good = Settings::encode({{"coins", std::int64_t{100}}, {"name", std::string("ab")}});
    ASSERT_TRUE(Settings::decode(good));
    std::string flipped = good;
    // This turns 100 into 900. The length and the syntax stay right, so only the checksum can
    // tell.
    flipped[good.find("100")] = '9';
    std::string badCrc = good;
    // The last character is the line break, so the one before it is the final checksum digit. A 0
    // becomes 1 and any other digit becomes 0, so it is certain to change.
    badCrc[badCrc.size() - 2] = badCrc[badCrc.size() - 2] == '0' ? '1' : '0';
    const std::string cases[] = {
        "",
        "match3-settings 1\n",
        good.substr(0, good.size() - 1),   // cut short
        good.substr(0, good.size() / 2),   // half written
        flipped,                           // changed value
        badCrc,                            // changed checksum
        "match3-settings 2\n" + good.substr(good.find('\n') + 1),
        good + "x\n",                      // trailing bytes
    };
    for (const std::string& text : cases) EXPECT_FALSE(Settings::decode(text)) << text;

    // Records that are malformed even with a correct checksum.
    auto withChecksum = [](const std::string& records) {
        const std::string body = "match3-settings 1\n" + records;
        char crc[16];
        std::snprintf(crc, sizeof crc, "%08x", static_cast<unsigned>(crc32(body)));
        return body + "crc32 " + crc + "\n";
    };
    // Without this control, a mistake in the helper would make every text below fail on its
    // checksum and the test would pass for the wrong reason.
    ASSERT_TRUE(Settings::decode(withChecksum("i k 1\ns %25 a%20b\n"))) << "the control case is well formed";
    EXPECT_EQ(Settings::decode(withChecksum("s %25 a%20b\n"))->at("%"), Settings::Value(std::string("a b")));
    // In order: unknown kind, missing value, extra field, junk after a number, a flag that is
    // neither 0 nor 1, an odd number of hex digits, upper-case hex, a bad escape, a cut escape and
    // a repeated key.
    const char* records[] = {"q k 1\n", "i k\n",   "i k 1 2\n", "i k 1x\n",  "b k 2\n",
                             "x k abc\n", "x k AB\n", "s k %zz\n", "s k %4\n", "i k 1\ni k 2\n"};
    for (const char* r : records) EXPECT_FALSE(Settings::decode(withChecksum(r))) << r;
}

TEST(SettingsLocation, DefaultFileIsInTheUsersDataDirectory) {
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    // The value is copied because changing the environment may invalidate the pointer getenv
    // returned.
    const std::string saved = oldXdg ? oldXdg : "";
    ::setenv("XDG_DATA_HOME", "/tmp/xdg-test", 1);
    EXPECT_EQ(Settings::defaultFilePath(), "/tmp/xdg-test/match3/settings.dat");
    ::unsetenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    if (home) {
        EXPECT_EQ(Settings::defaultFilePath(), std::string(home) + "/.local/share/match3/settings.dat");
    }
    // The variable is put back only if it was set before. Otherwise it stays unset, as the test
    // found it.
    if (oldXdg) ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
}

}  // namespace
