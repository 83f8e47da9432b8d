#include "check/Assumptions.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "check/Core.h"
#include "check/DesignCheck.h"

namespace check {

namespace {

// "M270-35A|...": a WORD row's metavar when it names none.
std::string Usage(const TAssumptionRow& row) {
    if (!row.metavar.empty()) return std::string(row.option) + ' ' + std::string(row.metavar);
    std::string usage(row.option);
    char separator = ' ';
    for (const std::string& word : row.words->words()) {
        usage += separator + word;
        separator = '|';
    }
    return usage;
}

std::vector<std::string> SteelWords() {
    std::vector<std::string> words;
    for (const TSteelGrade& grade : SteelGrades()) words.emplace_back(grade.name);
    words.emplace_back(kUnknownSteel);
    return words;
}

std::vector<THelpEntry> SteelHelp(const TAssumptionRow& row) {
    std::string grades;
    for (const TSteelGrade& grade : SteelGrades()) {
        if (!grades.empty()) grades += ' ';
        grades += grade.name;
        if (grade.name == TAssumptions{}.steel) grades += " (default)";
    }
    // Wide: the list of names on as few lines as may be, and the line under it alike.
    return {{Usage(row), grades, true},
            {std::string(row.option) + ' ' + std::string(kUnknownSteel),
             "a steel not known: the loss of the worst grade", true}};
}

std::vector<THelpEntry> WireGradeHelp(const TAssumptionRow& row) {
    return {{Usage(row), "enamel grade of the wire (default " +
                             std::to_string(TAssumptions{}.wireGrade) + ")"}};
}

bool SetWireGrade(TAssumptions& a, std::string_view text, const design::TNumberFormat& format) {
    // Any other value, 1.5 included, is no grade.
    const long double value = design::ValueOfText(std::string(text), format);
    if (value != 1 && value != 2) return false;
    a.wireGrade = static_cast<int>(value);
    return true;
}

std::vector<THelpEntry> StyleHelp(const TAssumptionRow& row) {
    const TStyleChoice chosen = TAssumptions{}.windingStyle;
    return {{Usage(row), std::string(StyleChoiceCode(chosen)) + " (default): random below " +
                             ShortestText(kRandomBelowMm) + " mm wire, layered from it"}};
}

// A WORD row of one of an enum's words, `words` in the order of its values.
template <auto member, const auto& words>
std::vector<std::string> ChoiceList() {
    return {words.begin(), words.end()};
}

template <auto member, const auto& words>
std::string ChoiceText(const TAssumptions& a) {
    return std::string(words[static_cast<std::size_t>(a.*member)]);
}

template <auto member, const auto& words>
bool SetChoice(TAssumptions& a, std::string_view text, const design::TNumberFormat&) {
    const auto found = std::find(words.begin(), words.end(), text);
    if (found == words.end()) return false;
    using TChoice = std::remove_reference_t<decltype(a.*member)>;
    a.*member = static_cast<TChoice>(found - words.begin());
    return true;
}

template <auto member, const auto& words>
std::vector<THelpEntry> ChoiceHelp(const TAssumptionRow& row) {
    return {{Usage(row), std::string(row.english.substr(4)) + " (default " +
                             ChoiceText<member, words>({}) + ")"}};
}

template <auto member, const auto& words>
constexpr TWords ChoiceWords() {
    return {ChoiceList<member, words>,
            ChoiceText<member, words>,
            SetChoice<member, words>,
            ChoiceHelp<member, words>,
            false,
            ""};
}

// A WORD row of "auto" or a number within [min, max]: an optional that auto leaves empty.
struct TAutoNumber {
    std::string_view member;  // its row's
    double min, max;
    std::string_view unit;       // as the faults write it; "": none
    std::string_view automatic;  // what auto does, for --help
    // --help's sentence: "" for "auto (default): <automatic>; a number from <min> to <max> sets
    // it", else "<what>: auto (default), <automatic>, or a number, <min> to <max>".
    std::string_view what = {};
    bool number = true;  // JSON writes a number set as a number, not as its text
};

template <auto member, const TAutoNumber& range>
std::string AutoText(const TAssumptions& a) {
    const std::optional<double>& value = a.*member;
    return value ? ShortestText(*value) : std::string(kAutoWord);
}

template <auto member, const TAutoNumber& range>
bool SetAuto(TAssumptions& a, std::string_view text, const design::TNumberFormat& format) {
    if (text == kAutoWord)
        a.*member = std::nullopt;
    else
        a.*member = static_cast<double>(design::ValueOfText(std::string(text), format));
    return true;
}

template <auto member, const TAutoNumber& range>
std::vector<THelpEntry> AutoHelp(const TAssumptionRow& row) {
    const std::string least = ShortestText(range.min), most = ShortestText(range.max);
    if (!range.what.empty())
        return {{Usage(row), std::string(range.what) + ": " + std::string(kAutoWord) +
                                 " (default), " + std::string(range.automatic) + ", or a number, " +
                                 least + " to " + most}};
    return {{Usage(row), std::string(kAutoWord) + " (default): " + std::string(range.automatic) +
                             "; a number from " + least + " to " + most + " sets it"}};
}

template <auto member, const TAutoNumber& range>
std::optional<std::string> AutoFault(const TAssumptions& a) {
    const std::optional<double>& value = a.*member;
    if (!value || (*value >= range.min && *value <= range.max)) return std::nullopt;
    return std::string(AssumptionNamed(range.member)->english) +
           (range.unit.empty() ? "" : " (" + std::string(range.unit) + ")") + " must be " +
           std::string(kAutoWord) + " or lie between " + ShortestText(range.min) + " and " +
           ShortestText(range.max);
}

template <auto member, const TAutoNumber& range>
constexpr TWords AutoWords() {
    return {[] { return std::vector<std::string>{std::string(kAutoWord)}; },
            AutoText<member, range>,
            SetAuto<member, range>,
            AutoHelp<member, range>,
            range.number,
            "auto or a number",
            AutoFault<member, range>};
}

constexpr TAutoNumber kWindingTemperatureRange{"windingTemperatureC", 20, 180, "°C",
                                               "found from the heat balance at the rated input"};
// Up to the class H limit above an ambient of -20 °C.
constexpr TAutoNumber kMaxRiseRange{"maxRiseK", 20, 185, "K",
                                    "the insulation class's limit less the ambient, at 1.06 x Up"};
// JSON writes the limit set as its text.
constexpr TAutoNumber kNoLoadRatioRange{"maxNoLoadVoltageRatio",
                                        kLeastNoLoadRatioLimit,
                                        kMostNoLoadRatioLimit,
                                        "",
                                        "the makers' figure for the design's output",
                                        "the largest no-load over rated voltage of a secondary",
                                        false};

}  // namespace

const TWords kBobbinChoiceWords = ChoiceWords<&TAssumptions::bobbin, kBobbinWords>();
const TWords kMaterialGroupChoiceWords =
    ChoiceWords<&TAssumptions::materialGroup, kMaterialGroupWords>();
const TWords kProtectionClassChoiceWords =
    ChoiceWords<&TAssumptions::protectionClass, kProtectionClassWords>();
const TWords kInsulationClassChoiceWords =
    ChoiceWords<&TAssumptions::insulationClass, kInsulationClassWords>();
const TWords kWindingTemperatureWords =
    AutoWords<&TAssumptions::windingTemperatureC, kWindingTemperatureRange>();
const TWords kMaxRiseWords = AutoWords<&TAssumptions::maxRiseK, kMaxRiseRange>();
const TWords kNoLoadRatioWords =
    AutoWords<&TAssumptions::maxNoLoadVoltageRatio, kNoLoadRatioRange>();

const TWords kSteelWords = {
    SteelWords,
    [](const TAssumptions& a) { return a.steel; },
    // Any name: AssumptionsFault says which grades there are.
    [](TAssumptions& a, std::string_view text, const design::TNumberFormat&) {
        a.steel = text;
        return true;
    },
    SteelHelp,
    false,
    "a steel grade",
};

const TWords kWireGradeWords = {
    [] {
        return std::vector<std::string>{"1", "2"};
    },
    [](const TAssumptions& a) { return std::to_string(a.wireGrade); },
    SetWireGrade,
    WireGradeHelp,
    true,
    "",
};

const TWords kStyleWords = {
    [] {
        std::vector<std::string> words;
        for (const TStyleChoice choice :
             {TStyleChoice::Auto, TStyleChoice::Layered, TStyleChoice::Random})
            words.emplace_back(StyleChoiceCode(choice));
        return words;
    },
    [](const TAssumptions& a) { return std::string(StyleChoiceCode(a.windingStyle)); },
    [](TAssumptions& a, std::string_view text, const design::TNumberFormat&) {
        const std::optional<TStyleChoice> style = StyleChoiceNamed(text);
        if (style) a.windingStyle = *style;
        return style.has_value();
    },
    StyleHelp,
    false,
    "",
};

const TAssumptionRow* AssumptionNamed(std::string_view member) {
    const auto row = std::find_if(kAssumptions.begin(), kAssumptions.end(),
                                  [&](const TAssumptionRow& r) { return r.member == member; });
    return row == kAssumptions.end() ? nullptr : &*row;
}

const TAssumptionRow* AssumptionOfOption(std::string_view option) {
    if (option.empty()) return nullptr;
    const auto row = std::find_if(kAssumptions.begin(), kAssumptions.end(),
                                  [&](const TAssumptionRow& r) { return r.option == option; });
    return row == kAssumptions.end() ? nullptr : &*row;
}

std::string ValueText(const TAssumptionRow& row, const TAssumptions& a,
                      const design::TNumberFormat& format) {
    if (row.kind == TAssumptionKind::Word) return row.words->text(a);
    return FixedText(a.*row.number, row.decimals, format);
}

std::optional<std::string> SetAssumption(const TAssumptionRow& row, TAssumptions& a,
                                         std::string_view text,
                                         const design::TNumberFormat& format) {
    if (row.kind == TAssumptionKind::Number) {
        a.*row.number = static_cast<double>(design::ValueOfText(std::string(text), format));
        return std::nullopt;
    }
    if (row.words->set(a, text, format)) return std::nullopt;
    return std::string(row.english) + " must be " + ListedWords(row);
}

std::string ListedWords(const TAssumptionRow& row) {
    const std::vector<std::string> words = row.words->words();
    std::string listed;
    for (std::size_t i = 0; i < words.size(); ++i)
        listed += (i == 0 ? "" : i + 1 == words.size() ? " or " : ", ") + words[i];
    return listed;
}

std::string ShortestText(double value) {
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, ec == std::errc() ? end : buffer);
}

