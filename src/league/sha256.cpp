#include "league/sha256.h"

#include <algorithm>

// Before bcrypt.h, which needs windows.h's types.
#include "league/windows_api.h"

#ifdef _WIN32
#include <bcrypt.h>
#else
#include <openssl/evp.h>
#endif

namespace tarvik {

#ifdef _WIN32

bool sha256(const std::uint8_t* data, std::size_t size, Sha256Digest& digest) {
    digest.fill(0);
    BCRYPT_ALG_HANDLE algorithm = nullptr;
    if (!BCRYPT_SUCCESS(BCryptOpenAlgorithmProvider(&algorithm, BCRYPT_SHA256_ALGORITHM, nullptr, 0)))
        return false;
    BCRYPT_HASH_HANDLE hash = nullptr;
    bool ok = BCRYPT_SUCCESS(BCryptCreateHash(algorithm, &hash, nullptr, 0, nullptr, 0, 0));
    // BCryptHashData takes a 32-bit length: feed larger inputs in pieces.
    std::size_t done = 0;
    while (ok && done < size) {
        const ULONG piece = static_cast<ULONG>(std::min<std::size_t>(size - done, 1u << 30));
        ok = BCRYPT_SUCCESS(BCryptHashData(hash, const_cast<PUCHAR>(data + done), piece, 0));
        done += piece;
    }
    if (ok) ok = BCRYPT_SUCCESS(BCryptFinishHash(hash, digest.data(), static_cast<ULONG>(digest.size()), 0));
    if (hash) BCryptDestroyHash(hash);
    BCryptCloseAlgorithmProvider(algorithm, 0);
    if (!ok) digest.fill(0);
    return ok;
}

#else

bool sha256(const std::uint8_t* data, std::size_t size, Sha256Digest& digest) {
    digest.fill(0);
    unsigned int length = 0;
    static const std::uint8_t none = 0;  // EVP_Digest wants a pointer even for no bytes
    if (EVP_Digest(size ? data : &none, size, digest.data(), &length, EVP_sha256(), nullptr) != 1 ||
        length != digest.size()) {
        digest.fill(0);
        return false;
    }
    return true;
}

#endif

std::string sha256Hex(const Bytes& bytes) {
    Sha256Digest digest;
    if (!sha256(bytes.data(), bytes.size(), digest)) return "";
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    for (std::uint8_t b : digest) {
        hex += digits[b >> 4];
        hex += digits[b & 15];
    }
    return hex;
}

IoResult fileSha256Hex(const std::string& path, std::string& hex, std::uint64_t& size) {
    Bytes bytes;
    IoResult read = readFile(path, bytes);
    if (!read) return read;
    hex = sha256Hex(bytes);
    size = bytes.size();
    if (hex.empty()) return IoResult::failure("its SHA-256 could not be computed");
    return IoResult::success();
}

}  // namespace tarvik
