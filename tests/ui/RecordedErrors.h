#pragma once
// The error boxes the code under test opens, recorded while the recorder is installed.

#include <string>
#include <vector>

#include "model/UiServices.h"

class TRecordedErrors : public TSilentUiServices {
public:
    TRecordedErrors() { SetUiServices(this); }
    ~TRecordedErrors() override { SetUiServices(nullptr); }
    TRecordedErrors(const TRecordedErrors&) = delete;
    TRecordedErrors& operator=(const TRecordedErrors&) = delete;
    void ShowError(const std::string& Text) override { Errors.push_back(Text); }
    std::vector<std::string> Errors;
};
