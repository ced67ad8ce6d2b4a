#pragma once
#include <memory>
#include <string>

#include "engine/core/Task.h"
#include "engine/media/IMediaRecorder.h"

namespace video {

// Finishing a recording under a fixed name in the folder the recorder wrote it to.
class RecorderExtensions {
public:
    // Finishes the recorder, then renames the written file to `name` (a bare file name) in its
    // folder, replacing an older file of that name by renaming over it, so a failure leaves the
    // older file as it was. The task's value is the new full path. It faults when the recorder
    // fails or writes no file, when `name` is not a bare file name, or when the rename fails (the
    // written file then keeps the recorder's name). The recorder is kept alive until it is done.
    static engine::Task<std::string> FinishWriting(std::shared_ptr<engine::IMediaRecorder> recorder,
                                                   const std::string& name);
};

}  // namespace video
