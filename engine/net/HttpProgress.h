#pragma once

namespace engine::net {

// How far a download got; reported only when the answer declared its length.
struct HttpProgress {
    long long bytesReceived = 0;
    long long totalBytes = -1;
    // 0 to 100, as the download reports it.
    double Percent() const {
        return totalBytes > 0 ? static_cast<double>(bytesReceived) / static_cast<double>(totalBytes) * 100.0
                              : 0.0;
    }
};

}  // namespace engine::net
