#pragma once
// A drive C: rooted in a fresh temporary folder, with the process's working directory moved into
// it (C:\WORK) for the test's lifetime, so that relative names expand predictably.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/drive.h"

namespace korvanti::test {

class TempDrive {
 public:
  TempDrive() {
    std::string pattern = (std::filesystem::temp_directory_path() / "korvanti-drive-XXXXXX").string();
    root_ = ::mkdtemp(pattern.data());
    std::filesystem::create_directory(root_ / "work");
    previous_cwd_ = std::filesystem::current_path();
    std::filesystem::current_path(root_ / "work");
  }
  ~TempDrive() {
    std::filesystem::current_path(previous_cwd_);
    std::filesystem::remove_all(root_);
  }
  TempDrive(const TempDrive&) = delete;
  TempDrive& operator=(const TempDrive&) = delete;

  const std::filesystem::path& Root() const { return root_; }
  Drive MakeDrive() const { return Drive(root_.string()); }

  // Writes a host file below the root (relative path with "/"), creating its folders.
  void WriteFile(const std::string& relative, const std::string& content = "x") const {
    const auto path = root_ / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << content;
  }
  void MakeDirectory(const std::string& relative) const {
    std::filesystem::create_directories(root_ / relative);
  }

 private:
  std::filesystem::path root_;
  std::filesystem::path previous_cwd_;
};

}  // namespace korvanti::test
