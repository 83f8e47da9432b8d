#include "cli/CurvesOutput.h"

#include <charconv>
#include <sstream>

#include "cli/Json.h"
#include "safefile/SafeFile.h"

namespace cli {

namespace {

using check::FixedText;

// A cell of the CSV: the shortest text that reads back as the same double, with a point.
std::string Cell(double value) {
    char text[32];
    return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

std::string OptionalCell(const std::optional<double>& value) {
    return value ? Cell(*value) : "";
}

std::string OptionalJsonNumber(const std::optional<double>& value) {
    return value ? JsonNumber(*value) : "null";
}

// The makers' figure at `ambientC`, when their table has one.
std::optional<double> MakersVA(const check::TDeratingCurve& d, double ambientC) {
    for (const check::TDeratingPoint& m : d.makers)
        if (m.ambientC == ambientC) return m.outputVA;
    return std::nullopt;
}

}  // namespace

std::string CurvesLines(const check::TCurves& c, const design::TNumberFormat& f) {
    std::ostringstream out;
    if (c.load) {
        for (const check::TLoadPoint& p : c.load->points) {
            out << "Load curve   load " << FixedText(p.loadFraction * 100, 0, f) << " %: winding "
                << FixedText(p.windingC, 1, f) << " C";
            for (std::size_t k = 0; k < p.secondariesV.size(); ++k)
                out << ", " << c.load->labels[k] << ' ' << FixedText(p.secondariesV[k], 2, f)
                    << (c.load->rectified[k] ? " V DC" : " V");
            out << '\n';
        }
        if (c.load->classLimitC)
            out << "Load curve   class limit " << FixedText(*c.load->classLimitC, 0, f) << " C\n";
        out << "Load curve   no-load limit " << FixedText(c.load->noLoadRatioLimit, 2, f)
            << " x the rated load's voltage\n";
    }
    out << "Derating    ";
    const char* separator = " ";
    for (const check::TDeratingPoint& p : c.derating.points) {
        out << separator << FixedText(p.ambientC, 0, f) << " C "
            << (p.outputVA ? FixedText(*p.outputVA, 1, f) + " VA" : std::string("none"));
        separator = ", ";
    }
    out << '\n';
    if (!c.derating.makers.empty()) {
        out << "Makers      ";
        separator = " ";
        for (const check::TDeratingPoint& m : c.derating.makers) {
            out << separator << FixedText(m.ambientC, 0, f) << " C " << FixedText(*m.outputVA, 1, f)
                << " VA";
            separator = ", ";
        }
        out << " (their shares of ours at " << FixedText(check::kMakersRatedAmbientC, 0, f)
            << " C)\n";
    }
    return out.str();
}

std::string CurvesJson(const check::TCurves& c) {
    std::string load = "[", secondaries = "[";
    if (c.load) {
        for (const check::TLoadPoint& p : c.load->points) {
            std::string volts = "[";
            for (const double v : p.secondariesV)
                volts += (volts.size() > 1 ? ", " : "") + JsonNumber(v);
            load += (load.size() > 1 ? ", " : "") +
                    Object({Member("load_fraction", JsonNumber(p.loadFraction)),
                            Member("winding_C", JsonNumber(p.windingC)),
                            Member("secondaries_V", volts + ']')});
        }
        for (std::size_t k = 0; k < c.load->labels.size(); ++k)
            secondaries += (secondaries.size() > 1 ? ", " : "") +
                           Object({Member("label", Json(c.load->labels[k])),
                                   Member("rectified", c.load->rectified[k] ? "true" : "false")});
    }
    std::string derating = "[", makers = "[";
    for (const check::TDeratingPoint& p : c.derating.points)
        derating += (derating.size() > 1 ? ", " : "") +
                    Object({Member("ambient_C", JsonNumber(p.ambientC)),
                            Member("output_VA", OptionalJsonNumber(p.outputVA))});
    for (std::size_t k = 0; k < c.derating.makers.size(); ++k) {
        const check::TDeratingPoint& m = c.derating.makers[k];
        makers += (makers.size() > 1 ? ", " : "") +
                  Object({Member("ambient_C", JsonNumber(m.ambientC)),
                          Member("share", JsonNumber(check::MakersDerating()[k].share)),
                          Member("output_VA", OptionalJsonNumber(m.outputVA))});
    }
    return Object(
        {Member("load", load + ']'), Member("secondaries", secondaries + ']'),
         Member("class_limit_C", OptionalJsonNumber(c.load ? c.load->classLimitC : std::nullopt)),
         Member("no_load_voltage_ratio_limit",
                c.load ? JsonNumber(c.load->noLoadRatioLimit) : "null"),
         Member("derating", derating + ']'), Member("makers_derating", makers + ']')});
}

std::string CurvesCsv(const check::TCurves& c) {
    const std::size_t n = c.load ? c.load->labels.size() : 0;
    std::string csv = "curve,load_fraction,winding_C";
    for (std::size_t k = 0; k < n; ++k)
        csv += ',' + c.load->labels[k] + (c.load->rectified[k] ? "_V_DC" : "_V");
    csv += ",ambient_C,output_VA,makers_output_VA\n";
    if (c.load)
        for (const check::TLoadPoint& p : c.load->points) {
            csv += "load," + Cell(p.loadFraction) + ',' + Cell(p.windingC);
            for (const double v : p.secondariesV) csv += ',' + Cell(v);
            csv += ",,,\n";
        }
    for (const check::TDeratingPoint& p : c.derating.points)
        csv += "derating,,," + std::string(n, ',') + Cell(p.ambientC) + ',' +
               OptionalCell(p.outputVA) + ',' + OptionalCell(MakersVA(c.derating, p.ambientC)) +
               '\n';
    return csv;
}

bool WriteCurvesCsv(const design::TDesignState& state, const check::TAssumptions& a,
                    const check::TLoads& loads, const std::string& path, std::ostream& err) {
    const check::TDesignTexts texts = check::TextsOf(state);
    const std::string csv =
        CurvesCsv(check::CurvesOf(texts, check::CheckDesign(texts, a, loads), a));
    if (const auto fault = safefile::WriteFileSafely(path, csv)) {
        err << "trafo-calc: Cannot create file \"" << path << "\". " << fault->explanation << '\n';
        return false;
    }
    return true;
}

}  // namespace cli
