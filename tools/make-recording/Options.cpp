/*
 * Turns the command line into an Options record in three passes. A first pass over the split
 * arguments only settles the kind, because the field table and the defaults depend on it.
 * setDefaults then gives every header field of that kind its text, and a second pass applies each
 * option in command-line order, so a later option overwrites an earlier one on the same field.
 * Numbers become fixed-width upper-case hex text through setNumber, and anything unusable throws
 * std::invalid_argument. Finally the breaking options are laid over the finished fields, and
 * channel offsets and frequency-based periods are worked out from the final header texts.
 */
#include "Options.h"

#include "common/MyTables.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace mkrec {

namespace {

// Decimal, or hexadecimal after "0x": a leading zero does not make "010" octal.
int64_t toInt(const std::string &name, const std::string &text)
{
    // The sign is skipped only for the prefix test; strtoll still reads it, so "-0x10" is parsed
    // in base 16 as -16.
    const size_t sign = (!text.empty() && (text[0] == '-' || text[0] == '+')) ? 1 : 0;
    // Hex needs at least one digit after "0x": "0x" alone is read in base 10, stops at the 'x' and
    // is rejected, while "010" is decimal 10.
    const bool hex = text.size() > sign + 2 && text[sign] == '0' && (text[sign + 1] == 'x' || text[sign + 1] == 'X');
    // Cleared so that only an ERANGE from this call, not an older errno value, rejects a number
    // too large for long long.
    errno = 0;
    char *end = nullptr;
    const long long v = std::strtoll(text.c_str(), &end, hex ? 16 : 10);
    // An unparsed tail (end not at the terminator) or empty text throws, with the option name in
    // the message.
    if (text.empty() || *end != '\0' || errno != 0) {
        throw std::invalid_argument("--" + name + ": not an integer: \"" + text + "\"");
    }
    return v;
}

// Takes only what strtod reads as the whole string; "inf" and "nan" parse but fail the finiteness
// test, and an overflow or underflow that sets errno also throws.
double toDouble(const std::string &name, const std::string &text)
{
    errno = 0;
    char *end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    if (text.empty() || *end != '\0' || errno != 0 || !std::isfinite(v)) {
        throw std::invalid_argument("--" + name + ": not a finite number: \"" + text + "\"");
    }
    return v;
}

// The text of a header field from a number: formatted as upper-case hexadecimal of the field's width.
void setNumber(Options &o, const std::string &field, const std::string &option, const std::string &text)
{
    // The field table depends on the kind, so a field that only the other kind has is refused
    // here.
    const FieldDef *f = findField(o.kind, field);
    if (!f) {
        throw std::invalid_argument("--" + option + " does not exist for this kind");
    }
    // hexText sizes the text to the field, e.g. 139 for the three-byte ch1-pos becomes "08B"; a
    // value too wide for the field throws there.
    o.fields[field] = hexText(toInt(option, text), f->width);
}

std::string padText(const std::string &text, int width)
{
    // Longer text throws rather than being cut; shorter text is right-padded, e.g. "0mV" at width
    // 20 becomes "0mV" followed by 17 blanks.
    if (static_cast<int>(text.size()) > width) {
        throw std::invalid_argument("text \"" + text + "\" is longer than " + std::to_string(width) + " bytes");
    }
    return text + std::string(static_cast<size_t>(width) - text.size(), ' ');
}

// Gives each field of the current kind a starting text of its exact width; o.kind must already be
// final because the DL and PT sets of keys differ, and options parsed afterwards overwrite these
// entries.
void setDefaults(Options &o)
{
    o.fields["kind"] = o.kind == Kind::DL ? "DL" : "PT";
    o.fields["index"] = "00";
    o.fields["ch1-vdiv"] = "3";
    o.fields["ch2-vdiv"] = "3";
    // 139 in three hex digits is "08B"; the offset code in parseOptions turns it into the zero
    // level 267 - 139 = 128.
    o.fields["ch1-pos"] = hexText(139, 3); // zero line at level 128
    o.fields["ch2-pos"] = hexText(139, 3);
    o.fields["ch1-coupling"] = "0";
    o.fields["ch2-coupling"] = "0";
    o.fields["ch1-probe"] = "0";
    o.fields["ch2-probe"] = "0";
    if (o.kind == Kind::DL) {
        // Eight digits: "00000001".
        o.fields["meas-time"] = hexText(1, 8);
        o.fields["time-unit"] = "1";
        o.fields["trig-setting"] = "0";
        o.fields["start-edge"] = "0";
        o.fields["start-ch"] = "0";
        o.fields["start-level"] = padText("0mV", 20);
        o.fields["end-edge"] = "0";
        o.fields["end-ch"] = "0";
        o.fields["end-level"] = padText("0mV", 20);
        o.fields["status"] = "OK";
    } else {
        // 1024 in eight digits is "00000400".
        o.fields["count"] = hexText(1024, 8);
        o.fields["field18"] = "0";
        o.fields["field19"] = "0";
    }
}

// Splits "--name=value" / "--name value".
struct Arg {
    std::string name;
    std::string value;
    // Stays false only for help and odd-byte given without "="; every other accepted argument
    // carries a value.
    bool hasValue = false;
};

} // namespace

