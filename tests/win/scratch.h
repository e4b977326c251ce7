#pragma once
// Win32 only. A folder and a registry key of a test's own, removed afterwards.

#include <string>

namespace kelmo::testing {

class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::u16string& path() const { return path_; }

 private:
  std::u16string path_;
};

class ScratchKey {
 public:
  ScratchKey();
  ~ScratchKey();
  ScratchKey(const ScratchKey&) = delete;
  ScratchKey& operator=(const ScratchKey&) = delete;
  const std::u16string& path() const { return path_; }

 private:
  std::u16string path_;
};

}  // namespace kelmo::testing