std::optional<std::string> AssumptionsFault(const TAssumptions& a) {
    if (a.steel != kUnknownSteel && !SteelNamed(a.steel)) {
        std::string names;
        for (const TSteelGrade& grade : SteelGrades()) {
            names += ' ';
            names += grade.name;
        }
        return "unknown steel grade '" + a.steel + "'; the grades are" + names + " and " +
               std::string(kUnknownSteel);
    }
    const TAssumptionRow& grade = *AssumptionNamed("wireGrade");
    if (a.wireGrade != 1 && a.wireGrade != 2)
        return std::string(grade.english) + " must be " + ListedWords(grade);
    for (const TAssumptionRow& row : kAssumptions) {
        if (row.kind != TAssumptionKind::Number) {
            if (row.words->fault)
                if (std::optional<std::string> fault = row.words->fault(a)) return fault;
            continue;
        }
        const double value = a.*row.number;
        if (!(value >= row.min && value <= row.max))
            return std::string(row.english) +
                   (row.unit.empty() ? "" : " (" + std::string(row.unit) + ")") +
                   " must lie between " + ShortestText(row.min) + " and " + ShortestText(row.max);
    }
    if (a.barrierLayers != std::floor(a.barrierLayers))
        return std::string(AssumptionNamed("barrierLayers")->english) + " must be a whole number";
    return std::nullopt;
}

}  // namespace check
