// The platform's SHA-256 gives the standard's published digests.
#include "league/sha256.h"

#include <gtest/gtest.h>

#include <string>

namespace tarvik {
namespace {

// The message is a std::string so that it can hold the million-byte message, which is built at run
// time.
struct Vector {
    std::string message;
    const char* digest;
};

// The four vectors include the empty message and one of a million bytes, which cover the padding
// of an empty input and of many blocks.
TEST(Sha256, GivesTheDigestsOfTheStandardsTestVectors) {
    const Vector vectors[] = {
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    for (const Vector& v : vectors) {
        // The trace names a message by its size because the million-byte message cannot be printed
        // usefully.
        SCOPED_TRACE("message of " + std::to_string(v.message.size()) + " bytes");
        EXPECT_EQ(sha256Hex(Bytes(v.message.begin(), v.message.end())), v.digest);
    }
}

}  // namespace
}  // namespace tarvik
