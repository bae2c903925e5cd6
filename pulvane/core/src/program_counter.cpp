#include "program_counter.hpp"

#include "coordinate_words.hpp"
#include "pulvane/layer_depths.hpp"
#include "support/gcode_number.hpp"

#include <algorithm>

namespace pulvane {

ProgramCounter::ProgramCounter(std::int64_t firstLineNumber, const support::GcodeDialect& dialect)
    : ProgramLines(dialect), sequence_(support::startLineSequence(dialect, firstLineNumber)) {}

void ProgramCounter::writeShown() {
    // Unnumbered lines start at the word, without the blank after the number.
    const std::size_t words = text_.size() - (dialect().lineNumbers || text_.empty() ? 0 : 1);
    if (block_) {
        ++block_->lines;
        block_->wordBytes += words;
        block_->heightLines += holdsLayerHeight_ ? 1 : 0;
        const std::size_t longest =
            holdsLayerHeight_ ? words - block_->firstHeightText + heights_->longestText : words;
        block_->longestWords = std::max(block_->longestWords, longest);
        return;
    }
    countLines(1, words, words);
}

void ProgramCounter::writeCounted(std::int32_t) {
    writeShown();
}

void ProgramCounter::writeUnnumbered(std::string_view line) {
    size_.lines += 1;
    size_.bytes += line.size() + 2;
    size_.longestLine = std::max(size_.longestLine, line.size());
}

void ProgramCounter::writeFeedRun(const CoordinateWords& words, std::size_t first, std::size_t last,
                                  std::int32_t) {
    const std::uint64_t lines = last - first + 1;
    // The words' lines end with CR LF; unnumbered ones start without the blank.
    const std::uint64_t lineEnd = 2 + (dialect().lineNumbers ? 0 : 1);
    const std::uint64_t wordBytes =
        words.starts()[last + 1] - words.starts()[first] - lineEnd * lines;
    const std::size_t longest = words.longest() - lineEnd;
    if (block_) {
        block_->lines += lines;
        block_->wordBytes += wordBytes;
        block_->longestWords = std::max(block_->longestWords, longest);
        return;
    }
    countLines(lines, wordBytes, longest);
}

void ProgramCounter::writeLayers(float layerDepth, float fullDepth,
                                 const std::function<void()>& cutLayer) {
    const LayerHeights& heights = measureLayerHeights(layerDepth, fullDepth);
    if (heights.count == 0) {
        return;
    }
    layerHeight_ = heights.first;
    const std::size_t firstText = support::formatDialectNumber(dialect(), heights.first).size();
    block_.emplace(Block{.firstHeightText = firstText});
    cutLayer();
    const Block block = *block_;
    block_.reset();
    // Every layer writes the block's words with its own height in place of the first one's.
    const std::uint64_t wordBytes =
        heights.count * (block.wordBytes - block.heightLines * firstText) +
        block.heightLines * heights.textBytes;
    countLines(heights.count * block.lines, wordBytes, block.longestWords);
}

const ProgramCounter::LayerHeights& ProgramCounter::measureLayerHeights(float layerDepth,
                                                                        float fullDepth) {
    if (heights_ && heights_->layerDepth == layerDepth && heights_->fullDepth == fullDepth) {
        return *heights_;
    }
    LayerHeights heights{layerDepth, fullDepth};
    char text[support::gcodeSingleMaxSize + 1];
    forEachLayerHeight(layerDepth, fullDepth, [&](float z) {
        if (heights.count++ == 0) {
            heights.first = z;
        }
        const std::size_t size = support::writeDialectNumber(dialect(), z, text);
        heights.textBytes += size;
        heights.longestText = std::max(heights.longestText, size);
    });
    return heights_.emplace(heights);
}

void ProgramCounter::countLines(std::uint64_t count, std::uint64_t wordBytes,
                                std::size_t longestWords) {
    size_.lines += count;
    size_.bytes += wordBytes + 2 * count + support::measureLineNumbers(dialect(), sequence_, count);
    size_.longestLine =
        std::max(size_.longestLine,
                 longestWords + support::measureLongestLineNumber(dialect(), sequence_, count));
    sequence_ += static_cast<std::int64_t>(count);
}

JobSize ProgramCounter::result() const {
    JobSize size = size_;
    size.lastLineNumber = sequence_ - 1;
    return size;
}

} // namespace pulvane
