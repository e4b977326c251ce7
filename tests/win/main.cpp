// The Windows tests' entry. Started as "--exit-with N" the program only exits
// with that code, so the process tests have a child of known behaviour.
#include <gtest/gtest.h>
#include <windows.h>

#include <cwchar>

int wmain(int argc, wchar_t** argv) {
  if (argc == 3 && std::wcscmp(argv[1], L"--exit-with") == 0) {
    ExitProcess(static_cast<UINT>(std::wcstoul(argv[2], nullptr, 10)));
  }
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
