/*
 * Fills a buffer from OpenSSL, or from the system's random device when that fails.
 */
#include "engine/crypto/RandomBytes.h"

#include <openssl/rand.h>

#include <algorithm>
#include <climits>
#include <random>

#include "engine/core/Log.h"

namespace engine::crypto {

std::vector<uint8_t> RandomBytes(size_t n) {
    std::vector<uint8_t> bytes(n);
    bool ok = true;
    for (size_t done = 0; done < n && ok;) {
        // RAND_bytes takes an int count, so larger requests go in pieces.
        int chunk = static_cast<int>(std::min<size_t>(n - done, INT_MAX));
        ok = RAND_bytes(bytes.data() + done, chunk) == 1;
        done += static_cast<size_t>(chunk);
    }
    if (!ok) {
        Debug::LogError("RAND_bytes failed; falling back to std::random_device.");
        std::random_device device;
        // Overwrites the whole buffer, including pieces that had succeeded.
        for (auto& b : bytes) {
            b = static_cast<uint8_t>(device());
        }
    }
    return bytes;
}

}  // namespace engine::crypto
