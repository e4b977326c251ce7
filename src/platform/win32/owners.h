#pragma once
// Win32 only. Owners for every handle, key, COM string and interface the setup
// obtains, so each is released on every path out of the code that took it.

#include <windows.h>
#include <objbase.h>

#include <utility>

namespace kelmo::win32 {

// A move-only owner; Traits names the invalid value and how to release.
template <class Traits>
class Owner {
 public:
  using Value = typename Traits::Value;

  Owner() = default;
  explicit Owner(Value value) : value_(value) {}
  Owner(Owner&& other) noexcept : value_(std::exchange(other.value_, Traits::invalid())) {}
  Owner& operator=(Owner&& other) noexcept {
    if (this != &other) reset(std::exchange(other.value_, Traits::invalid()));
    return *this;
  }
  Owner(const Owner&) = delete;
  Owner& operator=(const Owner&) = delete;
  ~Owner() { reset(); }

  Value get() const { return value_; }
  explicit operator bool() const { return value_ != Traits::invalid(); }
  // For out-parameters: releases what is held and hands out the slot.
  Value* put() {
    reset();
    return &value_;
  }
  void reset(Value value = Traits::invalid()) {
    if (value_ != Traits::invalid()) Traits::release(value_);
    value_ = value;
  }

 private:
  Value value_ = Traits::invalid();
};

struct HandleTraits {  // process, thread and other kernel handles
  using Value = HANDLE;
  static Value invalid() { return nullptr; }
  static void release(Value v) { CloseHandle(v); }
};
struct FileHandleTraits {  // CreateFileW reports failure as INVALID_HANDLE_VALUE
  using Value = HANDLE;
  static Value invalid() { return INVALID_HANDLE_VALUE; }
  static void release(Value v) { CloseHandle(v); }
};
struct FindHandleTraits {
  using Value = HANDLE;
  static Value invalid() { return INVALID_HANDLE_VALUE; }
  static void release(Value v) { FindClose(v); }
};
struct RegistryKeyTraits {
  using Value = HKEY;
  static Value invalid() { return nullptr; }
  static void release(Value v) { RegCloseKey(v); }
};
struct CoTaskMemTraits {
  using Value = PWSTR;
  static Value invalid() { return nullptr; }
  static void release(Value v) { CoTaskMemFree(v); }
};
struct LocalMemTraits {
  using Value = PWSTR;
  static Value invalid() { return nullptr; }
  static void release(Value v) { LocalFree(v); }
};

using UniqueHandle = Owner<HandleTraits>;
using UniqueFile = Owner<FileHandleTraits>;
using UniqueFind = Owner<FindHandleTraits>;
using UniqueKey = Owner<RegistryKeyTraits>;
using CoTaskMemString = Owner<CoTaskMemTraits>;
using LocalString = Owner<LocalMemTraits>;

template <class T>
class com_ptr {
 public:
  com_ptr() = default;
  com_ptr(com_ptr&& other) noexcept : p_(std::exchange(other.p_, nullptr)) {}
  com_ptr& operator=(com_ptr&& other) noexcept {
    if (this != &other) {
      reset();
      p_ = std::exchange(other.p_, nullptr);
    }
    return *this;
  }
  com_ptr(const com_ptr&) = delete;
  com_ptr& operator=(const com_ptr&) = delete;
  ~com_ptr() { reset(); }

  T* get() const { return p_; }
  T* operator->() const { return p_; }
  explicit operator bool() const { return p_ != nullptr; }
  T** put() {
    reset();
    return &p_;
  }
  void** put_void() { return reinterpret_cast<void**>(put()); }
  void reset() {
    if (p_) std::exchange(p_, nullptr)->Release();
  }

 private:
  T* p_ = nullptr;
};

}  // namespace kelmo::win32
