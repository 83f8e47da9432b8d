#include "check/Words.h"

#include <charconv>
#include <cmath>

#include "check/DesignCheck.h"
#include "design/Faults.h"

namespace check {

std::string FixedText(double value, int decimals, const design::TNumberFormat& format) {
    if (!std::isfinite(value)) return "-";
    char buffer[512];  // any double, fixed
    const auto [end, ec] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    std::string text(buffer, ec == std::errc() ? end : buffer);
    // A value that rounds to zero reads 0, never -0.
    if (text.starts_with('-') && text.find_first_not_of("-0.") == std::string::npos)
        text.erase(0, 1);
    const std::size_t point = text.find('.');
    if (point != std::string::npos) text.replace(point, 1, format.decimal);
    return text;
}

std::string_view ReasonCode(TReason reason) {
    switch (reason) {
        case TReason::NoCore:
            return "no_core";
        case TReason::NoPrimaryVoltage:
            return "no_primary_voltage";
        case TReason::NoFrequency:
            return "no_frequency";
        case TReason::CoreTooSmall:
            return "core_too_small";
        case TReason::CalculationFault:
            return "calculation_fault";
        case TReason::NoSecondary:
            return "no_secondary";
        case TReason::WireTooThick:
            return "wire_too_thick";
        case TReason::BobbinTooShort:
            return "bobbin_too_short";
    }
    return {};
}

std::string ReasonText(const TCheck& check) {
    switch (*check.reason) {
        case TReason::NoCore:
            return "Jezgro nije zadato: unesite širinu srednjeg stuba A i debljinu paketa B u "
                   "centimetrima.";
        case TReason::NoPrimaryVoltage:
            return "Ulazni napon primara nije zadat: unesite ga (Up).";
        case TReason::NoFrequency:
            return "Frekvenca mreže nije zadata: unesite frekvencu (obično 50 Hz).";
        case TReason::CoreTooSmall:
            return "Jezgro nema presek: A × B na dve decimale (Susv) je 0 cm². Unesite širinu "
                   "srednjeg stuba A i debljinu paketa B u centimetrima.";
        case TReason::CalculationFault:
            return "Proračun ovog dizajna se prekida greškom „" +
                   design::ErrorBoxText(check.calculationFault) +
                   "“, pa su rezultati u glavnom prozoru od ranijeg proračuna. Ispravite unete "
                   "vrednosti (na primer napon ili struju manju od nule).";
        case TReason::NoSecondary:
            return "Nijedan sekundar nije zadat: unesite napon i struju bar jednog sekundara.";
        case TReason::WireTooThick:
            return "Za ovu struju treba žica deblja od 5 mm, najdeblje lakirane žice: smanjite "
                   "struju namotaja ili povećajte gustinu struje primara ili sekundara.";
        case TReason::BobbinTooShort:
            return "Namotaj ne može da stane na kalem: kalem je prekratak i za jedan zavojak "
                   "žice, ili namotaj ima nemoguće mnogo zavojaka. Uzmite veće jezgro (veće A) ili "
                   "proverite napone.";
    }
    return {};
}

std::string_view FitCode(TFit fit) {
    switch (fit) {
        case TFit::Yes:
            return "yes";
        case TFit::Tight:
            return "tight";
        case TFit::No:
            return "no";
    }
    return {};
}

std::string_view StyleCode(TWindingStyle style) {
    return style == TWindingStyle::Random ? "random" : "layered";
}

std::string_view StyleChoiceCode(TStyleChoice choice) {
    switch (choice) {
        case TStyleChoice::Auto:
            return "auto";
        case TStyleChoice::Layered:
            return "layered";
        case TStyleChoice::Random:
            return "random";
    }
    return {};
}

std::optional<TStyleChoice> StyleChoiceNamed(std::string_view code) {
    for (const TStyleChoice choice :
         {TStyleChoice::Auto, TStyleChoice::Layered, TStyleChoice::Random})
        if (StyleChoiceCode(choice) == code) return choice;
    return std::nullopt;
}

}  // namespace check
