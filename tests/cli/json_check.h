/*
 * Parses one JSON text into an owned tree of values by recursive descent. ParseJson wraps the text
 * in a reader and asks for the document, which reads one value and then demands that the input is
 * used up. ReadValue picks a branch by the next character and calls itself for array items and
 * object members; the reading methods share one position that only moves forward. A failure
 * travels up through each level as an empty optional, with no message and no partial tree. The
 * tree holds copies, so it can outlive the text.
 */
#pragma once
// A small strict JSON reader for the tests: enough to prove each output line is one JSON object and
// to read its members back. Numbers keep their text; strings are unescaped for \" \\ \n \r \t \uXXXX (BMP).

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tintlore::testing {

// The type decides which other fields carry meaning. A fresh value is Null with the rest empty,
// and that is just what reading null returns.
struct JsonValue {
    enum class Type { Null, Bool, Number, String, Array, Object } type = Type::Null;
    std::string text; // number text, string contents, "true"/"false"
    std::vector<JsonValue> items;
    // An object's members in order, as two lists: clang cannot hold a pair of this still incomplete type.
    std::vector<std::string> memberKeys;
    // Runs parallel to memberKeys: the value at index i belongs to the key at index i, so both
    // lists must grow together.
    std::vector<JsonValue> memberValues;

    // Searches in order, so the first of two equal keys wins. The pointer leads into this value
    // and lasts only as long as it does. An absent name gives nullptr, which is not the same as a
    // member that is there with type Null.
    const JsonValue* Member(std::string_view name) const {
        for (std::size_t i = 0; i < memberKeys.size(); ++i)
            if (memberKeys[i] == name) return &memberValues[i];
        return nullptr;
    }
    std::vector<std::string> Keys() const { return memberKeys; }
};

class JsonReader {
public:
    // Keeps only a view, so the characters must stay alive until reading is done.
    explicit JsonReader(std::string_view text) : text_(text) {}

    // The whole text must be exactly one value (blanks around it allowed).
    std::optional<JsonValue> ReadDocument() {
        auto value = ReadValue();
        SkipBlanks();
        // Leftover text fails the whole read: for "12 x" the position stops at 3 of 4.
        if (!value || pos_ != text_.size()) return std::nullopt;
        return value;
    }

private:
    void SkipBlanks() {
        while (pos_ < text_.size() &&
               (text_[pos_] == ' ' || text_[pos_] == '\t' || text_[pos_] == '\n' || text_[pos_] == '\r'))
            ++pos_;
    }
    // Blanks are skipped even when the character then does not match, so a failed call may still
    // move the position.
    bool Eat(char c) {
        SkipBlanks();
        if (pos_ < text_.size() && text_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }
    // Near the end substr is cut short and just compares unequal. Nothing checks what follows the
    // word: of "nullx" the x stays behind and fails the caller.
    bool EatWord(std::string_view word) {
        if (text_.substr(pos_, word.size()) != word) return false;
        pos_ += word.size();
        return true;
    }

    std::optional<std::string> ReadString() {
        if (!Eat('"')) return std::nullopt;
        std::string out;
        while (pos_ < text_.size()) {
            const char c = text_[pos_++];
            if (c == '"') return out;
            // The cast matters where char is signed: bytes of UTF-8 text from 0x80 up would be
            // negative and be refused as control characters.
            if (static_cast<unsigned char>(c) < 0x20) return std::nullopt;
            if (c != '\\') {
                out.push_back(c);
                continue;
            }
            if (pos_ >= text_.size()) return std::nullopt;
            const char e = text_[pos_++];
            switch (e) {
            case '"': out.push_back('"'); break;
            case '\\': out.push_back('\\'); break;
            case '/': out.push_back('/'); break;
            case 'n': out.push_back('\n'); break;
            case 'r': out.push_back('\r'); break;
            case 't': out.push_back('\t'); break;
            case 'b': out.push_back('\b'); break;
            case 'f': out.push_back('\f'); break;
            case 'u': {
                // Checked once for all four digits, so the loop below can index without looking at
                // the end again.
                if (pos_ + 4 > text_.size()) return std::nullopt;
                unsigned code = 0;
                for (int i = 0; i < 4; ++i) {
                    const char h = text_[pos_++];
                    code <<= 4;
                    if (h >= '0' && h <= '9')
                        code |= static_cast<unsigned>(h - '0');
                    else if (h >= 'a' && h <= 'f')
                        code |= static_cast<unsigned>(h - 'a' + 10);
                    else if (h >= 'A' && h <= 'F')
                        code |= static_cast<unsigned>(h - 'A' + 10);
                    else
                        return std::nullopt;
                }
                // Writes the code as one, two or three UTF-8 bytes. 0xE9 takes two: 0xC0 | 3 is C3
                // and 0x80 | 0x29 is A9. Four hex digits stop at 0xFFFF, so three bytes are
                // enough.
                if (code < 0x80) {
                    out.push_back(static_cast<char>(code));
                } else if (code < 0x800) {
                    out.push_back(static_cast<char>(0xC0 | (code >> 6)));
                    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
                } else {
                    out.push_back(static_cast<char>(0xE0 | (code >> 12)));
                    out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
                    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
                }
                break;
            }
            default: return std::nullopt;
            }
        }
        // The text ended before a closing quote.
        return std::nullopt;
    }

    std::optional<JsonValue> ReadValue() {
        SkipBlanks();
        if (pos_ >= text_.size()) return std::nullopt;
        JsonValue value;
        const char c = text_[pos_];
        if (c == '{') {
            ++pos_;
            value.type = JsonValue::Type::Object;
            if (Eat('}')) return value;
            do {
                // After a comma another key is required, so a trailing comma fails here at the
                // closing brace.
                auto key = ReadString();
                if (!key || !Eat(':')) return std::nullopt;
                auto member = ReadValue();
                if (!member) return std::nullopt;
                value.memberKeys.push_back(std::move(*key));
                value.memberValues.push_back(std::move(*member));
            } while (Eat(','));
            if (!Eat('}')) return std::nullopt;
            return value;
        }
        if (c == '[') {
            ++pos_;
            value.type = JsonValue::Type::Array;
            if (Eat(']')) return value;
            do {
                auto item = ReadValue();
                if (!item) return std::nullopt;
                value.items.push_back(std::move(*item));
            } while (Eat(','));
            if (!Eat(']')) return std::nullopt;
            return value;
        }
        if (c == '"') {
            auto s = ReadString();
            if (!s) return std::nullopt;
            value.type = JsonValue::Type::String;
            value.text = std::move(*s);
            return value;
        }
        if (EatWord("null")) return value;
        if (EatWord("true") || EatWord("false")) {
            value.type = JsonValue::Type::Bool;
            // The word is already eaten, so its last two letters tell which it was: "ue" is true,
            // "se" is false.
            value.text = text_[pos_ - 1] == 'e' && text_[pos_ - 2] == 'u' ? "true" : "false";
            return value;
        }
        // Numbers: -?digits(.digits)?([eE][+-]?digits)?
        const std::size_t start = pos_;
        // Whatever no branch above took lands here, so an unknown word such as nul fails at the
        // first call of digits.
        if (text_[pos_] == '-') ++pos_;
        // Tells whether at least one digit was passed; that is what refuses "1." and "2e+".
        auto digits = [&] {
            const std::size_t from = pos_;
            while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9') ++pos_;
            return pos_ > from;
        };
        if (!digits()) return std::nullopt;
        if (pos_ < text_.size() && text_[pos_] == '.') {
            ++pos_;
            if (!digits()) return std::nullopt;
        }
        if (pos_ < text_.size() && (text_[pos_] == 'e' || text_[pos_] == 'E')) {
            ++pos_;
            if (pos_ < text_.size() && (text_[pos_] == '+' || text_[pos_] == '-')) ++pos_;
            if (!digits()) return std::nullopt;
        }
        value.type = JsonValue::Type::Number;
        value.text = std::string(text_.substr(start, pos_ - start));
        return value;
    }

    std::string_view text_;
    std::size_t pos_ = 0;
};

inline std::optional<JsonValue> ParseJson(std::string_view text) { return JsonReader(text).ReadDocument(); }

} // namespace tintlore::testing
