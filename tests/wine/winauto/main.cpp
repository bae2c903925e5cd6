// winauto: drives a Windows program through its real windows, step by step from a script.
//   winauto [-D name=value]... SCRIPT
// Exit status 0 when every step held, 1 at the first failed step (named on standard error),
// 2 for a wrong command line or an unreadable script.
#include "step_runner.hpp"
#include "step_script.hpp"
#include "text_convert.hpp"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

namespace {

void report(const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fputc('\n', stderr);
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    std::map<std::wstring, std::wstring> variables;
    int next = 1;
    while (next + 1 < argc && std::wstring(argv[next]) == L"-D") {
        const std::wstring definition = argv[next + 1];
        const std::size_t equals = definition.find(L'=');
        if (equals == std::wstring::npos) {
            report("winauto: -D needs name=value");
            return 2;
        }
        variables[definition.substr(0, equals)] = definition.substr(equals + 1);
        next += 2;
    }
    if (next + 1 != argc) {
        report("usage: winauto [-D name=value]... SCRIPT");
        return 2;
    }
    std::ifstream in(argv[next], std::ios::binary);
    if (!in) {
        report("winauto: cannot read " + winauto::toUtf8(argv[next]));
        return 2;
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    try {
        winauto::StepRunner runner;
        runner.run(winauto::readScript(text, variables));
    } catch (const winauto::StepFailure& failure) {
        report(failure.what());
        return 1;
    } catch (const std::exception& failure) {
        report(std::string("winauto: ") + failure.what());
        return 2;
    }
    return 0;
}
