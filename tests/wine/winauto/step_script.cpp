#include "step_script.hpp"

#include "text_convert.hpp"

#include <stdexcept>

#include <windows.h>

namespace winauto {
namespace {

[[noreturn]] void failAt(int lineNumber, const std::string& what) {
    throw std::runtime_error("line " + std::to_string(lineNumber) + ": " + what);
}

std::wstring substitute(const std::wstring& text, const std::map<std::wstring, std::wstring>& vars,
                        int lineNumber) {
    std::wstring out;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text.compare(i, 2, L"${") == 0) {
            const std::size_t close = text.find(L'}', i);
            if (close == std::wstring::npos) {
                failAt(lineNumber, "unclosed ${");
            }
            const auto value = vars.find(text.substr(i + 2, close - i - 2));
            if (value == vars.end()) {
                failAt(lineNumber, "no value given for a ${name}");
            }
            out += value->second;
            i = close + 1;
        } else {
            out += text[i++];
        }
    }
    return out;
}

wchar_t unescape(wchar_t c) {
    switch (c) {
    case L'r':
        return L'\r';
    case L'n':
        return L'\n';
    case L't':
        return L'\t';
    default:
        return c;
    }
}

std::vector<std::wstring> splitWords(const std::wstring& line, int lineNumber) {
    std::vector<std::wstring> words;
    std::size_t i = 0;
    while (i < line.size()) {
        if (line[i] == L' ' || line[i] == L'\t') {
            ++i;
            continue;
        }
        std::wstring word;
        if (line[i] == L'"') {
            ++i;
            while (i < line.size() && line[i] != L'"') {
                if (line[i] == L'\\' && i + 1 < line.size()) {
                    ++i;
                    word += unescape(line[i]);
                } else {
                    word += line[i];
                }
                ++i;
            }
            if (i == line.size()) {
                failAt(lineNumber, "unclosed quote");
            }
            ++i;
        } else {
            while (i < line.size() && line[i] != L' ' && line[i] != L'\t') {
                word += line[i++];
            }
        }
        words.push_back(word);
    }
    return words;
}

} // namespace

std::vector<Step> readScript(const std::string& utf8Text,
                             const std::map<std::wstring, std::wstring>& variables) {
    const std::wstring text = widen(CP_UTF8, utf8Text);
    std::vector<Step> steps;
    int lineNumber = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(L'\n', start);
        if (end == std::wstring::npos) {
            end = text.size();
        }
        std::wstring line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        if (!line.empty() && line.back() == L'\r') {
            line.pop_back();
        }
        std::vector<std::wstring> words = splitWords(line, lineNumber);
        if (words.empty() || words.front().starts_with(L"#")) {
            continue;
        }
        Step step{lineNumber, words.front(), {}};
        for (std::size_t k = 1; k < words.size(); ++k) {
            step.arguments.push_back(substitute(words[k], variables, lineNumber));
        }
        steps.push_back(std::move(step));
    }
    return steps;
}

} // namespace winauto
