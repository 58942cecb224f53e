/*
 * Gives a test its own directory, with reading and writing by relative path, and removes it on
 * destruction.
 */
#include "support/temp_dir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "vnplayer-XXXXXX").string();
  // mkdtemp creates the directory and replaces the X's in `pattern` itself, so the real name is
  // read from there afterwards.
  if (!mkdtemp(pattern.data()))
    throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempDir::~TempDir() {
  // With an error code, remove_all reports failure without throwing from the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

void TempDir::Write(const std::string &relative, const std::string &bytes) const {
  auto full = std::filesystem::path(path_) / relative;
  std::filesystem::create_directories(full.parent_path());
  std::ofstream(full, std::ios::binary) << bytes;
}

std::string TempDir::Read(const std::string &relative) const {
  // A file that cannot be opened reads as an empty string; Exists tells the two apart.
  std::ifstream in(std::filesystem::path(path_) / relative, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool TempDir::Exists(const std::string &relative) const {
  return std::filesystem::exists(std::filesystem::path(path_) / relative);
}
