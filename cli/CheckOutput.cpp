#include "cli/CheckOutput.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>

#include "check/Rating.h"
#include "check/Regulation.h"
#include "check/WindowFit.h"
#include "cli/CurvesOutput.h"
#include "cli/Json.h"
#include "cli/LoadOutput.h"
#include "cli/RewindOptions.h"
#include "cli/RewindOutput.h"
#include "cli/SafetyOutput.h"

namespace cli {

namespace {

using check::TAssumptions;
using check::TCheck;
using check::TWindingCheck;

// The companion's output is ASCII: a unit as it writes it ("kg/dm3", "C").
std::string AsciiUnit(std::string_view unit) {
    std::string ascii(unit);
    for (const auto& [from, to] :
         {std::pair<std::string_view, std::string_view>{"°", ""}, {"³", "3"}})
        for (std::size_t at; (at = ascii.find(from)) != std::string::npos;)
            ascii.replace(at, from.size(), to);
    return ascii;
}

// --help's column of what to type, then the descriptions within kHelpWidth, a wide one within the
// terminal's kWideWidth.
constexpr std::size_t kUsageColumn = 31, kHelpWidth = 75, kWideWidth = 80;

std::string HelpLines(const check::THelpEntry& entry) {
    std::string lines = "  " + entry.usage;
    if (lines.size() < kUsageColumn)
        lines.resize(kUsageColumn, ' ');
    else
        lines += '\n' + std::string(kUsageColumn, ' ');
    const std::size_t width = entry.wide ? kWideWidth : kHelpWidth;
    std::size_t lineStart = lines.rfind('\n') + 1;  // npos + 1 is 0
    std::istringstream words(entry.description);
    bool first = true;
    for (std::string word; words >> word; first = false) {
        if (!first && lines.size() - lineStart + 1 + word.size() > width) {
            lines += '\n' + std::string(kUsageColumn, ' ');
            lineStart = lines.size() - kUsageColumn;
        } else if (!first) {
            lines += ' ';
        }
        lines += word;
    }
    return lines + '\n';
}

// A number's: its words, its range and its default as the table writes it.
check::THelpEntry NumberHelp(const check::TAssumptionRow& row) {
    std::string description(row.help);
    if (!description.empty()) description += ", ";
    description += check::ShortestText(row.min) + " to " + check::ShortestText(row.max) +
                   " (default " + std::string(row.defaultText) + ")";
    return {std::string(row.option) + ' ' + std::string(row.metavar), description};
}

void Apply(TAssumptions& a, const TAssumptionSetting& setting,
           const design::TNumberFormat& format) {
    if (IsRewindOption(setting)) {
        ApplyRewindOption(a, setting, format);
        return;
    }
    const check::TAssumptionRow& row = *check::AssumptionOfOption(setting.option);
    std::optional<std::string> fault;
    try {
        fault = check::SetAssumption(row, a, setting.text, format);
    } catch (const design::TCalcFault&) {
        // The value as a usage error shows an argument (cut short, control bytes escaped).
        throw TUsageError(
            setting.option + ": " +
            design::ErrorBoxText(design::NotAFloatMessage(ShownArgument(setting.text))));
    }
    if (fault)
        throw TUsageError(setting.option + " " + ShownArgument(setting.text) + ": " + *fault);
}

// The row of the winding temperature, which a check that is possible writes as the one it used.
bool IsWindingTemperature(const check::TAssumptionRow& row) {
    return row.member == "windingTemperatureC";
}

// The assumptions as the text line shows them, ASCII; the winding temperature the one `c` used.
std::string AssumptionsLine(const TAssumptions& a, const TCheck& c,
                            const design::TNumberFormat& f) {
    std::string line;
    for (const check::TAssumptionRow& row : check::kAssumptions) {
        if (!check::OnTextLine(row)) continue;
        if (!line.empty()) line += ", ";
        if (!row.brief.empty()) line += std::string(row.brief) + ' ';
        if (IsWindingTemperature(row) && c.possible) {
            line += check::FixedText(c.windingTemperatureC, 1, f) + " C" +
                    (c.windingTemperatureAuto ? " (auto)" : "");
            continue;
        }
        line += check::ValueText(row, a, f);
        if (!row.unit.empty()) line += ' ' + AsciiUnit(row.unit);
    }
    return line;
}

// A figure the check leaves unset (one that cannot be) as "-", as an unknown no-load current is.
std::string OptionalText(const std::optional<double>& value, int decimals,
                         const design::TNumberFormat& f) {
    return value ? check::FixedText(*value, decimals, f) : "-";
}

std::optional<double> Percent(const std::optional<double>& share) {
    if (!share) return std::nullopt;
    return *share * 100;
}

// Right-aligned in `width` characters (the texts here are ASCII but for the separator).
std::string Cell(const std::string& text, std::size_t width) {
    return text.size() >= width ? ' ' + text : std::string(width - text.size(), ' ') + text;
}

void WindingRows(std::ostringstream& out, const TCheck& c, const design::TNumberFormat& f) {
    out << "Winding        N  wind   style   I [A]  dmin  wire  over length /layer layers  build  "
           "MLT [mm]"
           "   L [m]     R [ohm]  P [W]  V0 [V]   V [V]  reg. [%] V calc [V]  V0/V\n";
    for (const TWindingCheck& w : c.windings) {
        std::string row = w.winding;
        row.resize(11, ' ');
        row += Cell(std::to_string(w.turns), 5) + Cell(std::to_string(w.turnsToWind), 6) +
               Cell(std::string(check::StyleCode(w.style)), 8) +
               Cell(check::FixedText(w.current, 3, f), 8) +
               Cell(check::FixedText(w.wireMin, 3, f), 6) +
               Cell(check::FixedText(w.wire, 3, f), 6) +
               Cell(check::FixedText(w.overall, 3, f), 6) +
               Cell(check::FixedText(w.windingLength, 2, f), 7) +
               Cell(std::to_string(w.turnsPerLayer), 7) + Cell(std::to_string(w.layers), 7) +
               Cell(check::FixedText(w.build, 2, f), 7) +
               Cell(check::FixedText(w.meanTurn, 1, f), 10) +
               Cell(check::FixedText(w.lengthM, 2, f), 8) +
               Cell(check::FixedText(w.resistanceOhm, 4, f), 12) +
               Cell(check::FixedText(w.lossW, 3, f), 7);
        if (w.secondary != 0)
            row += Cell(check::FixedText(*w.noLoadV, 2, f), 8) +
                   Cell(OptionalText(w.loadV, 2, f), 8) +
                   Cell(OptionalText(Percent(w.regulation), 1, f), 10) +
                   Cell(OptionalText(w.calculationLoadV, 2, f), 11) +
                   Cell(OptionalText(w.noLoadVoltageRatio, 3, f), 6);
        out << row << '\n';
    }
}

std::string NoLoadLine(const check::TCoreCheck& k, const TAssumptions& a,
                       const design::TNumberFormat& f) {
    std::string line = "No load      magnetising ";
    if (!k.magnetisingA)
        return line + "-, no-load current - (" +
               (k.gradeHasCurve ? "the flux lies beyond the magnetisation curve of "
                                : "no published magnetisation curve for ") +
               a.steel + ")\n";
    return line + check::FixedText(*k.magnetisingA, 4, f) + " A, no-load current " +
           check::FixedText(*k.noLoadA, 4, f) + " A, " + check::FixedText(*k.noLoadRatio, 3, f) +
           " of the full-load primary current\n";
}

std::string SuggestionLine(const TCheck& c, const design::TNumberFormat& f) {
    if (!c.suggestion)
        return c.noSuggestion.empty() ? "Suggestion   none\n"
                                      : "Suggestion   none: " + c.noSuggestion + '\n';
    return "Suggestion   " + c.suggestion->lamination + ": A=" + c.suggestion->A +
           " B=" + c.suggestion->B + ", " + check::FixedText(c.suggestion->massKg, 3, f) +
           " kg of steel and copper\n";
}

// The largest no-load voltage ratio of a rated design and its limit at the rated output.
std::string NoLoadRatioText(const check::TRating& r, const TAssumptions& a,
                            const design::TNumberFormat& f) {
    return OptionalText(check::LargestNoLoadVoltageRatio(r.check), 3, f) + " (at most " +
           check::FixedText(check::NoLoadRatioLimit(check::RatedOutputVA(r.check), a), 3, f) + ")";
}

// A rating's block: its first line under `label`, then its windings.
std::string RatedLines(const std::string& label, const check::TRating& r, const TAssumptions& a,
                       const design::TNumberFormat& f) {
    const TCheck& c = r.check;
    std::string lines =
        label + check::FixedText(r.outputVA, 2, f) + " VA, limited by " + r.limitedBy + ": Bmax " +
        check::FixedText(r.choice.bmax, 4, f) + ", Gp " +
        check::FixedText(r.choice.primaryDensity, 1, f) + ", Gs " +
        check::FixedText(r.choice.secondaryDensity, 1, f) + ", flux " +
        check::FixedText(c.core.fluxT, 3, f) + " T, fill " + check::FixedText(c.fill, 3, f) +
        ", rise " + check::FixedText(c.temperatureRiseK, 1, f) + " K (at 1.06 x Up " +
        check::FixedText(c.safety.heatingTestRiseK, 1, f) + " K, ambient " +
        check::FixedText(c.safety.ambientC, 0, f) + " C), efficiency " +
        OptionalText(c.efficiency, 3, f) + ", no-load ratio " + NoLoadRatioText(r, a, f) + '\n';
    for (const TWindingCheck& w : c.windings) {
        std::string row = "  " + w.winding;
        row.resize(15, ' ');
        row += "N " + std::to_string(w.turnsToWind) + ", wire " + check::FixedText(w.wire, 3, f) +
               " mm, " + check::FixedText(w.current, 3, f) + " A";
        if (w.secondary != 0)
            row += ", no load " + check::FixedText(*w.noLoadV, 2, f) + " V, regulation " +
                   OptionalText(Percent(w.regulation), 1, f) + " %, no-load ratio " +
                   OptionalText(w.noLoadVoltageRatio, 3, f);
        lines += row + '\n';
    }
    return lines;
}

// The fields the applicable rating enters, as NAME=TEXT.
std::vector<std::pair<std::string, std::string>> EnteredTexts(const check::TRatedTexts& t) {
    std::vector<std::pair<std::string, std::string>> entered = {
        {"Bmax", t.bmax}, {"Gp", t.gp}, {"Gs", t.gs}};
    for (int i = 0; i < 4; ++i)
        if (!t.currents[i].empty())
            entered.emplace_back("Is" + std::to_string(i + 1), t.currents[i]);
    return entered;
}

// The free rating, then the applicable one with the texts its "Primeni" enters.
std::string RatingLines(const design::TDesignState& state, const TAssumptions& a) {
    const check::TDesignTexts texts = check::TextsOf(state);
    const std::optional<check::TRating> r = check::RateCore(texts, a);
    if (!r) return "Rating       none: no design on this core is within the limits\n";
    const design::TNumberFormat& f = state.Format();
    std::string lines = RatedLines("Rating       ", *r, a, f);
    const std::optional<check::TRating> applicable =
        check::RateCore(texts, a, check::TRatingKind::Applicable);
    if (!applicable)
        return lines +
               "Applicable   none: no design the main window's fields can hold is within the "
               "limits\n";
    lines += RatedLines("Applicable   ", *applicable, a, f) + "  enter       ";
    for (const auto& [name, text] : EnteredTexts(applicable->texts))
        lines += ' ' + name + '=' + text;
    return lines + '\n';
}

std::string WindingJson(const TWindingCheck& w) {
    std::vector<std::string> m = {
        Member("winding", Json(w.winding)),
        Member("turns", std::to_string(w.turns)),
        Member("turns_to_wind", std::to_string(w.turnsToWind)),
        Member("winding_style", Json(check::StyleCode(w.style))),
        Member("current_A", JsonNumber(w.current)),
        Member("wire_min_mm", JsonNumber(w.wireMin)),
        Member("wire_mm", JsonNumber(w.wire)),
        Member("overall_mm", JsonNumber(w.overall)),
        Member("winding_length_mm", JsonNumber(w.windingLength)),
        Member("turns_per_layer", std::to_string(w.turnsPerLayer)),
        Member("layers", std::to_string(w.layers)),
        Member("build_mm", JsonNumber(w.build)),
        Member("mean_turn_mm", JsonNumber(w.meanTurn)),
        Member("length_m", JsonNumber(w.lengthM)),
        Member("resistance_ohm", JsonNumber(w.resistanceOhm)),
        Member("loss_W", JsonNumber(w.lossW)),
    };
    if (w.secondary != 0) {
        m.push_back(Member("no_load_V", JsonNumber(*w.noLoadV)));
        m.push_back(Member("load_V", OptionalJson(w.loadV)));
        m.push_back(Member("regulation", OptionalJson(w.regulation)));
        m.push_back(Member("calculation_load_V", OptionalJson(w.calculationLoadV)));
        m.push_back(Member("no_load_voltage_ratio", OptionalJson(w.noLoadVoltageRatio)));
    }
    return Object(m);
}

// Of a check that is possible: the winding temperature the one `c` used.
std::string AssumptionsJson(const TAssumptions& a, const TCheck& c) {
    std::vector<std::string> members;
    for (const check::TAssumptionRow& row : check::kAssumptions) {
        std::string value;
        if (IsWindingTemperature(row)) {
            members.push_back(Member(std::string(row.json), JsonNumber(c.windingTemperatureC)));
            members.push_back(
                Member("winding_temperature_auto", c.windingTemperatureAuto ? "true" : "false"));
            continue;
        }
        if (row.kind == check::TAssumptionKind::Number) {
            value = JsonNumber(a.*row.number);
        } else {
            const std::string text = row.words->text(a);
            value = row.words->number && text != check::kAutoWord ? text : Json(text);
        }
        members.push_back(Member(std::string(row.json), value));
    }
    return Object(members);
}

std::string SuggestionJson(const TCheck& c) {
    if (!c.suggestion) return "null";
    return Object(std::vector<std::string>{Member("lamination", Json(c.suggestion->lamination)),
                                           Member("A", Json(c.suggestion->A)),
                                           Member("B", Json(c.suggestion->B))});
}

// A rating's members.
std::vector<std::string> RatedMembers(const check::TRating& r, const TAssumptions& a) {
    const TCheck& c = r.check;
    std::string windings = "[";
    for (const TWindingCheck& w : c.windings) {
        const bool secondary = w.secondary != 0;
        windings += (windings.size() > 1 ? ", " : "") +
                    Object(std::vector<std::string>{
                        Member("winding", Json(w.winding)),
                        Member("turns", std::to_string(w.turnsToWind)),
                        Member("wire_mm", JsonNumber(w.wire)),
                        Member("current_A", JsonNumber(w.current)),
                        Member("no_load_V", secondary ? JsonNumber(*w.noLoadV) : "null"),
                        Member("regulation", OptionalJson(w.regulation)),
                        Member("no_load_voltage_ratio", OptionalJson(w.noLoadVoltageRatio)),
                    });
    }
    windings += ']';
    return {
        Member("output_VA", JsonNumber(r.outputVA)),
        Member("limited_by", Json(r.limitedBy)),
        Member("flux_T", JsonNumber(c.core.fluxT)),
        Member("fill", JsonNumber(c.fill)),
        Member("temperature_rise_K", JsonNumber(c.temperatureRiseK)),
        Member("heating_test_rise_K", JsonNumber(c.safety.heatingTestRiseK)),
        Member("ambient_C", JsonNumber(c.safety.ambientC)),
        Member("efficiency", OptionalJson(c.efficiency)),
        Member("no_load_voltage_ratio", OptionalJson(check::LargestNoLoadVoltageRatio(c))),
        Member("no_load_voltage_ratio_limit",
               JsonNumber(check::NoLoadRatioLimit(check::RatedOutputVA(c), a))),
        Member("windings", windings),
    };
}

std::string RatingJson(const design::TDesignState& state, const TAssumptions& a) {
    const check::TDesignTexts texts = check::TextsOf(state);
    const std::optional<check::TRating> r = check::RateCore(texts, a);
    if (!r) return "null";
    std::vector<std::string> members = RatedMembers(*r, a);
    const std::optional<check::TRating> applicable =
        check::RateCore(texts, a, check::TRatingKind::Applicable);
    std::string applicableJson = "null";
    if (applicable) {
        std::vector<std::string> entered;
        for (const auto& [name, text] : EnteredTexts(applicable->texts))
            entered.push_back(Member(name, Json(text)));
        std::vector<std::string> m = RatedMembers(*applicable, a);
        m.push_back(Member("enter", Object(entered)));
        applicableJson = Object(m);
    }
    members.push_back(Member("applicable", applicableJson));
    return Object(members);
}

std::string VerdictsJson(const TCheck& c) {
    std::string verdicts = "[";
    for (const check::TVerdict& v : c.verdicts)
        verdicts += (verdicts.size() > 1 ? ", " : "") +
                    Object(std::vector<std::string>{Member("code", Json(v.code)),
                                                    Member("text", Json(v.text))});
    return verdicts + ']';
}

}  // namespace

const std::vector<TAssumptionOption>& AssumptionOptions() {
    static const std::vector<TAssumptionOption> options = [] {
        std::vector<TAssumptionOption> o;
        for (const check::TAssumptionRow& row : check::kAssumptions) {
            if (row.option.empty()) continue;
            if (row.kind == check::TAssumptionKind::Number)
                o.push_back({std::string(row.option), "a number"});
            else if (!row.words->what.empty())
                o.push_back({std::string(row.option), std::string(row.words->what)});
            else
                o.push_back({std::string(row.option), check::ListedWords(row)});
        }
        for (const TAssumptionOption& rewind : RewindOptions()) o.push_back(rewind);
        return o;
    }();
    return options;
}

std::string AssumptionsHelp() {
    std::string help;
    for (const check::TAssumptionRow& row : check::kAssumptions) {
        if (row.option.empty()) continue;
        if (row.kind == check::TAssumptionKind::Number) {
            help += HelpLines(NumberHelp(row));
            continue;
        }
        for (const check::THelpEntry& entry : row.words->help(row)) help += HelpLines(entry);
    }
    return help;
}

std::optional<TAssumptions> CheckAssumptions(const TOptions& options,
                                             const design::TNumberFormat& format) {
    if (!options.check) return std::nullopt;
    TAssumptions a;
    for (const TAssumptionSetting& setting : options.assumptions) {
        Apply(a, setting, format);
        // The earlier settings were usable: a fault now is this one's.
        if (const std::optional<std::string> fault = check::AssumptionsFault(a))
            throw TUsageError(setting.option + " " + ShownArgument(setting.text) + ": " +
                              ShownArgument(*fault));
    }
    return a;
}

void RequireUsableBobbin(const TAssumptions& a, const design::TDesignState& state) {
    check::TCoreGeometry core;
    try {
        const auto cm = [&state](design::Quantity q) {
            return static_cast<double>(design::ValueOfText(state.Text(q), state.Format()));
        };
        core = check::CoreGeometryOf(cm(design::Quantity::A), cm(design::Quantity::B), a.rewind);
    } catch (const design::TCalcFault&) {
        return;  // A and B that cannot be read: the check says so
    }
    const design::TNumberFormat& f = state.Format();
    if (const std::optional<check::TBobbinFault> fault =
            check::BobbinFault(core.windowHeight - 2 * a.bobbinWall, a, f))
        throw TUsageError("--partition " + check::FixedText(a.partitionMm, 1, f) + ": " +
                          fault->english);
}

std::string CheckTable(const design::TDesignState& state, const TAssumptions& a,
                       const check::TLoads& loads, bool rate, bool curves) {
    const TCheck c = check::CheckDesign(check::TextsOf(state), a, loads);
    const design::TNumberFormat& f = state.Format();
    std::ostringstream out;
    out << "\nDesign check: " << AssumptionsLine(a, c, f) << '\n';
    if (!c.possible) {
        out << "Not possible " << check::ReasonCode(*c.reason) << ": " << check::ReasonText(c)
            << '\n';
        for (const check::TVerdict& v : c.verdicts)
            out << "Verdict      " << v.code << ": " << v.text << '\n';
        out << SuggestionLine(c, f);
        if (rate) out << RatingLines(state, a);
        if (curves) out << CurvesLines(check::CurvesOf(check::TextsOf(state), c, a), f);
        return out.str();
    }
    WindingRows(out, c, f);
    const check::TCoreCheck& k = c.core;
    out << "Core         " << k.lamination << (k.standard ? " (standard)" : " (not standard)")
        << ": tongue " << check::FixedText(k.tongue, 1, f) << " mm, stack "
        << check::FixedText(k.stack, 1, f) << " mm, window "
        << check::FixedText(k.windowWidth, 2, f) << " x " << check::FixedText(k.windowHeight, 2, f)
        << " mm, winding length " << check::FixedText(k.windingLength, 2, f) << " mm\n"
        << "Steel        " << check::FixedText(k.massKg, 3, f) << " kg, net area "
        << check::FixedText(k.netAreaCm2, 2, f) << " cm2, flux " << check::FixedText(k.fluxT, 3, f)
        << " T (" << check::FixedText(k.fluxMainsPlus10T, 3, f) << " T at mains +10 %), loss "
        << check::FixedText(k.lossW, 2, f) << " W\n"
        << NoLoadLine(k, a, f) << RewindLines(c, a, f) << "Window       build "
        << check::FixedText(c.build, 2, f) << " of " << check::FixedText(k.windowWidth, 2, f)
        << " mm, fill " << check::FixedText(c.fill, 3, f) << ", fits: " << check::FitCode(c.fits)
        << '\n'
        << "Power        output " << OptionalText(c.outputW, 2, f) << " W, copper loss "
        << check::FixedText(c.copperLossW, 2, f) << " W, core loss "
        << check::FixedText(c.coreLossW, 2, f) << " W, efficiency "
        << OptionalText(c.efficiency, 3, f) << '\n'
        << "Temperature  rise " << check::FixedText(c.temperatureRiseK, 1, f) << " K, surface "
        << check::FixedText(c.surfaceCm2, 1, f) << " cm2\n"
        << SafetyLines(c, f) << LoadsTable(c, f);
    for (const check::TVerdict& v : c.verdicts)
        out << "Verdict      " << v.code << ": " << v.text << '\n';
    out << SuggestionLine(c, f);
    if (rate) out << RatingLines(state, a);
    if (curves) out << CurvesLines(check::CurvesOf(check::TextsOf(state), c, a), f);
    return out.str();
}

std::string CheckJson(const design::TDesignState& state, const TAssumptions& a,
                      const check::TLoads& loads, bool rate, bool curves) {
    const TCheck c = check::CheckDesign(check::TextsOf(state), a, loads);
    if (!c.possible) {
        std::vector<std::string> members = {
            Member("possible", "false"),
            Member("reason", Json(check::ReasonCode(*c.reason))),
            Member("suggestion", SuggestionJson(c)),
        };
        // A not possible check has verdicts only on implausible rewind measurements.
        if (!c.verdicts.empty()) members.push_back(Member("verdicts", VerdictsJson(c)));
        if (rate) members.push_back(Member("rating", RatingJson(state, a)));
        if (curves)
            members.push_back(
                Member("curves", CurvesJson(check::CurvesOf(check::TextsOf(state), c, a))));
        return Object(members);
    }
    const check::TCoreCheck& k = c.core;
    std::vector<std::string> coreMembers = {
        Member("lamination", Json(k.lamination)),
        Member("standard", k.standard ? "true" : "false"),
        Member("tongue_mm", JsonNumber(k.tongue)),
        Member("stack_mm", JsonNumber(k.stack)),
        Member("window_width_mm", JsonNumber(k.windowWidth)),
        Member("window_height_mm", JsonNumber(k.windowHeight)),
        Member("winding_length_mm", JsonNumber(k.windingLength)),
        Member("mass_kg", JsonNumber(k.massKg)),
        Member("flux_T", JsonNumber(k.fluxT)),
        Member("flux_T_mains_plus_10", JsonNumber(k.fluxMainsPlus10T)),
        Member("loss_W", JsonNumber(k.lossW)),
        Member("net_area_cm2", JsonNumber(k.netAreaCm2)),
        Member("magnetising_A", OptionalJson(k.magnetisingA)),
        Member("no_load_A", OptionalJson(k.noLoadA)),
        Member("no_load_ratio", OptionalJson(k.noLoadRatio)),
    };
    for (std::string& member : RewindCoreMembers(c, a)) coreMembers.push_back(std::move(member));
    const std::string core = Object(coreMembers);
    std::string windings = "[";
    for (const TWindingCheck& w : c.windings)
        windings += (windings.size() > 1 ? ", " : "") + WindingJson(w);
    windings += ']';
    const std::string verdicts = VerdictsJson(c);
    std::vector<std::string> members = {
        Member("possible", "true"),
        Member("core", core),
        Member("windings", windings),
        Member("build_mm", JsonNumber(c.build)),
        Member("fill", JsonNumber(c.fill)),
        Member("fits", Json(check::FitCode(c.fits))),
        Member("copper_loss_W", JsonNumber(c.copperLossW)),
        Member("core_loss_W", JsonNumber(c.coreLossW)),
        Member("output_W", OptionalJson(c.outputW)),
        Member("efficiency", OptionalJson(c.efficiency)),
        Member("surface_cm2", JsonNumber(c.surfaceCm2)),
        Member("temperature_rise_K", JsonNumber(c.temperatureRiseK)),
        Member("verdicts", verdicts),
        Member("loads", LoadsJson(c)),
        SafetyMember(c),
        Member("assumptions", AssumptionsJson(a, c)),
        Member("suggestion", SuggestionJson(c)),
    };
    for (std::string& member : RewindMembers(c, a)) members.push_back(std::move(member));
    if (rate) members.push_back(Member("rating", RatingJson(state, a)));
    if (curves)
        members.push_back(
            Member("curves", CurvesJson(check::CurvesOf(check::TextsOf(state), c, a))));
    return Object(members);
}

}  // namespace cli
