#include "support/error.hpp"
#include "support/file_replacement.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <thread>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

std::string readWhole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeWhole(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

class FileReplacementTest : public ::testing::Test {
  protected:
    FileReplacementTest() {
        std::random_device seed;
        folder_ = fs::temp_directory_path() /
                  ("support-file-test-" + std::to_string(seed()) + std::to_string(seed()));
        fs::create_directories(folder_);
    }
    ~FileReplacementTest() override {
        std::error_code ignored;
        fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(folder_, ignored);
    }

    // The names in the folder, sorted: what a run left behind.
    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder_)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path folder_;
};

using Names = std::vector<std::string>;

TEST_F(FileReplacementTest, ReplacesOrCreatesTheTargetAndLeavesNothingElse) {
    const fs::path target = folder_ / "job.nc";
    support::replaceFile(target, "new program\r\n");
    EXPECT_EQ(readWhole(target), "new program\r\n");

    writeWhole(target, "old program, longer than the new one\r\n");
    support::replaceFile(target, "second\r\n");
    EXPECT_EQ(readWhole(target), "second\r\n");
    EXPECT_EQ(entries(), Names{"job.nc"});
}

TEST_F(FileReplacementTest, AnUnfinishedReplacementLeavesTheOldFile) {
    const fs::path target = folder_ / "job.nc";
    writeWhole(target, "old");
    {
        support::FileReplacement file(target);
        file.write("half of a new program");
    }
    EXPECT_EQ(readWhole(target), "old");
    EXPECT_EQ(entries(), Names{"job.nc"});
}

TEST_F(FileReplacementTest, RefusesUnwritableTargetsBeforeCreatingAnything) {
    writeWhole(folder_ / "read-only.nc", "kept");
    fs::permissions(folder_ / "read-only.nc", fs::perms::owner_read | fs::perms::group_read);
    fs::create_directory(folder_ / "folder");
    const fs::path cases[] = {fs::path(), folder_ / "folder", folder_ / "missing" / "job.nc",
                              folder_ / "read-only.nc"};
    for (const fs::path& target : cases) {
        SCOPED_TRACE(target.string());
        EXPECT_THROW(support::checkOutputTarget(target), support::Error);
        try {
            support::FileReplacement file(target);
            ADD_FAILURE() << "accepted";
        } catch (const support::Error& error) {
            EXPECT_EQ(error.kind(), support::ErrorKind::FileError);
            EXPECT_FALSE(std::string(error.what()).empty());
        }
    }
    EXPECT_EQ(readWhole(folder_ / "read-only.nc"), "kept");
    EXPECT_EQ(entries(), (Names{"folder", "read-only.nc"}));
}

TEST_F(FileReplacementTest, ATargetThatDoesNotFitTheDiskIsRefusedNamingTheSize) {
    const std::uintmax_t size = std::uintmax_t{1} << 62;
    try {
        support::FileReplacement file(folder_ / "huge.nc", size);
        ADD_FAILURE() << "accepted";
    } catch (const support::Error& error) {
        EXPECT_NE(std::string(error.what()).find(std::to_string(size)), std::string::npos)
            << error.what();
    }
    EXPECT_TRUE(entries().empty());
}

// Leftovers of killed runs and names an attacker planted are never opened: each run writes to a
// new file of its own.
TEST_F(FileReplacementTest, LeavesFilesAndLinksAtOtherTemporaryNamesAlone) {
    const fs::path target = folder_ / "job.nc";
    writeWhole(folder_ / "victim", "victim");
    const std::string planted[] = {"job.nc.partial", "job.nc.part0", "job.nc.tmp"};
    for (const std::string& name : planted) {
#ifdef _WIN32
        writeWhole(folder_ / name, "leftover");
#else
        fs::create_symlink(folder_ / "victim", folder_ / name);
#endif
    }
    for (int run = 0; run < 20; ++run) {
        support::replaceFile(target, "program " + std::to_string(run));
    }
    EXPECT_EQ(readWhole(target), "program 19");
    EXPECT_EQ(readWhole(folder_ / "victim"), "victim");
    EXPECT_EQ(entries().size(), 5u);
}

// The system's own codes for the refusals, described in the system's language.
#ifdef _WIN32
constexpr int notFound = ERROR_PATH_NOT_FOUND;
constexpr int isFolder = ERROR_ACCESS_DENIED;
constexpr int accessDenied = ERROR_ACCESS_DENIED;
#else
constexpr int notFound = ENOENT;
constexpr int isFolder = EISDIR;
constexpr int accessDenied = EACCES;
#endif

TEST_F(FileReplacementTest, RefusalsCarryTheSystemsText) {
    writeWhole(folder_ / "read-only.nc", "kept");
    fs::permissions(folder_ / "read-only.nc", fs::perms::owner_read);
    fs::create_directory(folder_ / "folder");
    const std::pair<fs::path, int> cases[] = {{fs::path(), notFound},
                                              {folder_ / "folder", isFolder},
                                              {folder_ / "missing" / "job.nc", notFound},
                                              {folder_ / "read-only.nc", accessDenied}};
    for (const auto& [target, code] : cases) {
        try {
            support::checkOutputTarget(target);
            ADD_FAILURE() << target << " accepted";
        } catch (const support::Error& error) {
            EXPECT_EQ(error.what(), support::describeSystemError(code)) << target;
        }
    }
}