const char *helpText()
{
    // Printed unchanged by main for --help.
    return R"(make-recording: writes a two-channel recording ("DL" or "PT" *.dat file).

Usage: make-recording --out FILE [options]

File:
  --out FILE              file to write (required)
  --kind DL|PT            recording kind (default DL)
  --samples N             number of sample pairs (default 8192)
  --odd-byte              append one trailing byte after the last pair

Header (numbers in decimal or 0x.. hexadecimal; written as upper-case hex digits):
  --index N               DL interval index (0..17) / PT rate index (0..22); default 0
  --meas-time N           DL measurement time (default 1)
  --time-unit N           DL time-unit code 0..15 (0 mSec, 1 Sec, 2 Min, 3 Hour, 9 --; default 1)
  --count N               PT sample count across the screen (default 1024)
  --chN-vdiv N            V/div index of channel N (1 or 2), default 3
  --chN-pos N             position as stored in the file (0..267), default 139 (zero at level 128)
  --chN-coupling N        0 DC, 1 AC (default 0)
  --chN-probe N           probe ratio 0 1:1, 1 10:1, 2 100:1 (default 0)
  --trig-setting N        DL trigger setting 0..4 (default 0)
  --start-edge N, --start-ch N, --end-edge N, --end-ch N     DL trigger edges and channels
  --start-level TEXT, --end-level TEXT                       DL trigger level texts (padded to 20)
  --status TEXT           DL end status, two characters (default OK)
  --field18 N, --field19 N                                   PT fields at offsets 20 and 21

Breaking fields (for rejection tests):
  --field NAME=TEXT       raw bytes for a field; TEXT must have the field's width
                          (level texts are padded with blanks)
  --bad-hex NAME          the field's first digit becomes "G"
  --out-of-range NAME     the field gets the first value past its valid range
  --kind-text XY          two raw kind bytes (wrong kind)
  --truncate N            cut the file to N bytes (a truncated header for N below the header size)
  Field names: kind index meas-time time-unit count ch1-vdiv ch2-vdiv ch1-pos ch2-pos
  trig-setting start-edge start-ch start-level end-edge end-ch end-level ch1-coupling ch2-coupling
  ch1-probe ch2-probe status field18 field19

Signals, per channel N (1 or 2):
  --chN-signal SHAPE      sine, square, triangle, noise, bursts, constant (default sine)
  --chN-period P          samples per cycle (per pulse for bursts), default 100
  --chN-freq HZ           frequency in hertz at the header's sampling rate (replaces the period)
  --chN-amp A             peak amplitude in levels (default 64)
  --chN-offset L          middle level (default: the channel's zero level, 267 - position)
  --chN-phase C           start phase in cycles (default 0)
  --chN-seed S            noise seed (default 1)
  --chN-burst-pulses K    pulses per burst (default 3)
  --chN-burst-every M     samples from one burst start to the next (default 4096)
  Levels are rounded to the nearest integer and clamped to 0..255.

  --help                  this text
)";
}

