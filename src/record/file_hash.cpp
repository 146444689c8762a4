/*
 * Hashes the whole string in one pass with Nettle and spells the digest as 64 lower-case hex
 * digits.
 */
#include "record/file_hash.h"

#include <nettle/sha2.h>

#include <array>

namespace veltro {

std::string sha256Hex(std::string_view bytes) {
    sha256_ctx ctx;
    sha256_init(&ctx);
    sha256_update(&ctx, bytes.size(), reinterpret_cast<const std::uint8_t*>(bytes.data()));
    std::array<std::uint8_t, SHA256_DIGEST_SIZE> digest{};
    sha256_digest(&ctx, digest.size(), digest.data());
    static constexpr char hex[] = "0123456789abcdef";
    std::string out;
    out.reserve(digest.size() * 2);
    for (std::uint8_t b : digest) {
        // The high half goes first, and a byte of 0x0a still gives two digits, "0a".
        out += hex[b >> 4];
        out += hex[b & 15];
    }
    return out;
}

}  // namespace veltro
