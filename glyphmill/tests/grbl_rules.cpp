#include "grbl_rules.hpp"

#include <cctype>
#include <cstdlib>
#include <set>
#include <sstream>

namespace {

// A word: a letter and the number after it.
struct Word {
    char letter = 0;
    std::string value;
};

bool readWords(const std::string& line, std::vector<Word>& words) {
    std::size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ') {
            ++i;
            continue;
        }
        if (!std::isupper(static_cast<unsigned char>(line[i]))) {
            return false;
        }
        Word word{line[i++], {}};
        while (i < line.size() && (std::isdigit(static_cast<unsigned char>(line[i])) ||
                                   line[i] == '.' || line[i] == '-' || line[i] == '+')) {
            word.value += line[i++];
        }
        if (word.value.empty()) {
            return false;
        }
        words.push_back(word);
    }
    return true;
}

} // namespace

std::vector<std::string> checkGrblRules(const std::string& program) {
    static const std::set<std::string> knownG = {"0",  "00", "1",  "01", "2",  "02", "3",
                                                 "03", "17", "20", "21", "90", "91", "94"};
    static const std::set<std::string> knownM = {"2", "02", "3", "03", "5", "05", "30"};
    std::vector<std::string> problems;
    std::istringstream in(program);
    std::string line;
    bool feedSet = false;
    for (int number = 1; std::getline(in, line); ++number) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        const std::string at = "line " + std::to_string(number) + " \"" + line + "\": ";
        if (line.size() > 80) {
            problems.push_back(at + "longer than 80 characters");
        }
        std::vector<Word> words;
        if (!readWords(line, words)) {
            problems.push_back(at + "not a sequence of words");
            continue;
        }
        bool motion = false;
        for (const Word& word : words) {
            switch (word.letter) {
            case 'N':
                if (std::strtod(word.value.c_str(), nullptr) > 9999999) {
                    problems.push_back(at + "line number above 9,999,999");
                }
                break;
            case 'G':
                if (!knownG.contains(word.value)) {
                    problems.push_back(at + "unknown G" + word.value);
                }
                motion = motion || word.value == "1" || word.value == "01" || word.value == "2" ||
                         word.value == "02" || word.value == "3" || word.value == "03";
                break;
            case 'M':
                if (!knownM.contains(word.value)) {
                    problems.push_back(at + "unknown M" + word.value);
                }
                break;
            case 'F':
                feedSet = feedSet || std::strtod(word.value.c_str(), nullptr) > 0;
                break;
            case 'X':
            case 'Y':
            case 'Z':
                break;
            default:
                problems.push_back(at + "unknown word " + std::string(1, word.letter));
            }
        }
        if (motion && !feedSet) {
            problems.push_back(at + "a feed motion before any feed rate");
        }
    }
    return problems;
}
