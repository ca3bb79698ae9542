#pragma once
// A small writer of JSON objects and arrays at the end of a string, for --json's records: a member
// is one call, and the commas, quotes and closing brackets come out right by themselves.

#include "cli/output.h"
#include "core/colour.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tintlore::cli {

class JsonArray;

class JsonObject {
public:
    // Opens an object at the end of `out`; End() closes it.
    explicit JsonObject(std::string& out) : out_(out) { out_.push_back('{'); }

    // UTF-8 text; what is not valid UTF-8 is repaired (U+FFFD).
    JsonObject& String(std::string_view key, std::string_view utf8) {
        AppendJsonString(Key(key), utf8);
        return *this;
    }
    JsonObject& String(std::string_view key, std::u16string_view text) {
        AppendJsonString(Key(key), text);
        return *this;
    }
    // A file name: a string when it is UTF-8, else {"bytes": its base64}.
    JsonObject& Path(std::string_view key, std::string_view bytes) {
        AppendJsonPath(Key(key), bytes);
        return *this;
    }
    JsonObject& Number(std::string_view key, std::uint64_t value) {
        AppendDecimal(Key(key), value);
        return *this;
    }
    // Fixed-point with `decimals` digits after the point; null when there is no value.
    JsonObject& Fixed(std::string_view key, std::optional<double> value, int decimals) {
        std::string& out = Key(key);
        if (value)
            AppendFixed(out, *value, decimals);
        else
            out += "null";
        return *this;
    }
    JsonObject& Bool(std::string_view key, bool value) {
        Key(key) += value ? "true" : "false";
        return *this;
    }
    JsonObject& Null(std::string_view key) {
        Key(key) += "null";
        return *this;
    }
    // "$" and eight upper-case hex digits.
    JsonObject& Hex8(std::string_view key, std::uint32_t value) {
        std::string& out = Key(key);
        out.push_back('"');
        AppendHex8(out, value);
        out.push_back('"');
        return *this;
    }
    // "#RRGGBB" of an ordinary colour; null for one with no RGB.
    JsonObject& CssRgb(std::string_view key, TColor colour) { return Rgb(key, colour, AppendCssRgb); }
    // "$FFRRGGBB", the opaque FMX alpha colour of an ordinary colour; null for one with no RGB.
    JsonObject& Fmx(std::string_view key, TColor colour) { return Rgb(key, colour, AppendFmx); }
    // A value already written as JSON.
    JsonObject& Json(std::string_view key, std::string_view json) {
        Key(key) += json;
        return *this;
    }
    // The members of an object written before (kept, since records repeat it), braces and all.
    JsonObject& Members(std::string_view object) {
        const std::string_view members = object.substr(1, object.size() - 2);
        if (members.empty()) return *this;
        if (!first_) out_.push_back(',');
        first_ = false;
        out_ += members;
        return *this;
    }
    JsonArray Array(std::string_view key);
    void End() { out_.push_back('}'); }

private:
    JsonObject& Rgb(std::string_view key, TColor colour, void (*append)(std::string&, TColor)) {
        std::string& out = Key(key);
        if (TopByteOf(colour) != 0) {
            out += "null";
            return *this;
        }
        out.push_back('"');
        append(out, colour);
        out.push_back('"');
        return *this;
    }

    std::string& Key(std::string_view key) {
        out_ += first_ ? "\"" : ",\"";
        first_ = false;
        out_ += key;
        out_ += "\":";
        return out_;
    }

    std::string& out_;
    bool first_ = true;
};

class JsonArray {
public:
    // Opens an array at the end of `out`; End() closes it.
    explicit JsonArray(std::string& out) : out_(out) { out_.push_back('['); }

    // The next element, an object.
    JsonObject Object() {
        if (!first_) out_.push_back(',');
        first_ = false;
        return JsonObject(out_);
    }
    void End() { out_.push_back(']'); }

private:
    std::string& out_;
    bool first_ = true;
};

inline JsonArray JsonObject::Array(std::string_view key) { return JsonArray(Key(key)); }

} // namespace tintlore::cli
