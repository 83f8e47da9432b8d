#pragma once
// What the check takes for granted, every value shown to the user and settable, and the one table
// of those assumptions: TRAFO_CHECK_ASSUMPTIONS below makes the members of TAssumptions with their
// defaults and the rows of kAssumptions, from which the range checks and their faults, the
// companion's options, --help lines, JSON keys and text line, the check window's rows and the
// tests' reader are all made. The rows are in the order the companion writes them.
//
// A number is a NUMBER row. Anything else is a WORD row: a value read from and written as a word
// by its TWords (the steel, the wire grade, the winding style). A value that may also be "auto",
// or whose default follows from other assumptions, is a WORD row too: an optional number that
// "auto" leaves empty, read and written by one TWords made for its range (Assumptions.cpp,
// AutoWords).

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "check/Physics.h"
#include "check/rewind/Rewind.h"
#include "design/Conversions.h"

namespace check {

// The winding style assumed: Auto winds wire below kRandomBelowMm nominal random, thicker wire
// layered.
enum class TStyleChoice { Auto, Layered, Random };
inline constexpr double kRandomBelowMm = 0.25;
std::string_view StyleChoiceCode(TStyleChoice choice);  // "auto", "layered", "random"
std::optional<TStyleChoice> StyleChoiceNamed(std::string_view code);

// The word of a WORD row whose value the check finds unless a number is given.
inline constexpr std::string_view kAutoWord = "auto";

// The choices a word names, each enum's words in the order of its values.
enum class TBobbin { Concentric, Split };  // one chamber, the windings over each other; or two
enum class TMaterialGroup { I, II, IIIa, IIIb };  // IEC 60664-1, by the insulation's CTI
enum class TProtectionClass { I, II };            // the core earthed; or not
enum class TInsulationClass { A, E, B, F, H };
inline constexpr std::array<std::string_view, 2> kBobbinWords{"concentric", "split"};
inline constexpr std::array<std::string_view, 4> kMaterialGroupWords{"I", "II", "IIIa", "IIIb"};
inline constexpr std::array<std::string_view, 2> kProtectionClassWords{"I", "II"};
inline constexpr std::array<std::string_view, 5> kInsulationClassWords{"A", "E", "B", "F", "H"};
inline std::string_view BobbinCode(TBobbin b) {
    return kBobbinWords[int(b)];
}
inline std::string_view MaterialGroupCode(TMaterialGroup g) {
    return kMaterialGroupWords[int(g)];
}
inline std::string_view ProtectionClassCode(TProtectionClass c) {
    return kProtectionClassWords[int(c)];
}
inline std::string_view InsulationClassCode(TInsulationClass c) {
    return kInsulationClassWords[int(c)];
}

// NUMBER(member, default, min, max, decimals, option, metavar, json, unit, english, brief,
//        help, serbian)
// WORD(type, member, default, words, option, metavar, json, english, brief, serbian)
//   member   TAssumptions' member; default its start value, as --help shows it (so written
//            here as it is to read there: 0.30, not 0.3)
//   min, max the sensible range, both ends included; decimals as the window and the text line
//            show it
//   words    the TWords that reads and writes a WORD row
//   option   the companion's option, "" for none; metavar what it takes, as --help names it
//            ("" for a WORD row: its words joined by '|')
//   json     the key in the companion's "assumptions"
//   unit     as the window and the faults write it ("" for a pure number); the companion's text
//            line writes it in ASCII
//   english  what a fault names it; brief what the companion's text line writes before the
//            value, "-" when the line leaves it out; help --help's words before the range
//   serbian  the window's caption, "" when the window shows it elsewhere
#define TRAFO_CHECK_ASSUMPTIONS(NUMBER, WORD)                                                      \
    WORD(std::string, steel, "M400-50A", kSteelWords, "--steel", "NAME", "steel", "the steel",     \
         "steel", "Lim")                                                                           \
    WORD(int, wireGrade, 1, kWireGradeWords, "--wire-grade", "", "wire_grade", "the wire grade",   \
         "wire grade", "Žica")                                                                     \
    NUMBER(steelDensityKgPerDm3, 7.65, 7, 8, 2, "--density", "KG_PER_DM3",                         \
           "steel_density_kg_per_dm3", "kg/dm³", "the steel density", "", "steel density",         \
           "Gustina čelika")                                                                       \
    NUMBER(stackingFactor, 0.95, 0.8, 1, 2, "--stacking", "F", "stacking_factor", "",              \
           "the stacking factor", "stacking", "stacking factor", "Faktor slaganja")                \
    /* the loss increase of punched, stacked laminations */                                        \
    NUMBER(buildFactor, 1.2, 1, 2, 2, "--build-factor", "F", "build_factor", "",                   \
           "the build factor", "build factor", "core loss increase", "Faktor obrade limova")       \
    NUMBER(bobbinWall, 1.0, 0, 5, 2, "--bobbin-wall", "MM", "bobbin_wall_mm", "mm",                \
           "the bobbin wall", "bobbin wall", "", "Zid kalema")                                     \
    NUMBER(layerInsulation, 0.05, 0, 1, 2, "--layer-insulation", "MM", "layer_insulation_mm",      \
           "mm", "the layer insulation", "layer insulation", "between layers",                     \
           "Izolacija između slojeva")                                                             \
    /* after each winding, the outer wrap included */                                              \
    NUMBER(windingInsulation, 0.30, 0, 3, 2, "--winding-insulation", "MM",                         \
           "winding_insulation_mm", "mm", "the winding insulation", "winding insulation",          \
           "after each winding", "Izolacija posle namotaja")                                       \
    /* auto: found from the heat balance at the rated input; a number: that, fixed */              \
    WORD(std::optional<double>, windingTemperatureC, std::nullopt, kWindingTemperatureWords,       \
         "--winding-temperature", "auto|C", "winding_temperature_C", "the winding temperature",    \
         "windings at", "Temperatura namotaja")                                                    \
    /* the windings' average temperature above their surface's, which the surface rule gives */    \
    NUMBER(windingGradientK, 5, 0, 30, 0, "--winding-gradient", "K", "winding_gradient_K", "K",    \
           "the winding's internal gradient", "gradient",                                          \
           "the windings' average above their surface", "Unutrašnji porast namotaja")              \
    NUMBER(copperResistivity20, kCopperResistivity20, 0.015, 0.02, 5, "", "",                      \
           "copper_resistivity_20_ohm_mm2_per_m", "Ω·mm²/m", "the copper resistivity at 20 °C",    \
           "-", "", "Otpornost bakra (20 °C)")                                                     \
    NUMBER(copperTemperatureCoefficient, kCopperTemperatureCoefficient, 0.003, 0.005, 5, "", "",   \
           "copper_temperature_coefficient_per_K", "1/K", "the copper temperature coefficient",    \
           "-", "", "Temp. koeficijent bakra")                                                     \
    WORD(TStyleChoice, windingStyle, TStyleChoice::Auto, kStyleWords, "--winding-style", "",       \
         "winding_style", "the winding style", "winding style", "Motanje")                         \
    /* random winding: the turns' squares o² share of its cross-section. Measured on them,        \
       random-wound round wire takes 0.5 to 0.8, square stacking exactly 1 and hexagonal, the      \
       densest, 2/√3 = 1.1547, here to the two decimals the packing is shown with */             \
    NUMBER(packing, 0.80, 0.5, 1.15, 2, "--packing", "F", "packing", "", "the packing factor",     \
           "packing", "random winding's packing", "Popunjenost divljeg namotaja")                  \
    NUMBER(jointGapMm, 0.03, 0, 0.2, 3, "--joint-gap", "MM", "joint_gap_mm", "mm",                 \
           "the joint gap", "joint gap", "equivalent air gap of one E-I joint",                    \
           "Vazdušni zazor spoja E-I")                                                             \
    WORD(TBobbin, bobbin, TBobbin::Concentric, kBobbinChoiceWords, "--bobbin", "", "bobbin",       \
         "the bobbin", "bobbin", "Kalem")                                                          \
    /* between the primary and the secondaries on a concentric bobbin, instead of the winding      \
       insulation after the primary; a whole number (AssumptionsFault) */                          \
    NUMBER(barrierLayers, 3, 0, 10, 0, "--barrier-layers", "N", "barrier_layers", "",              \
           "the barrier's layers", "barrier layers",                                               \
           "whole layers of tape between primary and secondaries",                                 \
           "Slojeva trake između primara i sekundara")                                             \
    /* the one tape of the check and the sheet: the barrier's layers, the winding insulation's     \
       wraps */                                                                                    \
    NUMBER(tapeMm, 0.05, 0.01, 0.5, 2, "--tape", "MM", "tape_mm", "mm", "the tape", "tape",        \
           "insulating tape's thickness", "Izolaciona traka")                                      \
    /* primary to secondaries along the surface: on a concentric bobbin half of it is the margin   \
       at each winding end, on a split one it runs over the partition */                           \
    NUMBER(creepageMm, 5.0, 0, 20, 1, "--creepage", "MM", "creepage_mm", "mm",                     \
           "the creepage distance", "creepage", "primary to secondaries along the surface",        \
           "Put struje puzanja")                                                                   \
    /* a split bobbin's wall between its two chambers */                                           \
    NUMBER(partitionMm, 1.0, 0, 10, 1, "--partition", "MM", "partition_mm", "mm", "the partition", \
           "partition", "wall between a split bobbin's chambers", "Pregrada")                      \
    NUMBER(primaryShare, 0.50, 0.1, 0.9, 2, "--primary-share", "F", "primary_share", "",           \
           "the primary's share", "primary share", "primary's share of a split bobbin's length",   \
           "Udeo primara u dužini")                                                                \
    WORD(TMaterialGroup, materialGroup, TMaterialGroup::IIIb, kMaterialGroupChoiceWords,           \
         "--material-group", "", "material_group", "the material group", "material group",         \
         "Grupa materijala")                                                                       \
    WORD(TProtectionClass, protectionClass, TProtectionClass::I, kProtectionClassChoiceWords,      \
         "--protection-class", "", "protection_class", "the protection class", "protection class", \
         "Klasa zaštite")                                                                          \
    WORD(TInsulationClass, insulationClass, TInsulationClass::B, kInsulationClassChoiceWords,      \
         "--insulation-class", "", "insulation_class", "the insulation class", "insulation class", \
         "Klasa izolacije")                                                                        \
    /* the air around the transformer, as makers rate small transformers */                        \
    NUMBER(ambientC, 40, -20, 80, 0, "--ambient", "C", "ambient_C", "°C", "the ambient",           \
           "ambient", "the air around the transformer", "Temperatura okoline")                     \
    /* the windings' average rise at 1.06 × Up a sound design may reach (the ratings, the         \
       suggestion); auto: the insulation class's limit less the ambient. The rating block says     \
       it in its own sentence */                                                                   \
    WORD(std::optional<double>, maxRiseK, std::nullopt, kMaxRiseWords, "--max-rise", "auto|K",     \
         "max_rise_K", "the rating's temperature rise limit", "-", "")                             \
    /* the largest no-load over rated voltage of a sound design's secondaries; auto: the           \
       makers' figure for the design's output (check/data/no-load-voltage-ratio.csv) */            \
    WORD(std::optional<double>, maxNoLoadVoltageRatio, std::nullopt, kNoLoadRatioWords,            \
         "--max-no-load-voltage-ratio", "auto|F", "max_no_load_voltage_ratio",                     \
         "the no-load voltage ratio limit", "no-load ratio at most", "Najveći odnos U0/U")

#define TRAFO_ASSUMPTION_NUMBER_MEMBER(member, value, ...) double member = value;
#define TRAFO_ASSUMPTION_WORD_MEMBER(type, member, value, ...) type member = value;
struct TAssumptions {
    TRAFO_CHECK_ASSUMPTIONS(TRAFO_ASSUMPTION_NUMBER_MEMBER, TRAFO_ASSUMPTION_WORD_MEMBER)
    TRewind rewind;  // none: a new transformer on the scrapless core of A and B
};
#undef TRAFO_ASSUMPTION_NUMBER_MEMBER
#undef TRAFO_ASSUMPTION_WORD_MEMBER

// A line of --help: what to type, then what it does.
struct THelpEntry {
    std::string usage;        // "--steel unknown"
    std::string description;  // to be wrapped
    bool wide = false;        // within the terminal's 80 columns, not the descriptions' 75
};

struct TAssumptionRow;

// How a WORD row is read and written.
struct TWords {
    std::vector<std::string> (*words)();       // what it takes, in the order --help lists them
    std::string (*text)(const TAssumptions&);  // its value as a word
    // Sets the value from `text`; false when `text` names none (the value then unchanged). A
    // number among the words is read as the design's numbers are (design::TCalcFault when it is
    // none).
    bool (*set)(TAssumptions&, std::string_view text, const design::TNumberFormat&);
    std::vector<THelpEntry> (*help)(const TAssumptionRow& row);
    bool number;  // JSON writes its word as a number ("auto" stays a word)
    // What the option takes, for the error when it is missing; "": its words.
    std::string_view what;
    // Why its value cannot be used (a number out of its range), for AssumptionsFault; nullptr:
    // every value it sets can.
    std::optional<std::string> (*fault)(const TAssumptions&) = nullptr;
};
extern const TWords kSteelWords, kWireGradeWords, kStyleWords, kBobbinChoiceWords,
    kMaterialGroupChoiceWords, kProtectionClassChoiceWords, kInsulationClassChoiceWords,
    kWindingTemperatureWords, kMaxRiseWords, kNoLoadRatioWords;

// The range of a no-load voltage ratio limit set as a number.
inline constexpr double kLeastNoLoadRatioLimit = 1, kMostNoLoadRatioLimit = 3;

enum class TAssumptionKind { Number, Word };

struct TAssumptionRow {
    TAssumptionKind kind;
    std::string_view member;
    std::string_view option{}, metavar{}, json{}, unit{}, english{}, brief{}, help{}, serbian{};
    // A NUMBER row's.
    double TAssumptions::*number = nullptr;
    std::string_view defaultText{};
    double min = 0, max = 0;
    int decimals = 0;
    // A WORD row's.
    const TWords* words = nullptr;
};

#define TRAFO_ASSUMPTION_NUMBER_ROW(name, value, min_, max_, decimals_, option_, metavar_, json_, \
                                    unit_, english_, brief_, help_, serbian_)                     \
    TAssumptionRow{.kind = TAssumptionKind::Number,                                               \
                   .member = #name,                                                               \
                   .option = option_,                                                             \
                   .metavar = metavar_,                                                           \
                   .json = json_,                                                                 \
                   .unit = unit_,                                                                 \
                   .english = english_,                                                           \
                   .brief = brief_,                                                               \
                   .help = help_,                                                                 \
                   .serbian = serbian_,                                                           \
                   .number = &TAssumptions::name,                                                 \
                   .defaultText = #value,                                                         \
                   .min = min_,                                                                   \
                   .max = max_,                                                                   \
                   .decimals = decimals_},
