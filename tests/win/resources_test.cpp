// Win32 only: the resources built into kelmo-setup.exe, read the way Windows
// reads them: the version block, the manifest and the main icon group.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/win32/owners.h"

namespace {

// Given on the command line; set by main().
std::wstring setup_path;

// Owner traits for a module handle: null is the empty state and FreeLibrary releases it when the
// owner goes out of scope.
struct ModuleTraits {
  using Value = HMODULE;
  static Value invalid() { return nullptr; }
  static void release(Value v) { FreeLibrary(v); }
};
using UniqueModule = kelmo::win32::Owner<ModuleTraits>;

// Maps the setup file only for reading resources, so none of its code runs; a failed load yields
// an empty owner.
UniqueModule load_as_data() {
  return UniqueModule(LoadLibraryExW(setup_path.c_str(), nullptr,
                                     LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE));
}

// Returns an empty string when the resource is absent; otherwise it copies SizeofResource bytes
// from the locked data.
std::string resource_bytes(HMODULE module, LPCWSTR name, LPCWSTR type) {
  HRSRC found = FindResourceW(module, name, type);
  if (!found) return {};
  HGLOBAL loaded = LoadResource(module, found);
  auto data = static_cast<const char*>(LockResource(loaded));
  return std::string(data, SizeofResource(module, found));
}

TEST(SetupResources, VersionBlockNamesTheProduct) {
  DWORD ignored = 0;
  DWORD size = GetFileVersionInfoSizeW(setup_path.c_str(), &ignored);
  ASSERT_GT(size, 0u);
  std::vector<char> block(size);
  ASSERT_TRUE(GetFileVersionInfoW(setup_path.c_str(), 0, size, block.data()));

  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  // The root query "\\" returns the fixed version block; each MS word holds major in its high half
  // and minor in its low half, so 0x00010000 is 1.0.
  ASSERT_TRUE(VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
  EXPECT_EQ(fixed->dwFileVersionMS, 0x00010000u);
  EXPECT_EQ(fixed->dwFileVersionLS, 0u);
  EXPECT_EQ(fixed->dwProductVersionMS, 0x00010000u);
  EXPECT_EQ(fixed->dwProductVersionLS, 0u);
  EXPECT_EQ(fixed->dwFileOS, static_cast<DWORD>(VOS_NT_WINDOWS32));
  EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));

  const std::pair<const wchar_t*, const wchar_t*> strings[] = {
      {L"CompanyName", L"kelmo"},     {L"FileDescription", L"KELMO Setup"},
      {L"FileVersion", L"1.0.0"},     {L"ProductName", L"KELMO Setup"},
      {L"ProductVersion", L"1.0.0"},
  };
  for (auto [name, expected] : strings) {
    // Each string is read from the 000004B0 string table.
    std::wstring query = std::wstring(L"\\StringFileInfo\\000004B0\\") + name;
    wchar_t* value = nullptr;
    ASSERT_TRUE(VerQueryValueW(block.data(), query.c_str(), reinterpret_cast<void**>(&value), &length))
        << "no " << std::string(query.begin(), query.end());
    EXPECT_EQ(std::wstring(value), expected);
  }
}

TEST(SetupResources, ManifestAsksForCommonControlsAndNoElevation) {
  UniqueModule module = load_as_data();
  ASSERT_TRUE(module);
  // The application manifest is resource 1; the checks are plain substring searches in its text.
  const std::string manifest = resource_bytes(module.get(), MAKEINTRESOURCEW(1), RT_MANIFEST);
  EXPECT_NE(manifest.find("Microsoft.Windows.Common-Controls"), std::string::npos);
  EXPECT_NE(manifest.find("version=\"6.0.0.0\""), std::string::npos);
  // No requested execution level or trust information may appear at all.
  EXPECT_EQ(manifest.find("requestedExecutionLevel"), std::string::npos);
  EXPECT_EQ(manifest.find("trustInfo"), std::string::npos);
}

#pragma pack(push, 2)
// Two-byte packing makes the header 6 bytes and each entry 14, as they lie in the resource;
// natural alignment would pad the entry to 16.
struct IconGroupHeader {
  WORD reserved, type, count;
};
struct IconGroupEntry {
  BYTE width, height, colours, reserved;
  WORD planes, bit_count;
  DWORD bytes;
  WORD id;
};
#pragma pack(pop)

TEST(SetupResources, MainIconGroupHoldsSixPngImages) {
  UniqueModule module = load_as_data();
  ASSERT_TRUE(module);
  const std::string group = resource_bytes(module.get(), MAKEINTRESOURCEW(32512), RT_GROUP_ICON);
  ASSERT_GE(group.size(), sizeof(IconGroupHeader));
  auto header = reinterpret_cast<const IconGroupHeader*>(group.data());
  ASSERT_EQ(header->count, 6);
  // Six entries mean exactly 6 + 6 * 14 = 90 bytes.
  ASSERT_EQ(group.size(), sizeof(IconGroupHeader) + 6 * sizeof(IconGroupEntry));
  auto entries = reinterpret_cast<const IconGroupEntry*>(group.data() + sizeof(IconGroupHeader));
  const int sizes[] = {16, 24, 32, 48, 64, 256};
  for (int i = 0; i < 6; ++i) {
    // A width byte cannot hold 256, so 0 stands for it.
    EXPECT_EQ(entries[i].width == 0 ? 256 : entries[i].width, sizes[i]);
    EXPECT_EQ(entries[i].bit_count, 32);
    // Each entry's id names an RT_ICON resource whose first eight bytes must be the PNG signature.
    const std::string image = resource_bytes(module.get(), MAKEINTRESOURCEW(entries[i].id), RT_ICON);
    EXPECT_EQ(image.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8)) << sizes[i];
  }
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // InitGoogleTest removes its own flags from argv first, so exactly the setup path must remain.
  if (argc != 2) {
    std::fputs("usage: kelmo_resource_tests KELMO-SETUP.EXE\n", stderr);
    return 2;
  }
  setup_path = argv[1];
  return RUN_ALL_TESTS();
}
