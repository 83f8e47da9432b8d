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

// Writes `pages` to `fullName` with the safe writer (safefile/SafeFile.h): only a regular file is
// replaced, and only when the new one was written whole. After a fault the old file is unchanged.
// A name the file system's encoding cannot hold exactly is refused.
std::optional<TFileFault> SaveReportFile(const QString& fullName, const std::vector<TPage>& pages);

// Reads and checks the whole file; `pages` is filled only when it is an intact saved report and
// is left untouched otherwise.
std::optional<TFileFault> LoadReportFile(const QString& fullName, std::vector<TPage>& pages);

}  // namespace engine