Options parseOptions(int argc, char **argv)
{
    std::vector<Arg> args;
    // Only these names take no value; any other name without "=" consumes the next argument
    // whatever it looks like, so "--out --kind" makes "--kind" the output file name.
    static const char *const flags[] = {"help", "odd-byte"};
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Every argument must begin with "--"; there are no positional arguments or short options.
        if (a.rfind("--", 0) != 0) {
            throw std::invalid_argument("unexpected argument \"" + a + "\"");
        }
        Arg arg;
        // Only the first '=' splits, so "--field=status=AB" gives name "field" and value
        // "status=AB", which the --field branch splits again.
        const size_t eq = a.find('=');
        if (eq != std::string::npos) {
            arg.name = a.substr(2, eq - 2);
            arg.value = a.substr(eq + 1);
            arg.hasValue = true;
        } else {
            arg.name = a.substr(2);
            bool isFlag = false;
            for (const char *f : flags) {
                isFlag = isFlag || arg.name == f;
            }
            if (!isFlag) {
                if (i + 1 >= argc) {
                    throw std::invalid_argument("--" + arg.name + " needs a value");
                }
                arg.value = argv[++i];
                arg.hasValue = true;
            }
        }
        args.push_back(arg);
    }

    Options o;
    // The kind decides the field table, so it is read first.
    for (const Arg &a : args) {
        // Every --kind is checked and the last valid one wins; an invalid one throws even when a
        // later one is valid.
        if (a.name == "kind") {
            if (a.value == "DL") {
                o.kind = Kind::DL;
            } else if (a.value == "PT") {
                o.kind = Kind::PT;
            } else {
                throw std::invalid_argument("--kind must be DL or PT");
            }
        }
    }
    // Runs after the kind is known and before the second pass, so the user's options replace the
    // defaults.
    setDefaults(o);
    // Remembers per channel whether --chN-offset was given, so the zero-level default computed at
    // the end does not override it.
    bool offsetGiven[2] = {false, false};

    for (const Arg &a : args) {
        const std::string &n = a.name;
        const std::string &v = a.value;
        if (n == "help") {
            // Only sets a flag; every other option is still parsed and can still throw before help
            // is shown.
            o.help = true;
        } else if (n == "kind") {
            // read above
        } else if (n == "out") {
            o.out = v;
        } else if (n == "samples") {
            // Zero is allowed and gives a file with only the header (plus the odd byte if asked).
            o.samples = toInt(n, v);
            if (o.samples < 0) {
                throw std::invalid_argument("--samples must not be negative");
            }
        } else if (n == "odd-byte") {
            // "--odd-byte=x" also lands here; its value is ignored.
            o.oddByte = true;
        } else if (n == "index" || n == "meas-time" || n == "time-unit" || n == "count" || n == "trig-setting" ||
                   n == "start-edge" || n == "start-ch" || n == "end-edge" || n == "end-ch" || n == "field18" ||
                   n == "field19") {
            // Option name and field name coincide for these numeric fields; setNumber refuses
            // those the current kind lacks.
            setNumber(o, n, n, v);
        } else if (n == "start-level" || n == "end-level") {
            if (o.kind != Kind::DL) {
                throw std::invalid_argument("--" + n + " exists for DL only");
            }
            // The level text is stored as given, blank-padded to 20, without checking its
            // contents.
            o.fields[n] = padText(v, 20);
        } else if (n == "status") {
            if (o.kind != Kind::DL) {
                throw std::invalid_argument("--status exists for DL only");
            }
            if (v.size() != 2) {
                throw std::invalid_argument("--status needs two characters");
            }
            o.fields[n] = v;
        } else if (n == "field") {
            const size_t eq = v.find('=');
            if (eq == std::string::npos) {
                throw std::invalid_argument("--field needs NAME=TEXT");
            }
            const std::string name = v.substr(0, eq);
            const FieldDef *f = findField(o.kind, name);
            if (!f) {
                throw std::invalid_argument("--field: no field \"" + name + "\" in this kind");
            }
            std::string text = v.substr(eq + 1);
            // Only non-hex fields of width 20 are padded; any other field must be given at exactly
            // its width, e.g. three characters for the three-byte ch1-pos.
            if (!f->hex && f->width == 20) {
                text = padText(text, 20);
            }
            if (static_cast<int>(text.size()) != f->width) {
                throw std::invalid_argument("--field " + name + " needs exactly " + std::to_string(f->width) +
                                            " bytes");
            }
            o.fields[name] = text;
        } else if (n == "bad-hex" || n == "out-of-range") {
            const FieldDef *f = findField(o.kind, v);
            // bad-hex is refused for text fields and out-of-range for fields without an outOfRange
            // text, since neither could produce a broken value.
            if (!f || (n == "bad-hex" && !f->hex) || (n == "out-of-range" && f->outOfRange.empty())) {
                throw std::invalid_argument("--" + n + ": unusable field \"" + v + "\"");
            }
            (n == "bad-hex" ? o.badHex : o.outOfRange).push_back(v);
        } else if (n == "kind-text") {
            if (v.size() != 2) {
                throw std::invalid_argument("--kind-text needs two characters");
            }
            // Changes only the kind bytes; o.kind and the field table stay those chosen by --kind.
            o.fields["kind"] = v;
        } else if (n == "truncate") {
            // Zero is accepted; truncateTo stays -1 (no cut) unless given.
            o.truncateTo = toInt(n, v);
            if (o.truncateTo < 0) {
                throw std::invalid_argument("--truncate must not be negative");
            }
        } else if (n.size() > 4 && (n.rfind("ch1-", 0) == 0 || n.rfind("ch2-", 0) == 0)) {
            // The prefix test guarantees n[2] is '1' or '2', so c is 0 or 1; a bare "ch1-" is too
            // short and falls to the unknown-option branch.
            const int c = n[2] - '1';
            const std::string what = n.substr(4);
            SignalSpec &s = o.signal[c];
            if (what == "vdiv" || what == "pos" || what == "coupling" || what == "probe") {
                // The full name, such as "ch2-probe", is the field name.
                setNumber(o, n, n, v);
            } else if (what == "signal") {
                if (!shapeFromName(v, s.shape)) {
                    throw std::invalid_argument("--" + n + ": unknown shape \"" + v + "\"");
                }
            } else if (what == "period") {
                s.period = toDouble(n, v);
                // Zero and negative periods are refused; a period set here is still replaced at
                // the end when --chN-freq is given, in any order.
                if (!(s.period > 0.0)) {
                    throw std::invalid_argument("--" + n + " must be above 0");
                }
            } else if (what == "freq") {
                o.freqHz[c] = toDouble(n, v);
                if (!(o.freqHz[c] > 0.0)) {
                    throw std::invalid_argument("--" + n + " must be above 0");
                }
            } else if (what == "amp") {
                // Amplitude is unchecked: a negative value turns the wave upside down, and the
                // generator clamps levels to 0..255.
                s.amplitude = toDouble(n, v);
            } else if (what == "offset") {
                s.offset = toDouble(n, v);
                offsetGiven[c] = true;
            } else if (what == "phase") {
                s.phase = toDouble(n, v);
            } else if (what == "seed") {
                // A negative seed wraps to a large unsigned value.
                s.seed = static_cast<uint64_t>(toInt(n, v));
            } else if (what == "burst-pulses") {
                s.burstPulses = static_cast<int>(toInt(n, v));
                if (s.burstPulses < 1) {
                    throw std::invalid_argument("--" + n + " must be 1 or more");
                }
            } else if (what == "burst-every") {
                s.burstEvery = toInt(n, v);
                if (s.burstEvery < 1) {
                    throw std::invalid_argument("--" + n + " must be 1 or more");
                }
            } else {
                throw std::invalid_argument("unknown option --" + n);
            }
        } else {
            throw std::invalid_argument("unknown option --" + n);
        }
    }
    // With --help the record returns before --out is required and before the breaking options are
    // applied.
    if (o.help) {
        return o;
    }
    if (o.out.empty()) {
        throw std::invalid_argument("--out is required");
    }

    // Out-of-range texts go first, so a field named in both lists ends with its out-of-range text
    // whose first byte is then 'G'.
    for (const std::string &name : o.outOfRange) {
        o.fields[name] = findField(o.kind, name)->outOfRange;
    }
    for (const std::string &name : o.badHex) {
        // Replaces only the first byte, keeping the field's width.
        o.fields[name][0] = 'G';
    }

    // Default offsets: the channel's zero level; frequencies through the sampling rate.
    for (int c = 0; c < 2; ++c) {
        if (!offsetGiven[c]) {
            // Reads the final position text after --field and the breaking options: the default
            // "08B" gives 267 - 139 = 128, while text that strtol cannot read to the end (e.g.
            // after --bad-hex) falls back to 128.
            const std::string &pos = o.fields[c == 0 ? "ch1-pos" : "ch2-pos"];
            char *end = nullptr;
            const long p = std::strtol(pos.c_str(), &end, 16);
            o.signal[c].offset = (*end == '\0') ? 267.0 - static_cast<double>(p) : 128.0;
        }
        if (o.freqHz[c] > 0.0) {
            char *end = nullptr;
            // The rate index is read back from its hex header text, so a --field or --bad-hex on
            // index can make --chN-freq fail.
            const long idx = std::strtol(o.fields["index"].c_str(), &end, 16);
            double rate = 0.0;
            if (*end == '\0' && o.kind == Kind::DL && idx >= 0 && idx < static_cast<long>(DLSampleRates.size())) {
                rate = DLSampleRates[static_cast<size_t>(idx)];
            } else if (*end == '\0' && o.kind == Kind::PT && idx >= 0 &&
                       idx < static_cast<long>(PTSampleRates.size())) {
                rate = PTSampleRates[static_cast<size_t>(idx)];
            } else {
                throw std::invalid_argument("--ch" + std::to_string(c + 1) + "-freq needs a valid --index");
            }
            // Samples per cycle are rate over frequency, e.g. a rate of 1000 with 10 Hz gives a
            // period of 100; this replaces any --chN-period.
            o.signal[c].period = rate / o.freqHz[c];
        }
    }
    return o;
}

} // namespace mkrec
