#pragma once
// One contract for every implementation of the OS interface: the same tests run
// against the in-memory fake natively and against the Win32 layer under Wine,
// so the fake cannot drift from Windows. Each implementation supplies a world
// that can seed and inspect what the interface itself only writes.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/os.h"

namespace kelmo::testing {

inline constexpr std::uint32_t kErrorInvalidParameter = 87;

class OsContractWorld {
 public:
  virtual ~OsContractWorld() = default;
  virtual Os& os() = 0;
  // An empty folder of this test's own, without a trailing separator.
  virtual std::u16string scratch_folder() = 0;
  // A registry key under HKEY_CURRENT_USER of this test's own.
  virtual std::u16string scratch_key() = 0;
  virtual void put_file(const std::u16string& path, const std::vector<std::byte>& bytes,
                        bool read_only) = 0;
  // Whether the system refuses to open this read-only file for writing.
  virtual bool enforces_read_only(const std::u16string& path) = 0;
  virtual std::optional<std::vector<std::byte>> read_file(const std::u16string& path) = 0;
  virtual std::optional<std::u16string> read_user_value(const std::u16string& key,
                                                        const std::u16string& name) = 0;
  // A program that, run by run_and_wait, exits with the given code.
  virtual ChildProcess child_exiting_with(std::uint32_t code) = 0;
};

// Defined once per implementation under test.
std::unique_ptr<OsContractWorld> make_contract_world();

}  // namespace kelmo::testing
