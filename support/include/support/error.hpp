#pragma once

#include <stdexcept>
#include <string>

namespace support {

// The kinds of failure the tools tell apart; windows and CLIs report them by message.
enum class ErrorKind {
    Overflow,
    SubscriptOutOfRange,
    DivisionByZero,
    InvalidArgument,
    TypeMismatch,
    FileError,
};

class Error : public std::runtime_error {
  public:
    Error(ErrorKind kind, const std::string& message) : std::runtime_error(message), kind_(kind) {}
    ErrorKind kind() const noexcept { return kind_; }

  private:
    ErrorKind kind_;
};

} // namespace support
