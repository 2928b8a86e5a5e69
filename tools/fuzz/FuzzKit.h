#pragma once
// What the fuzz targets share. Each target is a libFuzzer program that hands one input
// to one of the game's readers the way the game does, and checks what must hold for
// any input: no crash, no hang, no undefined behaviour, and where a reader writes what
// it read, that the written form reads back the same.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace fuzzkit {

// Once per process: no display or sound card, quiet logs, the shipped content and its
// layer settings, and the data and configuration directories in Scratch().
void Setup();

// A directory of this process's own, on a memory file system where there is one;
// removed at exit.
const std::filesystem::path& Scratch();

// Writes `bytes` to `path` (replacing it).
void WriteBytes(const std::filesystem::path& path, std::string_view bytes);

// The fuzz input as text.
inline std::string_view Text(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// Aborts with a message when `holds` is false, so that libFuzzer keeps the input.
void Check(bool holds, const char* what);

}  // namespace fuzzkit
