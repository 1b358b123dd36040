#pragma once

#include <string>

// A fresh directory under the system's temporary folder, removed with all it holds at the end.
class TTempDir {
public:
    TTempDir();
    ~TTempDir();
    TTempDir(const TTempDir&) = delete;
    TTempDir& operator=(const TTempDir&) = delete;

    // The directory, without a trailing '/'.
    const std::string& path() const { return path_; }
    // path() + "/" + name.
    std::string file(const std::string& name) const { return path_ + "/" + name; }
    // Writes bytes to a file inside the directory and answers its full name.
    std::string write(const std::string& name, const std::string& bytes) const;
    // The bytes of a file inside the directory ("" when it is missing).
    std::string read(const std::string& name) const;

private:
    std::string path_;
};
