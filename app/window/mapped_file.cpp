/*
 * Maps a regular file read-only and keeps only the pointer and length, which the destructor needs
 * to unmap it.
 */
#include "app/window/mapped_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sw::app {

MappedFile::MappedFile(const std::filesystem::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    struct stat st {};
    // mmap refuses a length of zero, so an empty file leaves the object empty.
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
        void* p =
            ::mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
        if (p != MAP_FAILED) {
            data_ = static_cast<const std::byte*>(p);
            size_ = static_cast<std::size_t>(st.st_size);
        }
    }
    ::close(fd);  // the mapping holds the file
}

void MappedFile::release() const {
    // The mapping stays valid: the next read of a dropped page faults it in from the file.
    if (data_) ::madvise(const_cast<std::byte*>(data_), size_, MADV_DONTNEED);
}

MappedFile::~MappedFile() {
    if (data_) ::munmap(const_cast<std::byte*>(data_), size_);
}

}  // namespace sw::app