#define TRAFO_ASSUMPTION_WORD_ROW(type, name, value, words_, option_, metavar_, json_, english_, \
                                  brief_, serbian_)                                              \
    TAssumptionRow{.kind = TAssumptionKind::Word,                                                \
                   .member = #name,                                                              \
                   .option = option_,                                                            \
                   .metavar = metavar_,                                                          \
                   .json = json_,                                                                \
                   .english = english_,                                                          \
                   .brief = brief_,                                                              \
                   .serbian = serbian_,                                                          \
                   .words = &words_},
inline constexpr std::array kAssumptions = {
    TRAFO_CHECK_ASSUMPTIONS(TRAFO_ASSUMPTION_NUMBER_ROW, TRAFO_ASSUMPTION_WORD_ROW)};
#undef TRAFO_ASSUMPTION_NUMBER_ROW
#undef TRAFO_ASSUMPTION_WORD_ROW

// The row of this member ("packing") or this option ("--packing"), if any.
const TAssumptionRow* AssumptionNamed(std::string_view member);
const TAssumptionRow* AssumptionOfOption(std::string_view option);

// Whether the companion's text line shows the row.
inline constexpr bool OnTextLine(const TAssumptionRow& row) {
    return row.brief != "-";
}

// The row's value as a word, or for a number its text with its decimals and the format's
// separator.
std::string ValueText(const TAssumptionRow& row, const TAssumptions& assumptions,
                      const design::TNumberFormat& format);

// Sets the row's value from `text` (a number read as the design's numbers are: design::TCalcFault
// when it is none). A fault when the text names none of a WORD row's words; the ranges are
// AssumptionsFault's.
std::optional<std::string> SetAssumption(const TAssumptionRow& row, TAssumptions& assumptions,
                                         std::string_view text,
                                         const design::TNumberFormat& format);

// "1 or 2", "auto, layered or random": a WORD row's words as a sentence lists them.
std::string ListedWords(const TAssumptionRow& row);

// A number as the range faults and --help write it: the shortest text that reads back the same.
std::string ShortestText(double value);

// Why a TAssumptions value cannot be used (unknown steel, grade not 1 or 2, a value out of its
// sensible range, the no-load voltage ratio limit outside 1 to 3), as one sentence; empty when
// all are usable.
std::optional<std::string> AssumptionsFault(const TAssumptions& assumptions);

}  // namespace check
