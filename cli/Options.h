#pragma once
// The command line of trafo-calc: [--json] [--pdf FILE] [--qrp FILE] [--check-pdf FILE]
// [--spice FILE] [--spice-deck FILE]
// [--check [ASSUMPTION ...]] [--rate] [--curves] [--curves-csv FILE] [--load S<k>=LOAD ...]
// [--mains-tolerance PCT] [NAME=TEXT ...], or --open FILE --pdf OUT, or --help, or --version.

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "design/Quantity.h"

namespace cli {

struct TAssignment {
    design::Quantity input;
    std::string text;
};

// An assumption of the design check as given: the option ("--steel") and its text.
struct TAssumptionSetting {
    std::string option;
    std::string text;
};

struct TOptions {
    bool help = false;
    bool version = false;
    bool json = false;
    std::optional<std::string> pdf;
    std::optional<std::string> qrp;
    std::optional<std::string> checkPdf;          // the winding sheet
    std::optional<std::string> spice;             // the SPICE model
    std::optional<std::string> spiceDeck;         // the model on its loads, for ngspice -b
    std::optional<std::string> open;              // a saved-report file to print to --pdf
    std::vector<TAssignment> assignments;         // in the order given
    bool check = false;                           // --check, or any assumption option
    bool rate = false;                            // --rate: what the core can deliver
    bool curves = false;                          // --curves: the load and derating curves
    std::optional<std::string> curvesCsv;         // both curves' points
    std::vector<TAssumptionSetting> assumptions;  // in the order given
    std::vector<std::string> loads;               // each --load's text, in the order given
    std::optional<std::string> mainsTolerance;    // --mains-tolerance PCT
};

// A bad command line; its message is the one line for standard error.
class TUsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Throws TUsageError.
TOptions ParseOptions(const std::vector<std::string>& args);

// An argument as a usage error quotes it: at most kShownCharacters characters (then "..."), with
// control bytes and bytes that are not UTF-8 written as \xNN, so that one line of standard error
// stays one readable line.
constexpr std::size_t kShownCharacters = 200;
std::string ShownArgument(std::string_view arg);

// The text of --help.
const std::string& Usage();

}  // namespace cli
