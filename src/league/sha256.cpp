#include "league/sha256.h"

#include <algorithm>

// Before bcrypt.h, which needs windows.h's types.
#include "league/windows_api.h"

#ifdef _WIN32
#include <bcrypt.h>
#else
#include <dlfcn.h>
#include <openssl/evp.h>
#include <openssl/opensslv.h>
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

namespace {
std::string libraryProblem() { return ""; }  // BCrypt is part of every Windows
}  // namespace

#else

namespace {
// libcrypto is loaded on the first hash, not at start: the commands that
// never hash (loading, verifying, checking, the desktop program's start)
// spare its loading time and its memory.
using DigestFunction = int (*)(const void*, std::size_t, unsigned char*, unsigned int*, const EVP_MD*,
                               ENGINE*);
using Sha256Function = const EVP_MD* (*)();

struct Crypto {
    DigestFunction digest = nullptr;
    Sha256Function sha256 = nullptr;
    std::string problem;  // why it cannot be used; empty when it can
};

const Crypto& crypto() {
    static const Crypto loaded = [] {
        Crypto c;
        const std::string library = "libcrypto.so." + std::to_string(OPENSSL_VERSION_MAJOR);
        void* handle = ::dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            const char* why = ::dlerror();
            c.problem = "the platform's SHA-256 (" + library + ") could not be loaded" +
                        (why ? std::string(": ") + why : std::string());
            return c;
        }
        c.digest = reinterpret_cast<DigestFunction>(::dlsym(handle, "EVP_Digest"));
        c.sha256 = reinterpret_cast<Sha256Function>(::dlsym(handle, "EVP_sha256"));
        if (!c.digest || !c.sha256) {
            c.digest = nullptr;
            c.problem = "the platform's SHA-256 (" + library + ") lacks EVP_Digest or EVP_sha256";
        }
        return c;  // never unloaded: the process uses it to its end
    }();
    return loaded;
}

// Why the platform's SHA-256 cannot be used, or "" when it can.
std::string libraryProblem() { return crypto().problem; }
}  // namespace

bool sha256(const std::uint8_t* data, std::size_t size, Sha256Digest& digest) {
    digest.fill(0);
    const Crypto& c = crypto();
    if (!c.digest) return false;
    unsigned int length = 0;
    static const std::uint8_t none = 0;  // EVP_Digest wants a pointer even for no bytes
    if (c.digest(size ? data : &none, size, digest.data(), &length, c.sha256(), nullptr) != 1 ||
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

std::string sha256FailureText() {
    const std::string problem = libraryProblem();
    return problem.empty() ? "its SHA-256 could not be computed" : problem;
}

IoResult fileSha256Hex(const std::string& path, std::string& hex, std::uint64_t& size) {
    Bytes bytes;
    IoResult read = readFile(path, bytes);
    if (!read) return read;
    hex = sha256Hex(bytes);
    size = bytes.size();
    if (hex.empty()) return IoResult::failure(sha256FailureText());
    return IoResult::success();
}

}  // namespace tarvik
