#pragma once
// Command-line options of make-recording.
#include "HeaderFields.h"
#include "SignalGenerator.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace mkrec {

struct Options {
    bool help = false;
    std::string out;
    Kind kind = Kind::DL;
    // Header fields as text of their exact width, keyed by field name (see HeaderFields.cpp).
    std::map<std::string, std::string> fields;
    std::vector<std::string> badHex; // fields whose first digit becomes a non-digit
    std::vector<std::string> outOfRange; // fields set to the first value past their range
    int64_t truncateTo = -1; // cut the whole file to this many bytes
    // Samples.
    SignalSpec signal[2];
    double freqHz[2] = {0.0, 0.0}; // when set, replaces the period (uses the sampling rate)
    int64_t samples = 8192; // sample pairs
    bool oddByte = false;
};

// Parses argv; throws std::invalid_argument with a message for anything it cannot use.
Options parseOptions(int argc, char **argv);

const char *helpText();

} // namespace mkrec
