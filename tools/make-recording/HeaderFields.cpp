/*
 * Describes the fixed-width text headers of two recording kinds as tables of named fields with
 * offsets and widths, and builds a header from named values. buildHeader starts from headerSize
 * spaces and copies each supplied value into its field's slot. hexText turns a number into
 * zero-padded uppercase hexadecimal of a given width for such values.
 */
#include "HeaderFields.h"

#include <stdexcept>

namespace mkrec {

namespace {

// The fields lie back to back from offset 0 and end at 72, which matches headerSize for DL; the PT
// table likewise ends at 26.
const std::vector<FieldDef> kDlFields = {
    {"kind", 0, 2, false, "XX"},        {"index", 2, 2, true, "12"},        {"meas-time", 4, 8, true, "80000000"},
    {"time-unit", 12, 1, true, "G"},    {"ch1-vdiv", 13, 1, true, "8"},     {"ch2-vdiv", 14, 1, true, "8"},
    {"ch1-pos", 15, 3, true, "10C"},    {"ch2-pos", 18, 3, true, "10C"},    {"trig-setting", 21, 1, true, "5"},
    {"start-edge", 22, 1, true, "3"},   {"start-ch", 23, 1, true, "4"},     {"start-level", 24, 20, false, ""},
    {"end-edge", 44, 1, true, "3"},     {"end-ch", 45, 1, true, "4"},       {"end-level", 46, 20, false, ""},
    {"ch1-coupling", 66, 1, true, "2"}, {"ch2-coupling", 67, 1, true, "2"}, {"ch1-probe", 68, 1, true, "3"},
    {"ch2-probe", 69, 1, true, "3"},    {"status", 70, 2, false, "ok"},
};

const std::vector<FieldDef> kPtFields = {
    {"kind", 0, 2, false, "XX"},        {"index", 2, 2, true, "17"},        {"count", 4, 8, true, "80000000"},
    {"ch1-vdiv", 12, 1, true, "8"},     {"ch2-vdiv", 13, 1, true, "8"},     {"ch1-pos", 14, 3, true, "10C"},
    {"ch2-pos", 17, 3, true, "10C"},    {"field18", 20, 1, true, "4"},      {"field19", 21, 1, true, "3"},
    {"ch1-coupling", 22, 1, true, "2"}, {"ch2-coupling", 23, 1, true, "2"}, {"ch1-probe", 24, 1, true, "3"},
    {"ch2-probe", 25, 1, true, "3"},
};

} // namespace

int headerSize(Kind kind)
{
    return kind == Kind::DL ? 72 : 26;
}

const std::vector<FieldDef> &fieldsOf(Kind kind)
{
    return kind == Kind::DL ? kDlFields : kPtFields;
}

const FieldDef *findField(Kind kind, const std::string &name)
{
    for (const FieldDef &f : fieldsOf(kind)) {
        if (f.name == name) {
            return &f;
        }
    }
    return nullptr;
}

std::string hexText(int64_t value, int width)
{
    static const char digits[] = "0123456789ABCDEF";
    if (value < 0) {
        throw std::invalid_argument("negative value " + std::to_string(value));
    }
    // Digits fill from the right, and any value left over after width digits means the number does
    // not fit. For example, 267 in width 3 gives 10B, while 16 in width 1 leaves 1 over and
    // throws.
    std::string text(static_cast<size_t>(width), '0');
    int64_t rest = value;
    for (int i = width - 1; i >= 0; --i) {
        text[static_cast<size_t>(i)] = digits[rest % 16];
        rest /= 16;
    }
    if (rest != 0) {
        throw std::invalid_argument("value " + std::to_string(value) + " does not fit in " + std::to_string(width) +
                                    " hexadecimal digits");
    }
    return text;
}

std::string buildHeader(Kind kind, const std::map<std::string, std::string> &values)
{
    std::string header(static_cast<size_t>(headerSize(kind)), ' ');
    for (const FieldDef &f : fieldsOf(kind)) {
        const auto it = values.find(f.name);
        // Fields without a value stay as spaces, and names not in the table are ignored.
        if (it == values.end()) {
            continue;
        }
        // A value must have exactly the field's width, because it is never padded or cut.
        if (static_cast<int>(it->second.size()) != f.width) {
            throw std::invalid_argument("field " + f.name + " needs " + std::to_string(f.width) + " bytes, got \"" +
                                        it->second + "\"");
        }
        header.replace(static_cast<size_t>(f.offset), static_cast<size_t>(f.width), it->second);
    }
    return header;
}

} // namespace mkrec
