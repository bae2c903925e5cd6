#include "support/error.hpp"
#include "support/file_replacement.hpp"
#include "temporary_folder.hpp"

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
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

class FileReplacementTest : public ::testing::Test {
  protected:
    // The names in the folder, sorted: what a run left behind.
    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder_)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    TemporaryFolder temporary_;
    const fs::path& folder_ = temporary_.path();
};

using Names = std::vector<std::string>;

TEST_F(FileReplacementTest, ReplacesOrCreatesTheTargetAndLeavesNothingElse) {
    const fs::path target = folder_ / "job.nc";
    support::replaceFile(target, "new program\r\n");
    EXPECT_EQ(readWholeFile(target), "new program\r\n");

    writeWholeFile(target, "old program, longer than the new one\r\n");
    support::replaceFile(target, "second\r\n");
    EXPECT_EQ(readWholeFile(target), "second\r\n");
    EXPECT_EQ(entries(), Names{"job.nc"});
}

TEST_F(FileReplacementTest, AnUnfinishedReplacementLeavesTheOldFile) {
    const fs::path target = folder_ / "job.nc";
    writeWholeFile(target, "old");
    {
        support::FileReplacement file(target);
        file.write("half of a new program");
    }
    EXPECT_EQ(readWholeFile(target), "old");
    EXPECT_EQ(entries(), Names{"job.nc"});
}

TEST_F(FileReplacementTest, RefusesUnwritableTargetsBeforeCreatingAnything) {
    writeWholeFile(folder_ / "read-only.nc", "kept");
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
    EXPECT_EQ(readWholeFile(folder_ / "read-only.nc"), "kept");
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
    writeWholeFile(folder_ / "victim", "victim");
    const std::string planted[] = {"job.nc.partial", "job.nc.part0", "job.nc.tmp"};
    for (const std::string& name : planted) {
#ifdef _WIN32
        writeWholeFile(folder_ / name, "leftover");
#else
        fs::create_symlink(folder_ / "victim", folder_ / name);
#endif
    }
    for (int run = 0; run < 20; ++run) {
        support::replaceFile(target, "program " + std::to_string(run));
    }
    EXPECT_EQ(readWholeFile(target), "program 19");
    EXPECT_EQ(readWholeFile(folder_ / "victim"), "victim");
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
    writeWholeFile(folder_ / "read-only.nc", "kept");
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

// The program itself, run again for one case that ends its process while writing, as a kill does.
TEST_F(FileReplacementTest, AProcessEndedWhileWritingLeavesTheOldFileAlone) {
    const fs::path target = folder_ / "job.nc";
    writeWholeFile(target, "old");
    // The writer that ends itself is built beside this test program.
    wchar_t self[MAX_PATH];
    ASSERT_GT(GetModuleFileNameW(nullptr, self, MAX_PATH), 0u);
    std::wstring command =
        L"\"" + (fs::path(self).parent_path() / L"support_replacement_writer.exe").wstring() +
        L"\"";
    SetEnvironmentVariableW(L"FILE_REPLACEMENT_CHILD_TARGET", target.c_str());
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    const BOOL started = CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0,
                                        nullptr, nullptr, &startup, &process);
    SetEnvironmentVariableW(L"FILE_REPLACEMENT_CHILD_TARGET", nullptr);
    ASSERT_TRUE(started);
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 0;
    GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    EXPECT_EQ(status, 7u); // ended where the writer ends itself
    EXPECT_EQ(readWholeFile(target), "old");
    EXPECT_EQ(entries(), Names{"job.nc"});
}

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
    writeWholeFile(folder_ / "real" / "job.nc", "old");
    fs::create_symlink("real/job.nc", folder_ / "link.nc");
    fs::create_symlink(folder_ / "link.nc", folder_ / "link-to-link.nc");
    fs::create_symlink(folder_ / "real" / "new.nc", folder_ / "dangling.nc");

    support::replaceFile(folder_ / "link-to-link.nc", "new");
    support::replaceFile(folder_ / "dangling.nc", "made");

    EXPECT_TRUE(fs::is_symlink(folder_ / "link.nc"));
    EXPECT_TRUE(fs::is_symlink(folder_ / "link-to-link.nc"));
    EXPECT_TRUE(fs::is_symlink(folder_ / "dangling.nc"));
    EXPECT_EQ(readWholeFile(folder_ / "real" / "job.nc"), "new");
    EXPECT_EQ(readWholeFile(folder_ / "real" / "new.nc"), "made");
    EXPECT_EQ(entries(), (Names{"dangling.nc", "link-to-link.nc", "link.nc", "real"}));
}

TEST_F(FileReplacementTest, AReplacedFileKeepsItsPermissions) {
    const fs::path target = folder_ / "job.nc";
    writeWholeFile(target, "old");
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

// A full disk of the test's own: a small file system mounted in its folder (as root, as CI runs).
TEST_F(FileReplacementTest, AFullDiskFailsTheWriteAndKeepsTheOldFile) {
    const fs::path disk = folder_ / "disk";
    fs::create_directory(disk);
    if (::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=64k") != 0) {
        GTEST_SKIP() << "mounting a small file system needs root";
    }
    const fs::path target = disk / "picture.svg";
    writeWholeFile(target, "old picture");
    bool failed = false;
    try {
        support::FileReplacement file(target);
        file.write(std::string(200'000, 'x'));
        file.commit();
    } catch (const support::Error& error) {
        failed = true;
        EXPECT_EQ(error.what(), support::describeSystemError(ENOSPC));
    }
    EXPECT_TRUE(failed);
    EXPECT_EQ(readWholeFile(target), "old picture");
    EXPECT_EQ(std::distance(fs::directory_iterator(disk), fs::directory_iterator()), 1);
    ::umount2(disk.c_str(), MNT_DETACH);
}

// A process that ends in the middle of writing (killed, or out of power for the program) leaves
// the old file and, where the system keeps the new one unnamed until it is complete, nothing else.
TEST_F(FileReplacementTest, AProcessEndedWhileWritingLeavesTheOldFileAlone) {
    const fs::path target = folder_ / "job.nc";
    writeWholeFile(target, "old");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        support::FileReplacement file(target);
        file.write(std::string(100'000, 'x'));
        ::_exit(0); // no destructor runs, as after a kill
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_EQ(readWholeFile(target), "old");
    EXPECT_EQ(entries(), Names{"job.nc"});
}

TEST_F(FileReplacementTest, APipeIsWrittenInPlace) {
    const fs::path pipe = folder_ / "pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    std::string received;
    std::thread reader([&] { received = readWholeFile(pipe); });
    support::replaceFile(pipe, "through the pipe");
    reader.join();
    EXPECT_EQ(received, "through the pipe");
    EXPECT_TRUE(fs::is_fifo(pipe));
    EXPECT_EQ(entries(), Names{"pipe"});
}

#endif

} // namespace
