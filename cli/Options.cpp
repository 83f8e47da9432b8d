#include "cli/Options.h"

#include <algorithm>
#include <functional>
#include <string_view>

#include "cli/CheckOutput.h"

namespace cli {

namespace {

using design::Quantity;

struct TOptionRule {
    std::string_view name;
    bool takesValue;
    std::function<void(TOptions&, const std::string&)> apply;
    std::string_view value = "a FILE";  // what it takes, for the error when that is missing
};

const std::vector<TOptionRule>& OptionTable() {
    static const std::vector<TOptionRule> table = [] {
        std::vector<TOptionRule> rules = {
            {"--help", false, [](TOptions& o, const std::string&) { o.help = true; }},
            {"-h", false, [](TOptions& o, const std::string&) { o.help = true; }},
            {"--version", false, [](TOptions& o, const std::string&) { o.version = true; }},
            {"--json", false, [](TOptions& o, const std::string&) { o.json = true; }},
            {"--pdf", true, [](TOptions& o, const std::string& file) { o.pdf = file; }},
            {"--qrp", true, [](TOptions& o, const std::string& file) { o.qrp = file; }},
            {"--check-pdf", true, [](TOptions& o, const std::string& file) { o.checkPdf = file; }},
            {"--spice", true, [](TOptions& o, const std::string& file) { o.spice = file; }},
            {"--spice-deck", true,
             [](TOptions& o, const std::string& file) { o.spiceDeck = file; }},
            {"--open", true, [](TOptions& o, const std::string& file) { o.open = file; }},
            {"--check", false, [](TOptions& o, const std::string&) { o.check = true; }},
            {"--rate", false,
             [](TOptions& o, const std::string&) {
                 o.check = true;
                 o.rate = true;
             }},
            {"--curves", false,
             [](TOptions& o, const std::string&) {
                 o.check = true;
                 o.curves = true;
             }},
            {"--curves-csv", true,
             [](TOptions& o, const std::string& file) {
                 o.check = true;
                 o.curvesCsv = file;
             }},
            {"--load", true,
             [](TOptions& o, const std::string& load) {
                 o.check = true;
                 o.loads.push_back(load);
             },
             "S<1-4>=KIND:DC_V:DC_A:UF[:DIODE_V]"},
            {"--mains-tolerance", true,
             [](TOptions& o, const std::string& percent) {
                 o.check = true;
                 o.mainsTolerance = percent;
             },
             "a percentage"},
        };
        for (const TAssumptionOption& option : AssumptionOptions())
            rules.push_back(
                {option.name, true,
                 [name = std::string(option.name)](TOptions& o, const std::string& text) {
                     o.check = true;
                     o.assumptions.push_back({name, text});
                 },
                 option.value});
        return rules;
    }();
    return table;
}

std::string InputNames() {
    std::string names;
    for (const design::QuantityInfo& info : design::kQuantities) {
        if (!design::IsInput(info.quantity)) break;
        if (!names.empty()) names += ' ';
        names += info.name;
    }
    return names;
}

std::string Quoted(std::string_view arg) {
    return "'" + ShownArgument(arg) + "'";
}

TAssignment ParseAssignment(const std::string& arg) {
    const std::size_t eq = arg.find('=');
    if (eq == std::string::npos)
        throw TUsageError(Quoted(arg) + " is neither an option nor NAME=TEXT (see --help)");
    const std::string name = arg.substr(0, eq);
    const std::optional<Quantity> q = design::QuantityNamed(name);
    if (!q) throw TUsageError("unknown input " + Quoted(name) + "; the inputs are " + InputNames());
    if (!design::IsInput(*q))
        throw TUsageError(name + " is computed, not entered; the inputs are " + InputNames());
    return {*q, arg.substr(eq + 1)};
}

}  // namespace

const std::string& Usage() {
    static const std::string usage = R"(Usage: trafo-calc [OPTION ...] [NAME=TEXT ...]
  or:  trafo-calc --open FILE --pdf OUT

Runs a transformer design from the shell. It starts from the start texts and,
for each NAME=TEXT in turn, enters TEXT into the input NAME as leaving its field
in the window does: TEXT is read with the system locale's separators (the
thousands separator is dropped, "" and "-" read as 0), written back in the
field's format, and the design calculation runs once, with every nested run.
A fault of that run is reported and the next assignment goes on.

Inputs (NAME): Bmax Gp Gs Koef Freq Up Us1 Us2 Us3 Us4 Is1 Is2 Is3 Is4 A B
  Bmax 0.5 to 2.0, Gp and Gs 2.0 to 3.5, Koef 0 to 1.0; the others any value.

Output: one line NAME<TAB>TEXT for each of the 16 inputs and the 20 results, in
the order of the window's tables, then CoreTooSmall<TAB>true|false; each fault
reported, as the error box shows it, on standard error, one a line.

