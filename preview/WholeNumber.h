#pragma once
// Reading the number in one of the preview window's boxes: the whole text as a whole number
// (leading blanks and a sign allowed, then decimal digits and nothing else), and the message
// given when the text is not one.

#include <QString>

#include <optional>

namespace preview {

std::optional<int> ReadWholeNumber(const QString& text);

// "'%s' is not a valid integer value" with `text` in place of %s.
QString NotAnIntegerMessage(const QString& text);

}  // namespace preview
