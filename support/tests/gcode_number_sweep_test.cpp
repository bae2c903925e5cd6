// Every float of the magnitudes that jobs write, through the fast
// seven-digit path and through the general conversion: the two must give the same text.

#include "support/gcode_number.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

// 2^-17 to below 2^24: from under 0.00001 to over 10000000, every exponent that the fast path
// takes, with one beyond each end where the general conversion takes over.
constexpr std::uint32_t kFirstExponent = 127 - 18;
constexpr std::uint32_t kLastExponent = 127 + 24;

struct Mismatch {
    std::uint32_t bits = 0;
    std::string written;
    std::string general;
};

// The general conversion's text, or its value where it chose the exponent form.
bool agrees(float value, const char* written, std::size_t size) {
    char general[64];
    const auto end =
        std::to_chars(general, general + sizeof general, value, std::chars_format::general, 7).ptr;
    const auto length = static_cast<std::size_t>(end - general);
    if (std::memchr(written, 'e', size) != nullptr) {
        return false;
    }
    if (std::memchr(general, 'e', length) == nullptr) {
        return length == size && std::memcmp(general, written, size) == 0;
    }
    const std::string plain(written, size);
    const std::string exponentForm(general, length);
    return std::strtod(plain.c_str(), nullptr) == std::strtod(exponentForm.c_str(), nullptr);
}

// Positive floats against the general conversion; each negative one is its positive twin's text
// after a minus sign.
void sweepExponent(std::uint32_t exponent, std::vector<Mismatch>& found) {
    for (std::uint32_t mantissa = 0; mantissa < (1u << 23); ++mantissa) {
        const std::uint32_t bits = (exponent << 23) | mantissa;
        const float value = std::bit_cast<float>(bits);
        char written[support::gcodeSingleMaxSize];
        const std::size_t size = support::writeGcodeSingle(value, written);
        char negative[support::gcodeSingleMaxSize];
        const std::size_t negativeSize = support::writeGcodeSingle(-value, negative);
        const bool signAgrees = negativeSize == size + 1 && negative[0] == '-' &&
                                std::memcmp(negative + 1, written, size) == 0;
        if ((!signAgrees || !agrees(value, written, size)) && found.size() < 10) {
            char general[64];
            const auto end = std::to_chars(general, general + sizeof general, value,
                                           std::chars_format::general, 7)
                                 .ptr;
            found.push_back(
                {bits, std::string(written, size) + " / " + std::string(negative, negativeSize),
                 std::string(general, end)});
        }
    }
}

} // namespace

TEST(GcodeNumberSweep, EveryFloatOfTheJobMagnitudesMatchesTheGeneralConversion) {
    const unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    std::atomic<std::uint32_t> next{kFirstExponent};
    std::vector<std::vector<Mismatch>> found(threads);
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < threads; ++t) {
        workers.emplace_back([&, t] {
            for (std::uint32_t e = next++; e <= kLastExponent; e = next++) {
                sweepExponent(e, found[t]);
            }
        });
    }
    for (std::thread& worker : workers) {
        worker.join();
    }
    for (const auto& list : found) {
        for (const Mismatch& m : list) {
            ADD_FAILURE() << "bits 0x" << std::hex << m.bits << ": written " << m.written
                          << ", general " << m.general;
        }
    }
}
