#pragma once

#include "pulvane/job_size.hpp"
#include "pulvane/program_writer.hpp"

#include <optional>

namespace pulvane {

// Measures the lines a ProgramWriter of the same dialect writes, without writing them: every line's
// bytes exactly, a contour run from its words' offsets, the line numbers' digits per range, and
// the layered passes by measuring one layer's block and repeating it arithmetically, so that the
// cost grows with the layers' heights, not with the lines.
class ProgramCounter final : public ProgramLines {
  public:
    ProgramCounter(std::int64_t firstLineNumber, const support::GcodeDialect& dialect);

    void writeShown() override;
    void writeCounted(std::int32_t interval) override;
    void writeFeedRun(const CoordinateWords& words, std::size_t first, std::size_t last,
                      std::int32_t interval) override;
    void writeLayers(float layerDepth, float fullDepth,
                     const std::function<void()>& cutLayer) override;

    JobSize result() const;

  private:
    void writeUnnumbered(std::string_view line) override;
    // `count` numbered lines whose texts after their numbers add up to `wordBytes` (line ends
    // not included), the longest `longestWords` long.
    void countLines(std::uint64_t count, std::uint64_t wordBytes, std::size_t longestWords);

    // The layer heights of the last writeLayers: how many, their texts' bytes together, the
    // longest text.
    struct LayerHeights {
        float layerDepth = 0;
        float fullDepth = 0;
        std::uint64_t count = 0;
        std::uint64_t textBytes = 0;
        std::size_t longestText = 0;
        float first = 0;
    };
    const LayerHeights& measureLayerHeights(float layerDepth, float fullDepth);

    std::int64_t sequence_;
    JobSize size_;
    std::optional<LayerHeights> heights_;
    // While one layer's block is measured: its lines are counted here, unnumbered, and how many
    // hold the height.
    struct Block {
        std::uint64_t lines = 0;
        std::uint64_t wordBytes = 0;
        std::uint64_t heightLines = 0;
        std::size_t longestWords = 0;
        std::size_t firstHeightText = 0;
    };
    std::optional<Block> block_;
};

} // namespace pulvane
