#pragma once
// The header layout of the two recording kinds as the tool writes it: one entry per field with
// its file offset, width and whether it holds upper-case hexadecimal digits or plain text.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace mkrec {

enum class Kind { DL, PT };

struct FieldDef {
    std::string name; // option-style name, e.g. "ch1-vdiv"
    int offset; // file offset
    int width; // bytes
    bool hex; // hexadecimal digits (true) or text (false)
    std::string outOfRange; // the first text just past the valid values
};

int headerSize(Kind kind);
const std::vector<FieldDef> &fieldsOf(Kind kind);
const FieldDef *findField(Kind kind, const std::string &name);

// Upper-case hexadecimal text of a value with a fixed number of digits; throws when it does not fit.
std::string hexText(int64_t value, int width);

// The header bytes: starts from `values` (field name -> text, already of the field's width) and
// lays every field at its offset. Missing fields are filled with blanks.
std::string buildHeader(Kind kind, const std::map<std::string, std::string> &values);

} // namespace mkrec
