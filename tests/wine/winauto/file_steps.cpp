#include "step_helpers.hpp"

#include <fstream>
#include <iterator>
#include <sstream>

namespace winauto {
namespace {

namespace fs = std::filesystem;

std::optional<std::string> readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string requireBytes(const fs::path& file) {
    std::optional<std::string> bytes = readBytes(file);
    if (!bytes) {
        fail(L"cannot read " + file.wstring());
    }
    return *bytes;
}

void makeWritable(const fs::path& file) {
    const DWORD attributes = GetFileAttributesW(file.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) {
        SetFileAttributesW(file.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY);
    }
}

// G-code and font files are GBK text.
constexpr UINT kGbk = 936;

} // namespace

void StepRunner::addFileSteps() {
    steps_[L"fresh"] = {1, [](const Arguments& a) {
                            const fs::path folder(a[0]);
                            if (fs::exists(folder)) {
                                for (const auto& entry : fs::recursive_directory_iterator(folder)) {
                                    makeWritable(entry.path());
                                }
                                fs::remove_all(folder);
                            }
                            fs::create_directories(folder);
                        }};
    steps_[L"copy"] = {2, [](const Arguments& a) {
                           const fs::path target(a[1]);
                           fs::create_directories(target.parent_path());
                           makeWritable(target);
                           fs::remove(target);
                           fs::copy_file(a[0], target);
                       }};
    steps_[L"remove"] = {1, [](const Arguments& a) {
                             makeWritable(a[0]);
                             fs::remove(a[0]);
                         }};
    steps_[L"readonly"] = {
        1, [](const Arguments& a) {
            const DWORD attributes = GetFileAttributesW(a[0].c_str());
            if (attributes == INVALID_FILE_ATTRIBUTES ||
                !SetFileAttributesW(a[0].c_str(), attributes | FILE_ATTRIBUTE_READONLY)) {
                fail(L"cannot make " + a[0] + L" read-only");
            }
        }};
    // Holds the file open without sharing, as another program that keeps it open would.
    steps_[L"lock"] = {1, [this](const Arguments& a) {
                           const HANDLE file = CreateFileW(a[0].c_str(), GENERIC_READ, 0, nullptr,
                                                           OPEN_EXISTING, 0, nullptr);
                           if (file == INVALID_HANDLE_VALUE) {
                               fail(L"cannot open " + a[0]);
                           }
                           lockedFiles_[a[0]] = file;
                       }};
    steps_[L"unlock"] = {1, [this](const Arguments& a) {
                             const auto locked = lockedFiles_.find(a[0]);
                             if (locked == lockedFiles_.end()) {
                                 fail(a[0] + L" is not locked");
                             }
                             CloseHandle(locked->second);
                             lockedFiles_.erase(locked);
                         }};
    steps_[L"missing"] = {1, [](const Arguments& a) {
                              if (fs::exists(a[0])) {
                                  fail(a[0] + L" exists");
                              }
                          }};
    steps_[L"entries"] = {2, [](const Arguments& a) {
                              const auto count = std::distance(fs::directory_iterator(a[0]),
                                                               fs::directory_iterator());
                              if (count != std::stoi(a[1])) {
                                  fail(a[0] + L" holds " + std::to_wstring(count) + L" entries");
                              }
                          }};
    steps_[L"keep"] = {1, [this](const Arguments& a) { keptFiles_[a[0]] = readBytes(a[0]); }};
    steps_[L"unchanged"] = {1, [this](const Arguments& a) {
                                const auto kept = keptFiles_.find(a[0]);
                                if (kept == keptFiles_.end()) {
                                    fail(L"the file was not kept (use the step keep first)");
                                }
                                if (readBytes(a[0]) != kept->second) {
                                    fail(a[0] + L" has changed");
                                }
                            }};
    steps_[L"differs"] = {1, [this](const Arguments& a) {
                              const auto kept = keptFiles_.find(a[0]);
                              if (kept == keptFiles_.end()) {
                                  fail(L"the file was not kept (use the step keep first)");
                              }
                              if (readBytes(a[0]) == kept->second) {
                                  fail(a[0] + L" is as it was");
                              }
                          }};
    steps_[L"same"] = {2, [](const Arguments& a) {
                           if (requireBytes(a[0]) != requireBytes(a[1])) {
                               fail(a[0] + L" and " + a[1] + L" differ");
                           }
                       }};
    steps_[L"text-is-file"] = {2, [this](const Arguments& a) {
                                   const std::wstring shown = readWindowText(control(a[0]));
                                   const std::wstring file = widen(kGbk, requireBytes(a[1]));
                                   if (shown != file) {
                                       fail(L"the control shows " + quoted(shown) +
                                            L" but the file holds " + quoted(file));
                                   }
                               }};
    steps_[L"file-line"] = {3, [](const Arguments& a) {
                                std::istringstream lines(requireBytes(a[0]));
                                std::string line;
                                for (int n = std::stoi(a[1]); n > 0; --n) {
                                    if (!std::getline(lines, line)) {
                                        fail(L"the file has fewer lines");
                                    }
                                }
                                const std::wstring text = widen(kGbk, line);
                                if (!text.starts_with(a[2])) {
                                    fail(L"the line is " + quoted(text));
                                }
                            }};
}

} // namespace winauto
