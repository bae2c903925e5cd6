#include "pulvane/output_failure.hpp"

#include "pulvane/messages.hpp"
#include "support/out_of_memory.hpp"

#include <new>

namespace pulvane {

std::string describeFailure(const std::exception& failure) {
    return dynamic_cast<const std::bad_alloc*>(&failure) != nullptr ? support::describeOutOfMemory()
                                                                    : std::string(failure.what());
}

std::string describeOutputFailure(const std::exception& failure) {
    return describeFailure(failure).append(messages::pathErrorSuffix);
}

} // namespace pulvane
