#pragma once
// Reading the number in one of the preview window's boxes: the whole text as a whole number
// (leading blanks and a sign allowed, then decimal digits and nothing else).

#include <QString>

#include <optional>

namespace preview {

std::optional<int> ReadWholeNumber(const QString& text);

}  // namespace preview
