// Kept apart from the grid headers, which name the editing directions themselves.
#include "FramesTestSupport.h"
#include "model/Settings.h"

std::shared_ptr<void> LoadSettings(const std::string& Folder) {
    return std::make_shared<TSettings>(Folder);
}
