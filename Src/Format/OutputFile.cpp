/*
 * Owns one stdio stream together with the buffer it writes through, and remembers whether a write
 * has failed. Open starts with a clear failure flag, the write methods set it, and Close gives the
 * final verdict before clearing it. The stream uses the buffer until fclose, so the stream is
 * closed before its buffer is replaced or released.
 */
#include "Format/OutputFile.h"

#include <cstdarg>
#include <utility>

namespace Format {

OutputFile::~OutputFile()
{
    if (file != nullptr) std::fclose(file);
}

OutputFile::OutputFile(OutputFile&& other) noexcept { *this = std::move(other); }

OutputFile& OutputFile::operator=(OutputFile&& other) noexcept
{
    if (this != &other) {
        if (file != nullptr) std::fclose(file);
        file = std::exchange(other.file, nullptr);
        path = std::move(other.path);
        // Moving the pointer leaves the array at its address, so the stream taken over still
        // writes through valid memory.
        buffer = std::move(other.buffer);
        failed = std::exchange(other.failed, false);
    }
    return *this;
}

bool OutputFile::Open(const std::filesystem::path& name, const char* mode, std::size_t bufferBytes)
{
    if (file != nullptr) std::fclose(file);
    file = nullptr;
    failed = false;
    path = name;
    file = std::fopen(name.c_str(), mode);
    if (file == nullptr) {
        buffer.reset();
        return false;
    }
    if (bufferBytes > 0) {
        buffer = std::make_unique_for_overwrite<char[]>(bufferBytes);
        // setvbuf has to come before any other operation on the newly opened stream.
        std::setvbuf(file, buffer.get(), _IOFBF, bufferBytes);
    }
    return true;
}

bool OutputFile::Write(const void* data, std::size_t bytes)
{
    if (file == nullptr) return false;
    // The flag is only ever set here, so a later write that succeeds still returns false.
    if (bytes > 0 && std::fwrite(data, 1, bytes, file) != bytes) failed = true;
    return !failed;
}

bool OutputFile::WriteDoubles(const double* values, std::size_t count) { return Write(values, count * sizeof(double)); }

bool OutputFile::Print(const char* format, ...)
{
    if (file == nullptr) return false;
    va_list args;
    va_start(args, format);
    if (std::vfprintf(file, format, args) < 0) failed = true;
    va_end(args);
    return !failed;
}

bool OutputFile::Put(const char* text)
{
    if (file == nullptr) return false;
    if (std::fputs(text, file) == EOF) failed = true;
    return !failed;
}

// ferror covers printers that wrote through Handle() and so never touched the flag.
bool OutputFile::Good() const { return file == nullptr || (!failed && std::ferror(file) == 0); }

bool OutputFile::Flush()
{
    if (file == nullptr) return true;
    if (std::fflush(file) != 0) failed = true;
    return Good();
}

bool OutputFile::Close()
{
    if (file == nullptr) return true;
    // The stream's error state is read while the stream still exists; fclose can then only turn
    // the result to false.
    bool ok = Flush();
    if (std::fclose(file) != 0) ok = false;
    file = nullptr;
    buffer.reset();
    failed = false;
    return ok;
}

}  // namespace Format
