#pragma once

#include <span>
#include <string>

// The install folder as the setup computes it: LOCALAPPDATA joined with "KELMO"
// (no separator added after "\", "/" or a bare drive), or the relative "KELMO"
// when LOCALAPPDATA is missing or empty.
std::wstring install_folder();

// Creates `folder` and any missing parents.
bool create_folder_tree(const std::wstring& folder);

// Writes `bytes` to `path`, replacing an earlier file.
bool write_whole_file(const std::wstring& path, std::span<const unsigned char> bytes);
