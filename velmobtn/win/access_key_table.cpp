#include "access_key_table.hpp"

namespace velmobtn {

AccessKeyTable::~AccessKeyTable() {
    if (table_ != nullptr) {
        DestroyAcceleratorTable(table_);
    }
}

void AccessKeyTable::update(char16_t key) {
    key_ = key;
    rebuild();
}

// Alt with the key, and with Shift or Ctrl where the keyboard needs them for the character (the
// access key is upper case, so a letter is looked up in lower case). A plain key stays with
// whatever control has the focus. A character the keyboard cannot type gives no table.
void AccessKeyTable::rebuild() {
    if (table_ != nullptr && tableKey_ == key_) {
        return;
    }
    if (table_ != nullptr) {
        DestroyAcceleratorTable(table_);
        table_ = nullptr;
    }
    tableKey_ = key_;
    const auto lower = static_cast<WCHAR>(reinterpret_cast<UINT_PTR>(
        CharLowerW(reinterpret_cast<LPWSTR>(static_cast<UINT_PTR>(key_)))));
    const SHORT scan = VkKeyScanW(lower);
    if (scan == -1) {
        return;
    }
    BYTE flags = FVIRTKEY | FALT;
    if ((HIBYTE(scan) & 1) != 0) {
        flags |= FSHIFT;
    }
    if ((HIBYTE(scan) & 2) != 0) {
        flags |= FCONTROL;
    }
    ACCEL accelerator{flags, static_cast<WORD>(LOBYTE(scan)), 1};
    table_ = CreateAcceleratorTableW(&accelerator, 1);
}

} // namespace velmobtn
