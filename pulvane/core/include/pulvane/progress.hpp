#pragma once

#include <exception>
#include <functional>
#include <string_view>

namespace pulvane {

// The window shows the line in its status label and lets pending events run; a closed dialog
// answers Stop.
enum class Progress { Continue, Stop };
using ProgressCallback = std::function<Progress(std::string_view line)>;

// Thrown out of the emitters when the progress callback asked to stop.
class WritingStopped : public std::exception {
  public:
    const char* what() const noexcept override { return "writing stopped"; }
};

} // namespace pulvane
