// What a file handle does the same way on every system: it is closed with
// its owner and moves to a new one.
#include "platform/os/file.h"

namespace os {

File::~File() { close(); }

File::File(File&& other) noexcept : m_handle(other.m_handle), m_error(other.m_error) { other.m_handle = kNone; }

File& File::operator=(File&& other) noexcept {
  if (this != &other) {
    close();
    m_handle = other.m_handle;
    m_error = other.m_error;
    other.m_handle = kNone;
  }
  return *this;
}

}  // namespace os
