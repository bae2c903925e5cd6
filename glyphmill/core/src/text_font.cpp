#include "glyphmill/text_font.hpp"

#include "glyphmill/font_header.hpp"

#include "font_file.hpp"
#include "font_lines.hpp"

#include "support/error.hpp"
#include "support/text_codec.hpp"

#include <charconv>
#include <set>

namespace glyphmill {
namespace {

struct ShapeHeader {
    unsigned number = 0;
    std::string_view name; // GBK bytes; empty when the header carries none
};

// "*0D6D0,9,name": a shape number (hexadecimal with a leading 0, else decimal), the byte count,
// then the name. Lines such as "*BIGFONT ..." are no shape headers.
std::optional<ShapeHeader> readShapeHeader(std::string_view line) {
    if (line.empty() || line.front() != '*') {
        return std::nullopt;
    }
    const std::size_t firstComma = line.find(',');
    const std::string_view number = line.substr(1, firstComma - 1);
    const bool hex = number.size() > 1 && number.front() == '0';
    ShapeHeader header;
    const auto [end, error] =
        std::from_chars(number.data(), number.data() + number.size(), header.number, hex ? 16 : 10);
    if (number.empty() || error != std::errc() || end != number.data() + number.size()) {
        return std::nullopt;
    }
    if (firstComma != std::string_view::npos) {
        const std::size_t secondComma = line.find(',', firstComma + 1);
        if (secondComma != std::string_view::npos) {
            header.name = line.substr(secondComma + 1);
        }
    }
    return header;
}

class FontReader {
  public:
    explicit FontReader(std::u32string_view wanted) {
        for (const char32_t c : wanted) {
            wanted_.insert(c);
            if (const auto number = shapeNumberOf(c)) {
                byNumber_.emplace(*number, c);
            }
        }
    }

    TextFont read(FontLines& lines) {
        std::u32string* body = nullptr;
        bool afterFontShape = false;
        while (const auto line = lines.next()) {
            if (afterFontShape) {
                afterFontShape = false;
                readHeight(*line);
            }
            if (const auto header = readShapeHeader(*line)) {
                body = startShape(*header);
                afterFontShape = header->number == 0;
            } else if (!line->empty() && line->front() == '*') {
                body = nullptr;
            } else if (body != nullptr) {
                *body += support::decodeGbk(*line);
            }
        }
        TextFont font;
        font.characterHeight = characterHeight_;
        font.bodies = hasNames_ ? std::move(byNameBodies_) : std::move(byNumberBodies_);
        return font;
    }

  private:
    std::u32string* startShape(const ShapeHeader& header) {
        if (header.number == 0) {
            return nullptr;
        }
        std::u32string* body = nullptr;
        if (!header.name.empty()) {
            hasNames_ = true;
            const std::u32string name = support::decodeGbk(header.name);
            if (name.size() == 1 && wanted_.contains(name.front())) {
                const auto [entry, isNew] = byNameBodies_.try_emplace(name.front());
                body = isNew ? &entry->second : nullptr;
            }
        }
        if (!hasNames_) {
            const auto character = byNumber_.find(header.number);
            if (character != byNumber_.end()) {
                const auto [entry, isNew] = byNumberBodies_.try_emplace(character->second);
                body = isNew ? &entry->second : body;
            }
        }
        return body;
    }

    // The line after the font's first shape 0, as readCharacterHeight reads it.
    void readHeight(std::string_view line) {
        if (!sawFontShape_) {
            sawFontShape_ = true;
            characterHeight_ = readCharacterHeightFrom(line);
        }
    }

    std::set<char32_t> wanted_;
    std::map<unsigned, char32_t> byNumber_;
    bool hasNames_ = false;
    std::map<char32_t, std::u32string> byNameBodies_;
    std::map<char32_t, std::u32string> byNumberBodies_;
    bool sawFontShape_ = false;
    std::optional<double> characterHeight_;
};

} // namespace

std::optional<unsigned> shapeNumberOf(char32_t character) {
    if (character < 0x80) {
        return static_cast<unsigned>(character);
    }
    std::string bytes;
    try {
        bytes = support::encodeGbk(std::u32string(1, character));
    } catch (const support::Error&) {
        return std::nullopt;
    }
    if (bytes.size() != 2) {
        return std::nullopt;
    }
    return static_cast<unsigned char>(bytes[0]) * 256u + static_cast<unsigned char>(bytes[1]);
}

TextFont readTextFont(std::istream& font, std::u32string_view wanted) {
    FontLines lines(font);
    return FontReader(wanted).read(lines);
}

TextFont readTextFont(const std::filesystem::path& fontFile, std::u32string_view wanted) {
    std::ifstream font = openFontFile(fontFile);
    return readTextFont(font, wanted);
}

} // namespace glyphmill
