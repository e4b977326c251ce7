#pragma once

#include <windows.h>

#include <utility>

// Owns one Windows resource; Traits names its type, its "none" value and how it is
// released. Several kinds of handle use different "none" values (NULL for keys,
// INVALID_HANDLE_VALUE for files and snapshots), hence the traits.
template <typename Traits>
class UniqueHandle {
 public:
  using value_type = typename Traits::value_type;

  UniqueHandle() noexcept = default;
  explicit UniqueHandle(value_type value) noexcept : value_(value) {}
  ~UniqueHandle() { reset(); }

  UniqueHandle(UniqueHandle&& other) noexcept : value_(other.release()) {}
  UniqueHandle& operator=(UniqueHandle&& other) noexcept {
    if (this != &other) reset(other.release());
    return *this;
  }
  UniqueHandle(const UniqueHandle&) = delete;
  UniqueHandle& operator=(const UniqueHandle&) = delete;

  value_type get() const noexcept { return value_; }
  explicit operator bool() const noexcept { return value_ != Traits::none(); }

  // For APIs that return the resource through an out-parameter.
  value_type* receive() noexcept {
    reset();
    return &value_;
  }

  value_type release() noexcept { return std::exchange(value_, Traits::none()); }

  void reset(value_type value = Traits::none()) noexcept {
    if (value_ != Traits::none()) Traits::close(value_);
    value_ = value;
  }

 private:
  value_type value_ = Traits::none();
};

struct FileHandleTraits {
  using value_type = HANDLE;
  static value_type none() noexcept { return INVALID_HANDLE_VALUE; }
  static void close(value_type h) noexcept { CloseHandle(h); }
};
using UniqueFile = UniqueHandle<FileHandleTraits>;

struct RegistryKeyTraits {
  using value_type = HKEY;
  static value_type none() noexcept { return nullptr; }
  static void close(value_type k) noexcept { RegCloseKey(k); }
};
using UniqueKey = UniqueHandle<RegistryKeyTraits>;

struct LocalMemoryTraits {
  using value_type = wchar_t**;
  static value_type none() noexcept { return nullptr; }
  static void close(value_type p) noexcept { LocalFree(p); }
};
using UniqueArgv = UniqueHandle<LocalMemoryTraits>;
