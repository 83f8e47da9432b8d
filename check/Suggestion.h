#pragma once
// The suggestion: a standard core on which the design passes, for a design that does not.

#include <optional>

#include "check/DesignCheck.h"

namespace check {

// Whether an evaluated design counts as sound.
bool Passes(const TCheck& check);

// Whether the design, so evaluated, needs a suggestion and has a load to size one for.
bool WantsSuggestion(const TDesignTexts& design, const TCheck& check);

// The first standard core, smallest lamination first and then the thinnest stack, on which the
// calculation run afresh gives a design that passes.
std::optional<TSuggestion> FindSuggestion(const TDesignTexts& design,
                                          const TAssumptions& assumptions);

}  // namespace check
