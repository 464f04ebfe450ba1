#pragma once

#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string_view>

namespace Format {

// A result file being written, binary or text, with a large buffer of its own. Every write is
// checked: Good() is false from the first write that did not reach the file (a full disk, a
// file-size limit), and Close() reports whether the whole file, buffer included, reached the
// disk. Printers that take a std::FILE* write into Handle(); their failures show in Good() and
// Close() the same way. The owner decides what a failure means; nothing here ends the process.
class OutputFile {
public:
    static constexpr std::size_t kBufferBytes = 1 << 18;

    OutputFile() = default;
    // Closes without reporting; an owner that must know calls Close() first.
    ~OutputFile();
    OutputFile(OutputFile&& other) noexcept;
    OutputFile& operator=(OutputFile&& other) noexcept;
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Opens (closing any file held before, unchecked) with a std::fopen mode. False when the file
    // cannot be opened; the object is then closed.
    bool Open(const std::filesystem::path& path, const char* mode, std::size_t bufferBytes = kBufferBytes);
    bool IsOpen() const { return file != nullptr; }
    std::FILE* Handle() const { return file; }
    const std::filesystem::path& Path() const { return path; }

    bool Write(const void* data, std::size_t bytes);
    bool WriteDoubles(const double* values, std::size_t count);
    bool Write(std::string_view text) { return Write(text.data(), text.size()); }
    bool Print(const char* format, ...) __attribute__((format(printf, 2, 3)));
    bool Put(const char* text);

    // No write has failed so far (a closed file is good).
    bool Good() const;
    // Hands the buffer to the system; false when that or an earlier write failed.
    bool Flush();
    // Flushes and closes; false when anything written since Open did not reach the file. A
    // closed object closes again as true.
    bool Close();

private:
    std::FILE* file = nullptr;
    std::filesystem::path path;
    std::unique_ptr<char[]> buffer;
    bool failed = false;
};

}  // namespace Format
