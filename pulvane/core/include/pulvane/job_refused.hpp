#pragma once

#include "support/error.hpp"

#include <string>
#include <string_view>

namespace pulvane {

// A job that is refused before anything is written; what() is the message for the user.
class JobRefused : public support::Error {
  public:
    explicit JobRefused(std::string_view message)
        : support::Error(support::ErrorKind::InvalidArgument, std::string(message)) {}
};

} // namespace pulvane
