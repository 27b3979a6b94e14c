#pragma once
// A file mapped read-only into memory. Its pages come from the page cache as they are
// read, so the 20 MB CJK font, of which the GUI reads the tables of a few hundred glyphs,
// costs little resident memory and no copy on the heap.

#include <cstddef>
#include <filesystem>

namespace sw::app {

class MappedFile {
  public:
    // Empty (size 0) when the file cannot be opened, is empty or cannot be mapped.
    explicit MappedFile(const std::filesystem::path& file);
    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    // Lets the pages go until they are read again (the font's, between two atlas builds).
    void release() const;
    const std::byte* data() const { return data_; }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }

  private:
    const std::byte* data_ = nullptr;
    std::size_t size_ = 0;
};

}  // namespace sw::app
