#pragma once

#include <windows.h>

namespace velmobtn {

// The caption's access key and the accelerator table that GetControlInfo hands out for it. The
// table stays the control's: the container reads it and never frees it.
class AccessKeyTable {
  public:
    AccessKeyTable() = default;
    ~AccessKeyTable();
    AccessKeyTable(const AccessKeyTable&) = delete;
    AccessKeyTable& operator=(const AccessKeyTable&) = delete;

    char16_t key() const { return key_; }
    HACCEL table() const { return table_; }

    // Takes a new access key and builds its table.
    void update(char16_t key);

  private:
    void rebuild();

    char16_t key_ = 0;
    HACCEL table_ = nullptr;
    char16_t tableKey_ = 0;
};

} // namespace velmobtn
