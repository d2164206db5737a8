#pragma once
// SHA-256 from the platform's own implementation (OpenSSL's libcrypto, loaded
// on first use, or BCrypt on Windows): the run history records it for every
// file it keeps.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "league/file_io.h"

namespace tarvik {

using Sha256Digest = std::array<std::uint8_t, 32>;

// The digest of `size` bytes at `data`; false only when the platform's
// implementation fails (the digest is then all zeros).
bool sha256(const std::uint8_t* data, std::size_t size, Sha256Digest& digest);

// The digest as 64 lower-case hexadecimal digits ("" when it failed).
std::string sha256Hex(const Bytes& bytes);

// The reason to give for a hash that failed (on Linux, why its library could
// not be loaded when that is the cause).
std::string sha256FailureText();

// The digest of a file's bytes in hexadecimal, or the reason it could not be read.
IoResult fileSha256Hex(const std::string& path, std::string& hex, std::uint64_t& size);

}  // namespace tarvik
