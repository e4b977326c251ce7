#pragma once

#include <windows.h>

#include <utility>

// Owns one COM interface pointer and releases it on every way out of its scope.
template <typename T>
class ComPtr {
 public:
  ComPtr() noexcept = default;
  ~ComPtr() { reset(); }
  ComPtr(ComPtr&& other) noexcept : p_(std::exchange(other.p_, nullptr)) {}
  ComPtr& operator=(ComPtr&& other) noexcept {
    if (this != &other) {
      reset();
      p_ = std::exchange(other.p_, nullptr);
    }
    return *this;
  }
  ComPtr(const ComPtr&) = delete;
  ComPtr& operator=(const ComPtr&) = delete;

  T* operator->() const noexcept { return p_; }
  T* get() const noexcept { return p_; }

  // For CoCreateInstance / QueryInterface, which hand the pointer back as void**.
  void** receive() noexcept {
    reset();
    return reinterpret_cast<void**>(&p_);
  }

  void reset() noexcept {
    if (p_) std::exchange(p_, nullptr)->Release();
  }

 private:
  T* p_ = nullptr;
};