#ifdef _WIN32

TEST_F(FileReplacementTest, TheNullDeviceIsWrittenInPlace) {
    support::replaceFile("NUL", "discarded");
    support::replaceFile(folder_ / "NUL", "discarded");
    EXPECT_TRUE(entries().empty());
}

#endif

TEST(StandardOutputName, IsOneDash) {
    EXPECT_TRUE(support::namesStandardOutput("-"));
    EXPECT_FALSE(support::namesStandardOutput("--"));
    EXPECT_FALSE(support::namesStandardOutput("./-"));
    EXPECT_FALSE(support::namesStandardOutput(""));
}

#ifndef _WIN32

TEST_F(FileReplacementTest, ALinkedTargetReplacesTheFileItNamesAndKeepsTheLink) {
    fs::create_directory(folder_ / "real");
    writeWhole(folder_ / "real" / "job.nc", "old");
    fs::create_symlink("real/job.nc", folder_ / "link.nc");
    fs::create_symlink(folder_ / "link.nc", folder_ / "link-to-link.nc");
    fs::create_symlink(folder_ / "real" / "new.nc", folder_ / "dangling.nc");

    support::replaceFile(folder_ / "link-to-link.nc", "new");
    support::replaceFile(folder_ / "dangling.nc", "made");

    EXPECT_TRUE(fs::is_symlink(folder_ / "link.nc"));
    EXPECT_TRUE(fs::is_symlink(folder_ / "link-to-link.nc"));
    EXPECT_TRUE(fs::is_symlink(folder_ / "dangling.nc"));
    EXPECT_EQ(readWhole(folder_ / "real" / "job.nc"), "new");
    EXPECT_EQ(readWhole(folder_ / "real" / "new.nc"), "made");
    EXPECT_EQ(entries(), (Names{"dangling.nc", "link-to-link.nc", "link.nc", "real"}));
}

TEST_F(FileReplacementTest, AReplacedFileKeepsItsPermissions) {
    const fs::path target = folder_ / "job.nc";
    writeWhole(target, "old");
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write);
    support::replaceFile(target, "new");
    EXPECT_EQ(fs::status(target).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

// Device nodes of the test's own (as root, as CI runs); the system's are never touched.
class DeviceNodeTest : public FileReplacementTest {
  protected:
    fs::path makeDevice(const char* name, unsigned minor) {
        const fs::path node = folder_ / name;
        if (::mknod(node.c_str(), S_IFCHR | 0666, makedev(1, minor)) != 0) {
            return {};
        }
        return node;
    }
};

TEST_F(DeviceNodeTest, AreWrittenInPlaceAndTheirErrorsReported) {
    const fs::path null = makeDevice("null", 3);
    const fs::path full = makeDevice("full", 7);
    if (null.empty() || full.empty()) {
        GTEST_SKIP() << "making device nodes needs root";
    }
    support::replaceFile(null, "discarded");
    try {
        support::replaceFile(full, "no room");
        ADD_FAILURE() << "a full device reported success";
    } catch (const support::Error& error) {
        EXPECT_EQ(error.what(), support::describeSystemError(ENOSPC));
    }
    EXPECT_TRUE(fs::is_character_file(null));
    EXPECT_TRUE(fs::is_character_file(full));
    EXPECT_EQ(entries(), (Names{"full", "null"}));
}

TEST_F(DeviceNodeTest, StandardOutputFailuresAreErrors) {
    const fs::path full = makeDevice("full", 7);
    if (full.empty()) {
        GTEST_SKIP() << "making device nodes needs root";
    }
    std::fflush(stdout);
    const int saved = ::dup(STDOUT_FILENO);
    const int device = ::open(full.c_str(), O_WRONLY);
    ASSERT_GE(device, 0);
    ::dup2(device, STDOUT_FILENO);
    ::close(device);
    bool failed = false;
    try {
        support::StandardOutputSink out;
        out.write("G-code that does not fit\n");
        out.commit();
    } catch (const support::Error& error) {
        failed = true;
        EXPECT_EQ(error.what(), support::describeSystemError(ENOSPC));
    }
    ::dup2(saved, STDOUT_FILENO);
    ::close(saved);
    std::clearerr(stdout);
    EXPECT_TRUE(failed);
}

TEST_F(FileReplacementTest, APipeIsWrittenInPlace) {
    const fs::path pipe = folder_ / "pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    std::string received;
    std::thread reader([&] { received = readWhole(pipe); });
    support::replaceFile(pipe, "through the pipe");
    reader.join();
    EXPECT_EQ(received, "through the pipe");
    EXPECT_TRUE(fs::is_fifo(pipe));
    EXPECT_EQ(entries(), Names{"pipe"});
}

#endif

} // namespace
