#include "tests/support/WorkedDesigns.h"

namespace worked {

namespace {

using Q = design::Quantity;

// A function, not a global: the tests' own globals are made from it.
std::vector<TText> OneSecondaryEntries() {
    return {{Q::Us1, "12"}, {Q::Is1, "2"}, {Q::A, "2.5"}, {Q::B, "2.5"}};
}

}  // namespace

const std::vector<TDesign>& Designs() {
    static const std::vector<TDesign> designs = {
        {"one secondary",
         OneSecondaryEntries(),
         {{Q::Us1, "12"},    {Q::Is1, "2.0"},     {Q::A, "2.50"},    {Q::B, "2.50"},
          {Q::Ps, "24.00"},  {Q::Pp, "30.00"},    {Q::Smin, "5.48"}, {Q::Susv, "6.25"},
          {Q::NpoV, "7.21"}, {Q::BrNS1, "95.2"},  {Q::BrNS2, "0.0"}, {Q::BrNS3, "0.0"},
          {Q::BrNS4, "0.0"}, {Q::BrNP, "1586.2"}, {Q::dp, "0.26"},   {Q::ds1, "1.0"},
          {Q::ds2, "0.0"},   {Q::ds3, "0.0"},     {Q::ds4, "0.0"},   {Q::Lp, "191.93"},
          {Q::Ls1, "12.52"}, {Q::Ls2, "0.00"},    {Q::Ls3, "0.00"},  {Q::Ls4, "0.00"}}},
        {"four secondaries",
         {{Q::Up, "230"},
          {Q::Us1, "12"},
          {Q::Is1, "1.5"},
          {Q::Us2, "24"},
          {Q::Is2, "0.5"},
          {Q::Us3, "6.3"},
          {Q::Is3, "3"},
          {Q::Us4, "5"},
          {Q::Is4, "0.2"},
          {Q::A, "2.8"},
          {Q::B, "3.2"}},
         {{Q::Up, "230"},     {Q::Is3, "3.0"},     {Q::A, "2.80"},      {Q::B, "3.20"},
          {Q::Ps, "49.90"},   {Q::Pp, "62.38"},    {Q::Smin, "7.90"},   {Q::Susv, "8.96"},
          {Q::NpoV, "5.03"},  {Q::BrNS1, "66.4"},  {Q::BrNS2, "132.8"}, {Q::BrNS3, "34.9"},
          {Q::BrNS4, "27.7"}, {Q::BrNP, "1156.9"}, {Q::dp, "0.37"},     {Q::ds1, "0.9"},
          {Q::ds2, "0.5"},    {Q::ds3, "1.2"},     {Q::ds4, "0.3"},     {Q::Lp, "166.59"},
          {Q::Ls1, "10.36"},  {Q::Ls2, "20.72"},   {Q::Ls3, "5.44"},    {Q::Ls4, "4.32"}}},
        // The core's area below the minimum: turns per volt go to 0, the stage-2 texts stay.
        {"core too small keeps the stage-2 texts",
         [] {
             std::vector<TText> entries = OneSecondaryEntries();
             entries.push_back({Q::A, "2"});
             return entries;
         }(),
         {{Q::A, "2.00"},
          {Q::Susv, "5.00"},
          {Q::NpoV, "0.00"},
          {Q::BrNS1, "95.2"},
          {Q::BrNP, "1586.2"},
          {Q::dp, "0.26"},
          {Q::ds1, "1.0"},
          {Q::Lp, "191.93"},
          {Q::Ls1, "12.52"}},
         true},
    };
    return designs;
}

const TDesign& OneSecondary() {
    return Designs().front();
}

const TDesign& FourSecondaries() {
    return Designs()[1];
}

}  // namespace worked
