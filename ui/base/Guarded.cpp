#include "ui/base/Guarded.h"

#include "model/UiServices.h"

void ReportException(QWidget*, const std::exception& E) {
    // The installed services own the message box, so tests see the report in their fake.
    UiServices().ShowError(E.what());
}