  --json      print one JSON object instead:
              {"inputs": {...16...}, "results": {...20...}, "CoreTooSmall": false,
              "faults": [...], "report": {"LIp": ..., "LPs1": ..., "LPs2": ...,
              "LPs3": ..., "LPS4": ...}};
              "report" holds the report's primary current and secondary powers,
              or {"fault": "<message>"} when computing them fails.
  --pdf FILE  also write the report of the final design as a one-page A4 PDF;
              its date and time are SOURCE_DATE_EPOCH's when that is set
  --qrp FILE  also write the report as a saved-report file (.qrp), the bytes the
              preview window's "Save file" writes; date and time as for --pdf
  --check-pdf FILE
              also write the winding sheet of the final design (the design check
              with the core window drawn to scale, its safety on a second page, the
              core's rating and the curves of --curves on a third) as an A4 PDF,
              under the assumption options and loads given; date and time as for
              --pdf
  --spice FILE
              also write the final design as a SPICE subcircuit (ngspice and
              other SPICE-3 simulators read it) under the assumption options and
              loads given: pins P1 P2 S1A S1B ... (S<k>A S<k>M S<k>B for a
              centre-tapped one), the windings coupled on one core, the
              magnetising inductance (from the grade's curve, else an effective
              permeability of 1900) and the core loss on the primary, the
              resistances at the winding temperature, each secondary's leakage;
              a header comment states the design and the model
  --spice-deck FILE
              also write a deck that "ngspice -b FILE" runs: that subcircuit
              on the mains, each secondary's load as given (a rectifier with its
              capacitor and load, else a resistor Us/Is), a transient of 50
              cycles and a .meas of each load's DC, ripple, RMS and peak current
              over the last; comments give the check's figures and what it
              takes to converge
  --open FILE --pdf OUT
              print the pages of the saved-report file FILE to the PDF file OUT;
              a FILE that is not a valid saved report gives one line on standard
              error and exit status 2, and no OUT; one without pages, exit
              status 1 and no OUT
  --check     also check the final design: will the windings fit in the core
              window, how hot will it run, what voltage will each secondary give
              under load; a table after the lines above, or with --json a "check"
              member (numbers in millimetres unless named otherwise; A and B are
              read in centimetres), with a standard core other than the one
              entered on which the design is sound, when it is not
  --rate      also rate the core entered (implies --check): the largest output
              for which a design on it, with the secondaries' voltages and the
              proportion of their currents, is sound (fits "yes", within the
              rise limit, at most 1.6 T at mains +10 %, every secondary within
              5 % of its voltage); free in Bmax and in the current densities
              (Gp, Gs) that choose the wires; what limits it (temperature,
              window, flux) and that design; then the applicable rating, the
              largest the main window's fields can hold (Gp, Gs 2.0 to 3.5,
              currents at one decimal, rounded down, Susv at least Smin, else
              limited by core_area) with the texts to enter; a
              "Rating" and an "Applicable" block, or with --json a "rating"
              member of "check" (null when none) holding "applicable" (null
              when none) with its "enter" texts
  --curves    also the two curves of the design (implies --check): the load
              curve, the windings as the check lays them with every secondary's
              load (a rectifier's DC current) from none to 150 % of its own in
              steps of 10 %, at each load each secondary's voltage (a
              rectifier's DC) and the windings' temperature (the ambient plus
              the rise); and the derating curve, the free rating at each
              ambient from 20 to 70 C in steps of 5, beside the makers' table
              (95/85/80/75 % of the 40 C figure at 45/50/55/60 C); "Load
              curve", "Derating" and "Makers" lines, or with --json a "curves"
              member of "check"
  --curves-csv FILE
              also write both curves' points to FILE as CSV (implies --check):
              a header line naming the columns with their units, a column
              "curve" saying load or derating, empty cells where a column does
              not apply, numbers with a decimal point
  --help      show this text
  --version   show the version

Assumptions of the check, each implying --check (numbers read as TEXT is):
)" + AssumptionsHelp() + R"(
Rectifier loads, each implying --check:
  --load S<k>=KIND:DC_V:DC_A:UF[:DIODE_V]
              secondary k feeds a rectifier and a reservoir capacitor of UF
              microfarads: KIND bridge, centre-tap (Us the whole winding) or
              half-wave, DC_V wanted at DC_A at full load and nominal mains,
              DIODE_V the drop of each diode (default 0.8); S<k>=ac an AC load
              (as without --load); a later --load of k replaces an earlier one.
              The check solves the circuit in time and reports the DC, ripple,
              RMS and peak currents at low, nominal and high mains, the no-load
              voltage and turns to wind that give DC_V, and the winding's RMS
              voltage, current and VA; the winding heats by its RMS current
  --mains-tolerance PCT        low and high mains, 0 to 30 (default 10)

Rewinding a core one has, each implying --check:
  --core T:WW:WH:S[:L:Y]       the core as measured, mm: tongue, window width,
                               window height, stack, and together the outer
                               leg and yoke (half the tongue each unless
                               given)
  --test-winding N:V           N turns wound on the core read V with the
                               primary at Up
  --keep-primary BUILD_MM      the primary stays, its build as measured; its
                               turns from the test winding
  --primary-resistance OHM     the kept primary's resistance, measured cold at
                               20 C

A file is written only in place of a regular file or of none, whole or not at
all: on any failure the old file stays as it was.

Exit status: 0 no fault, 1 a calculation or report fault was reported, a PDF,
saved-report or SPICE file could not be written or the check cannot take the
design that --spice or --spice-deck is to model (the results are still
printed; no such file then) or the results could not be written to standard
output, 2 a usage error (nothing printed on standard output, one line on
standard error):
an unknown option or NAME, an argument without "=", a TEXT that is not a
number, a bounded input outside its range, a FILE name not valid in the
system's encoding, a SOURCE_DATE_EPOCH that is not a whole number of seconds,
an assumption that is unknown, not a number or outside its range, a --load that
cannot be read, is on a secondary not entered, has a DC voltage at or below its
diodes' drops or a capacitor or current not above 0, a rewind input that cannot
be used (a measured figure not above 0, no winding length left, a test winding
of 0 turns or 0 V, a window not wider than the bobbin wall and the kept
primary).
)";
    return usage;
}

