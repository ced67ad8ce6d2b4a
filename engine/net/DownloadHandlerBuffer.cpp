#include "engine/net/DownloadHandlerBuffer.h"

namespace engine::net {

bool DownloadHandlerBuffer::ReceiveData(const uint8_t* data, size_t length) {
    _data.insert(_data.end(), data, data + length);
    return true;
}

}  // namespace engine::net
