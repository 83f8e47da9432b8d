#pragma once
// Saved-report files on disk: the writer and reader of SavedReport.h with the file handling around
// them. Called by the preview window's Save and Restore and by the companion's --qrp and --open.

#include <QString>

#include <optional>
#include <vector>

#include "engine/DisplayList.h"

namespace engine {

// The message for the user (standard error box) when a file operation did not work.
struct TFileFault {
    QString message;
};

// Writes `pages` to `fullName` atomically: the report goes to a temporary file beside it, which
// replaces the old file only when it was written whole. After a fault the old file is unchanged.
std::optional<TFileFault> SaveReportFile(const QString& fullName, const std::vector<TPage>& pages);

// Reads and checks the whole file; `pages` is filled only when it is an intact saved report and
// is left untouched otherwise.
std::optional<TFileFault> LoadReportFile(const QString& fullName, std::vector<TPage>& pages);

}  // namespace engine