TOptions ParseOptions(const std::vector<std::string>& args) {
    TOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg.starts_with("-") && arg.find('=') == std::string::npos) {
            const auto& table = OptionTable();
            const auto rule = std::find_if(table.begin(), table.end(),
                                           [&](const TOptionRule& r) { return r.name == arg; });
            if (rule == table.end())
                throw TUsageError("unknown option " + Quoted(arg) + " (see --help)");
            std::string value;
            if (rule->takesValue) {
                if (++i == args.size())
                    throw TUsageError(arg + " needs " + std::string(rule->value));
                value = args[i];
            }
            rule->apply(options, value);
        } else {
            options.assignments.push_back(ParseAssignment(arg));
        }
    }
    if (options.open) {
        if (!options.pdf) throw TUsageError("--open needs --pdf OUT");
        if (options.json || options.qrp || options.checkPdf || options.spice || options.spiceDeck ||
            options.check || !options.assignments.empty())
            throw TUsageError("--open FILE --pdf OUT takes nothing else");
    }
    return options;
}

// The length of the valid UTF-8 character at the start of `s`; 0 when it does not start with one.
std::size_t Utf8Length(std::string_view s) {
    const auto byte = [&s](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char lead = byte(0);
    std::size_t length;
    unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;   // no overlong forms
        if (lead == 0xED) high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;  // nothing above U+10FFFF
    } else {
        return 0;
    }
    if (s.size() < length || byte(1) < low || byte(1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i)
        if ((byte(i) & 0xC0) != 0x80) return 0;
    return length;
}

std::string ShownArgument(std::string_view arg) {
    static const char* const hex = "0123456789abcdef";
    std::string shown;
    for (std::size_t characters = 0; !arg.empty(); ++characters) {
        if (characters == kShownCharacters) return shown + "...";
        const std::size_t length = Utf8Length(arg);
        const auto u = static_cast<unsigned char>(arg.front());
        if (length == 0 || u < 0x20 || u == 0x7F) {
            shown += "\\x";
            shown += hex[u >> 4];
            shown += hex[u & 0xF];
            arg.remove_prefix(1);
        } else {
            shown += arg.substr(0, length);
            arg.remove_prefix(length);
        }
    }
    return shown;
}

}  // namespace cli
