/*
 * Reads a form's text by recursive descent in one left-to-right pass, with a single cursor that
 * the reading methods share and move. An object reads its properties and calls itself for its
 * children, while a value calls itself for list items and, through properties, for collection
 * items. The tree holds views into the text; a string is merely checked at first, and its
 * characters are decoded when asked for, by running a second parser over the value's span. A
 * syntax error is thrown as a Failure from whatever depth and caught at the public entry points,
 * so the methods between carry no error codes.
 */
#include "core/form_text.h"

#include "core/text.h"

#include <charconv>
#include <cstdlib>

namespace tintlore {

namespace {

// Setting bit 0x20 turns 'A' (0x41) into 'a' (0x61). The range test keeps every other byte as it
// is, including those above ASCII.
constexpr unsigned char Fold(unsigned char c) { return c >= 'A' && c <= 'Z' ? c | 0x20 : c; }
constexpr bool IsLetter(unsigned char c) { return Fold(c) >= 'a' && Fold(c) <= 'z'; }
constexpr bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }
constexpr bool IsHexDigit(unsigned char c) { return IsDigit(c) || (Fold(c) >= 'a' && Fold(c) <= 'f'); }
// Identifiers may hold any byte above ASCII too: Delphi allows Unicode names, written in UTF-8.
constexpr bool StartsIdent(unsigned char c) { return IsLetter(c) || c == '_' || c == '&' || c >= 0x80; }
// '&' may start a name but not continue one, so it is missing here. EndOfNumber uses the same test
// to see whether something is stuck to a number.
constexpr bool InIdent(unsigned char c) { return IsLetter(c) || IsDigit(c) || c == '_' || c >= 0x80; }

// Deeper than any real form; a bound so that hostile text cannot exhaust the stack.
constexpr int MaxDepth = 500;

// A null `out` makes this a no-op, which lets String serve both for checking a value and for
// decoding it.
void Append(std::string* out, char32_t c) {
    if (out != nullptr) AppendCodePointUtf8(*out, c);
}
// Takes a byte from a quoted piece as it stands in the text; no conversion happens here.
void Push(std::string* out, char c) {
    if (out != nullptr) out->push_back(c);
}

// Thrown by FailAt and caught in ParseForm and FormValue::Characters; it must not leave this file.
// Line and column are 1-based.
struct Failure {
    std::size_t line, column;
    std::string cause;
};

class Parser {
public:
    // The text is either a whole form or the span of one string value. In the second case lines
    // count from that span's start, which does no harm because Characters drops the failure's
    // place.
    explicit Parser(std::string_view text) : text_(text) {}

    // The characters of a string value the parser has read before.
    std::string Characters() {
        // No blanks are skipped first: the span of a String value begins right at its quote or
        // '#'.
        std::string out;
        String(&out);
        return out;
    }

    // The root object; `trailing` gets the place of any text after its end, which the IDE's own
    // reader never looks at either.
    FormObject Form(std::optional<FormError>& trailing) {
        // Blanks may stand before the root. Object itself expects its keyword at the cursor.
        SkipBlanks();
        FormObject root = Object(0);
        SkipBlanks();
        if (at_ < text_.size())
            trailing = FormError{line_, at_ - lineStart_ + 1, "text after the form's last 'end' ignored"};
        return root;
    }

private:
    // A place in the text, to point an error back at where a construct began.
    struct Mark {
        // The three belong together: restoring `at` alone after crossing a line end would leave
        // line and column numbers wrong for all that follows.
        std::size_t at, line, lineStart;
    };
    Mark Here() const { return {at_, line_, lineStart_}; }
    void Return(const Mark& mark) {
        at_ = mark.at;
        line_ = mark.line;
        lineStart_ = mark.lineStart;
    }

    [[noreturn]] void Fail(std::string cause) const { FailAt(Here(), std::move(cause)); }
    [[noreturn]] void FailAt(const Mark& mark, std::string cause) const {
        // The column counts bytes from the line's start: offset 12 on a line that starts at offset
        // 10 is column 3.
        throw Failure{mark.line, mark.at - mark.lineStart + 1, std::move(cause)};
    }

    // A name for a message: bytes that are not UTF-8, and control characters, as \xHH, so a message
    // stays one line of text whatever the form holds.
    static std::string Printable(std::string_view name) {
        static constexpr char Hex[] = "0123456789ABCDEF";
        std::string out;
        for (std::size_t i = 0; i < name.size();) {
            const auto c = static_cast<unsigned char>(name[i]);
            // The lead byte's high bits give the length of the UTF-8 sequence: 0xC3 starts two
            // bytes, 0xE2 three. 0 marks a byte that cannot start one.
            const std::size_t length = c < 0x80             ? 1
                                       : (c & 0xE0) == 0xC0 ? 2
                                       : (c & 0xF0) == 0xE0 ? 3
                                       : (c & 0xF8) == 0xF0 ? 4
                                                            : 0;
            // Also refuses a sequence cut off by the end of the name, the leads 0xC0 and 0xC1
            // (overlong forms of ASCII) and those above 0xF4 (beyond U+10FFFF).
            bool valid = length > 0 && i + length <= name.size() && !(c >= 0x80 && c < 0xC2) && c <= 0xF4;
            for (std::size_t k = 1; valid && k < length; ++k)
                valid = (static_cast<unsigned char>(name[i + k]) & 0xC0) == 0x80;
            if (valid && length == 1 && (c < 0x20 || c == 0x7F)) valid = false;
            if (!valid) {
                // Just one byte is escaped before trying again, so valid characters after a bad
                // byte still show. The bytes 41 E9 come out as A\xE9, since E9 would need two more
                // bytes.
                out += "\\x";
                out += Hex[c >> 4];
                out += Hex[c & 15];
                ++i;
                continue;
            }
            out.append(name.substr(i, length));
            i += length;
        }
        return out;
    }

    // The character at the cursor, for a message.
    std::string Shown() const {
        const unsigned char c = Peek();
        // Peek gives 0 at the end and for a NUL byte alike, so the end has to be tested before the
        // value of `c` is used.
        if (AtEnd()) return "the end of the text";
        if (c == '\n' || c == '\r') return "the line end";
        // A byte above ASCII may be just part of a character, so it is shown in hex rather than
        // put broken into the message.
        if (c < 0x20 || c >= 0x7F) {
            static constexpr char Hex[] = "0123456789ABCDEF";
            return std::string("byte \\x") + Hex[c >> 4] + Hex[c & 15];
        }
        return std::string("'") + static_cast<char>(c) + "'";
    }

    bool AtEnd() const { return at_ >= text_.size(); }
    // Past the end this gives 0, which is no letter, digit or identifier byte. Loops such as the
    // one in Name therefore stop at the end of the text without a test of their own.
    unsigned char Peek(std::size_t ahead = 0) const {
        return at_ + ahead < text_.size() ? static_cast<unsigned char>(text_[at_ + ahead]) : 0;
    }

    // The one place that counts lines going forward. Whatever may cross a line end has to do it
    // through here, or later errors and the `line` fields would be off.
    void SkipBlanks() {
        while (at_ < text_.size()) {
            const char c = text_[at_];
            if (c == ' ' || c == '\t' || c == '\f' || c == '\v' || c == '\0') {
                ++at_;
            } else if (c == '\n' || c == '\r') {
                ++at_;
                // CR LF is taken as one line end; without this the LF would count as a second
                // line.
                if (c == '\r' && at_ < text_.size() && text_[at_] == '\n') ++at_;
                ++line_;
                lineStart_ = at_;
            } else {
                break;
            }
        }
    }

    // Blanks on the same line only.
    void SkipSpaces() {
        while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t')) ++at_;
    }

    // A name; dotted when `dotted` (Font.Color, DataModule1.Table1, Vcl.StdCtrls.TButton).
    std::string_view Name(bool dotted) {
        // When no name starts here the result is empty and the cursor has not moved, so callers
        // can report the error at the right place.
        const std::size_t start = at_;
        if (!StartsIdent(Peek())) return {};
        ++at_;
        for (;;) {
            while (InIdent(Peek())) ++at_;
            // A dot is taken only when a name follows it, so "Table1." ends before the dot.
            if (dotted && Peek() == '.' && StartsIdent(Peek(1))) {
                // Steps over the dot and the first character together, because that character may
                // be '&', which InIdent would refuse.
                at_ += 2;
                continue;
            }
            break;
        }
        return text_.substr(start, at_ - start);
    }

    // When `ok` comes back false the returned kind means nothing. Object relies on that to try
    // each word in its body as a possible child keyword.
    static FormObjectKind KindOf(std::string_view word, bool& ok) {
        ok = true;
        if (EqualsAsciiNoCase(word, "object")) return FormObjectKind::Object;
        if (EqualsAsciiNoCase(word, "inherited")) return FormObjectKind::Inherited;
        if (EqualsAsciiNoCase(word, "inline")) return FormObjectKind::Inline;
        ok = false;
        return FormObjectKind::Object;
    }

    FormObject Object(int depth) {
        // The root has depth 0, so depths up to and including 500 are read.
        if (depth > MaxDepth) Fail("objects nested too deep");
        FormObject object;
        object.line = line_;
        object.column = at_ - lineStart_ + 1;
        const Mark keywordAt = Here();
        const std::string_view keyword = Name(false);
        bool ok = false;
        object.kind = KindOf(keyword, ok);
        if (!ok) FailAt(keywordAt, "'object', 'inherited' or 'inline' expected");
        SkipSpaces();
        // This may be the object's name or its class; the ':' looked for next decides. "object
        // Button1: TButton" gives both, "object TMenuItem" a class and an empty name.
        std::string_view first = Name(true);
        if (first.empty()) Fail("a name or class expected after '" + Printable(keyword) + "'");
        SkipSpaces();
        if (Peek() == ':') {
            ++at_;
            SkipSpaces();
            object.name = first;
            object.className = Name(true);
            if (object.className.empty()) Fail("a class name expected after ':'");
            SkipSpaces();
        } else {
            object.className = first;
        }
        if (Peek() == '[') object.index = Index();

        for (;;) {
            SkipBlanks();
            // Tested before reading a word, so that a form cut short names the object left open
            // instead of reporting an unexpected character.
            if (AtEnd())
                Fail("the text ends inside object " +
                     Printable(object.name.empty() ? object.className : object.name) + ": 'end' missing");
            const Mark wordAt = Here();
            const std::string_view word = Name(true);
            if (word.empty()) Fail("a property, an object or 'end' expected, not " + Shown());
            if (EqualsAsciiNoCase(word, "end")) return object;
            bool child = false;
            KindOf(word, child);
            if (child && (Peek() == ' ' || Peek() == '\t')) {
                // Goes back before the keyword, because Object reads it itself to get the kind,
                // line and column.
                Return(wordAt);
                object.children.push_back(Object(depth + 1));
                continue;
            }
            // Values go on counting from the object's depth: in an object at depth 3, an item of a
            // list property is read at depth 4. Objects and values nested in one another thus
            // share one limit.
            object.properties.push_back(Property(word, wordAt.line, depth));
        }
    }

    // Expects the cursor on '[' and leaves it after ']'.
    std::int64_t Index() {
        ++at_; // [
        SkipSpaces();
        const std::size_t start = at_;
        const Mark startMark = Here();
        if (Peek() == '-') ++at_;
        while (IsDigit(Peek())) ++at_;
        std::int64_t value = 0;
        const auto result = std::from_chars(text_.data() + start, text_.data() + at_, value);
        // Covers an index without digits, such as "[]" or "[-]", and one beyond 64 bits.
        if (result.ec != std::errc() || result.ptr != text_.data() + at_)
            FailAt(startMark, "an index expected");
        SkipSpaces();
        if (Peek() != ']') Fail("']' expected after the index");
        ++at_;
        return value;
    }

    // The caller has already read the name and passes its line, since the value may start on a
    // later one.
    FormProperty Property(std::string_view name, std::size_t line, int depth) {
        FormProperty property;
        property.name = name;
        property.line = line;
        SkipSpaces();
        if (Peek() != '=') Fail("'=' expected after property " + Printable(name));
        ++at_;
        // A long string starts on the next line.
        SkipBlanks();
        property.value = Value(depth);
        return property;
    }

    // The first byte, with a look at the next for a sign, decides the kind. Each branch must leave
    // the cursor just after the value's last byte, because `text` is cut from `start` to there.
    FormValue Value(int depth) {
        if (depth > MaxDepth) Fail("values nested too deep");
        FormValue value;
        const std::size_t start = at_;
        const Mark startMark = Here();
        const unsigned char c = Peek();
        if (c == '\'' || c == '#') {
            value.kind = FormValueKind::String;
            // Checks the syntax and finds the end, storing no characters.
            String(nullptr);
        } else if (c == '[') {
            value.kind = FormValueKind::Set;
            // Filled while still mutable, then handed over as a pointer to const, so copies of the
            // value can share the parts.
            auto parts = std::make_shared<FormValueParts>();
            Set(parts->members);
            value.parts = std::move(parts);
        } else if (c == '(') {
            value.kind = FormValueKind::List;
            auto parts = std::make_shared<FormValueParts>();
            ++at_;
            for (;;) {
                SkipBlanks();
                if (AtEnd()) FailAt(startMark, "the list has no ')'");
                if (Peek() == ')') break;
                // Commas in a list are optional and skipped like blanks: (1 2, 3) gives three
                // items.
                if (Peek() == ',') {
                    ++at_;
                    continue;
                }
                parts->items.push_back(Value(depth + 1));
            }
            ++at_;
            value.parts = std::move(parts);
        } else if (c == '<') {
            value.kind = FormValueKind::Collection;
            auto parts = std::make_shared<FormValueParts>();
            Collection(parts->collection, startMark, depth);
            value.parts = std::move(parts);
        } else if (c == '{') {
            value.kind = FormValueKind::Binary;
            Binary(startMark);
        } else if (IsDigit(c) || ((c == '-' || c == '+') && (IsDigit(Peek(1)) || Peek(1) == '$')) ||
                   c == '$') {
            Number(value);
        } else if (StartsIdent(c)) {
            value.kind = FormValueKind::Identifier;
            Name(true);
        } else if (AtEnd()) {
            Fail("the text ends where a value was expected");
        } else {
            Fail("a value expected, not " + Shown());
        }
        value.text = text_.substr(start, at_ - start);
        return value;
    }

    // Sets kind and number but not `text`, which is the caller's task. Set also calls this with a
    // throwaway value, just to check a member and find its end.
    void Number(FormValue& value) {
        const std::size_t start = at_;
        const Mark startMark = Here();
        bool negative = false;
        if (Peek() == '-' || Peek() == '+') {
            negative = Peek() == '-';
            ++at_;
        }
        if (Peek() == '$') {
            ++at_;
            const std::size_t digits = at_;
            while (IsHexDigit(Peek())) ++at_;
            if (at_ == digits) Fail("hex digits expected after '$'");
            // Hex is read unsigned so that all 64 bits can be used: $FFFFFFFFFFFFFFFF becomes -1,
            // and -$10 becomes 0 - 16, stored as -16. Larger hex numbers are an error, with no
            // fallback to a float as decimals have.
            std::uint64_t bits = 0;
            const auto result = std::from_chars(text_.data() + digits, text_.data() + at_, bits, 16);
            if (result.ec != std::errc()) FailAt(startMark, "the number is too large");
            value.kind = FormValueKind::Integer;
            value.integer = static_cast<std::int64_t>(negative ? 0 - bits : bits);
            EndOfNumber();
            return;
        }
        while (IsDigit(Peek())) ++at_;
        bool real = false;
        if (Peek() == '.' && IsDigit(Peek(1))) {
            real = true;
            ++at_;
            while (IsDigit(Peek())) ++at_;
        }
        // The 'e' counts as an exponent only when digits follow, with or without a sign. Otherwise
        // it is left for EndOfNumber to reject.
        if (Fold(Peek()) == 'e' &&
            (IsDigit(Peek(1)) || ((Peek(1) == '-' || Peek(1) == '+') && IsDigit(Peek(2))))) {
            real = true;
            // Passes the 'e' and the sign or first digit: in 2E-3 the loop below then reads the 3,
            // in 2E5 it finds nothing more.
            at_ += 2;
            while (IsDigit(Peek())) ++at_;
        }
        const std::string_view digits = text_.substr(start, at_ - start);
        if (real) {
            value.kind = FormValueKind::Float;
            // strtod needs a terminated string, which a view into the form text is not.
            value.number = std::strtod(std::string(digits).c_str(), nullptr);
            // The suffix must stand alone: in "1.5sec" the 's' is not taken, and EndOfNumber then
            // fails on it.
            if (const unsigned char s = Fold(Peek()); (s == 's' || s == 'c' || s == 'd') && !InIdent(Peek(1)))
                ++at_;
        } else if (const unsigned char s = Fold(Peek());
                   (s == 's' || s == 'c' || s == 'd') && !InIdent(Peek(1))) {
            // FMX writes whole Single values with their suffix too: Sizes = (450s 646s).
            ++at_;
            value.kind = FormValueKind::Float;
            value.number = std::strtod(std::string(digits).c_str(), nullptr);
        } else {
            value.kind = FormValueKind::Integer;
            // std::from_chars accepts a leading '-' but not a '+', so the plus is skipped.
            const std::size_t skip = digits[0] == '+' ? 1 : 0;
            const auto result =
                std::from_chars(digits.data() + skip, digits.data() + digits.size(), value.integer);
            // For example 9223372036854775808, one more than the largest 64-bit integer.
            if (result.ec != std::errc()) {
                // Beyond 64 bits: kept as a float, as the reader would.
                value.kind = FormValueKind::Float;
                value.number = std::strtod(std::string(digits).c_str(), nullptr);
            }
        }
        EndOfNumber();
    }

    // Without this, "12abc" would be read as 12 and "abc" taken for the next property or item.
    void EndOfNumber() {
        if (InIdent(Peek())) Fail("a number runs into " + Shown());
    }

    // Quoted pieces and #nn codes, joined directly or by '+' across blanks and lines; the characters
    // go to `out` unless it is null (checking only).
    void String(std::string* out) {
        char16_t high = 0; // a high surrogate from #nnnnn waiting for its low half
        // A high surrogate whose low half never came becomes U+FFFD. This must run before anything
        // else is written, to keep the characters in order.
        auto flushHigh = [&] {
            if (high != 0) Append(out, 0xFFFD);
            high = 0;
        };
        for (;;) {
            if (Peek() == '\'') {
                flushHigh();
                const Mark quote = Here();
                ++at_;
                for (;;) {
                    // A quoted piece cannot span lines; long strings are joined with '+' instead.
                    // Failing at the opening quote shows which string was left open.
                    if (AtEnd() || Peek() == '\n' || Peek() == '\r')
                        FailAt(quote, "the string has no closing quote");
                    if (Peek() == '\'') {
                        // Two quotes inside a piece stand for one: 'It''s' gives It's.
                        if (Peek(1) == '\'') {
                            Push(out, '\'');
                            at_ += 2;
                            continue;
                        }
                        ++at_;
                        break;
                    }
                    Push(out, text_[at_++]);
                }
            } else if (Peek() == '#') {
                const Mark codeAt = Here();
                ++at_;
                std::uint32_t code = 0;
                const int base = Peek() == '$' ? 16 : 10;
                if (base == 16) ++at_;
                const std::size_t digits = at_;
                while (base == 16 ? IsHexDigit(Peek()) : IsDigit(Peek())) ++at_;
                const auto result = std::from_chars(text_.data() + digits, text_.data() + at_, code, base);
                // Rejects '#' without digits, a code too big for 32 bits and one beyond the last
                // Unicode code point.
                if (at_ == digits || result.ec != std::errc() || code > 0x10FFFF)
                    FailAt(codeAt, "a character code expected after '#'");
                if (code >= 0xD800 && code <= 0xDBFF) {
                    // Two high surrogates in a row: the first is given up as U+FFFD and the new
                    // one waits instead.
                    flushHigh();
                    high = static_cast<char16_t>(code);
                } else if (code >= 0xDC00 && code <= 0xDFFF) {
                    // Joins a surrogate pair: #55357#56832 is D83D and DE00, so 0x10000 + (0x3D <<
                    // 10) + 0x200 = U+1F600. A pending high half also survives a '+' between the
                    // two codes.
                    if (high != 0)
                        Append(out,
                               0x10000 + ((static_cast<char32_t>(high) - 0xD800) << 10) + (code - 0xDC00));
                    else
                        Append(out, 0xFFFD);
                    high = 0;
                } else {
                    flushHigh();
                    Append(out, code);
                }
            } else {
                break;
            }
            // A '+' after blanks continues the string, on this line or the next.
            const Mark before = Here();
            SkipBlanks();
            if (Peek() == '+') {
                ++at_;
                SkipBlanks();
                if (Peek() != '\'' && Peek() != '#') Fail("a string expected after '+'");
                continue;
            }
            // No '+' came, so the blanks are given back; otherwise they would end up in the
            // value's `text`.
            Return(before);
            // Only a piece that touches the last one continues the string. In a list, 'a' 'b' is
            // therefore two items, while 'a'#13 is one.
            if (Peek() != '\'' && Peek() != '#') break;
        }
        // The string may end while a high surrogate still waits.
        flushHigh();
    }

    // Members are kept as written, numbers included; nothing is converted.
    void Set(std::vector<std::string_view>& members) {
        const Mark startMark = Here();
        ++at_;
        for (;;) {
            SkipBlanks();
            if (AtEnd()) FailAt(startMark, "the set has no ']'");
            if (Peek() == ']') break;
            const std::size_t member = at_;
            if (StartsIdent(Peek())) {
                Name(true);
            } else if (IsDigit(Peek()) || Peek() == '-' || Peek() == '$') {
                FormValue number;
                Number(number);
            } else {
                Fail("a set member expected, not " + Shown());
            }
            members.push_back(text_.substr(member, at_ - member));
            SkipBlanks();
            // Members need a comma between them, unlike list items. One before the ']' is
            // accepted, as in [fsBold,].
            if (Peek() == ',') {
                ++at_;
            } else if (Peek() != ']') {
                if (AtEnd()) FailAt(startMark, "the set has no ']'");
                Fail("',' or ']' expected in the set");
            }
        }
        ++at_;
    }

    // `startMark` is the place of the '<', so an unclosed collection is reported where it began.
    void Collection(std::vector<std::vector<FormProperty>>& items, const Mark& startMark, int depth) {
        ++at_;
        for (;;) {
            SkipBlanks();
            if (AtEnd()) FailAt(startMark, "the collection has no '>'");
            if (Peek() == '>') break;
            const std::string_view word = Name(false);
            if (!EqualsAsciiNoCase(word, "item")) Fail("'item' or '>' expected in the collection");
            SkipSpaces();
            // An item's index is checked and then dropped.
            if (Peek() == '[') Index();
            // The reference stays good through the loop below: nothing is added to `items` there,
            // and a nested collection fills parts of its own.
            std::vector<FormProperty>& item = items.emplace_back();
            for (;;) {
                SkipBlanks();
                if (AtEnd()) FailAt(startMark, "the collection's item has no 'end'");
                const std::size_t line = line_;
                const std::string_view name = Name(true);
                if (name.empty()) Fail("a property or 'end' expected, not " + Shown());
                // This 'end' closes the item alone; the collection goes on until '>'.
                if (EqualsAsciiNoCase(name, "end")) break;
                // One level deeper, so collections nested in items run into the limit in Value.
                item.push_back(Property(name, line, depth + 1));
            }
        }
        ++at_;
    }

    // Checks that there is nothing but hex digits and blanks up to '}'. The bytes are not decoded,
    // and the value keeps just its span.
    void Binary(const Mark& startMark) {
        ++at_;
        for (;;) {
            SkipBlanks();
            if (AtEnd()) FailAt(startMark, "the binary data has no '}'");
            if (Peek() == '}') break;
            if (!IsHexDigit(Peek())) Fail("hex digits expected in the binary data");
            ++at_;
        }
        ++at_;
    }

    // Not owned: every name and value in the tree points into this text.
    std::string_view text_;
    std::size_t at_ = 0;
    std::size_t line_ = 1;
    // Offset of the current line's first byte, from which columns are worked out.
    std::size_t lineStart_ = 0;
};

} // namespace

// Bytes above ASCII must match exactly, so accented letters that differ in case are different
// names.
bool EqualsAsciiNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Fold(static_cast<unsigned char>(a[i])) != Fold(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

std::string FormValue::Characters() const {
    if (kind != FormValueKind::String) return {};
    try {
        // Decodes anew on each call and stores nothing, so a caller that needs the characters
        // repeatedly should keep the result.
        return Parser(text).Characters();
    } catch (const Failure&) {
        return {}; // not a string the parser read
    }
}

// The static empty vector gives the reference something lasting to refer to when there are no
// parts. A value of another kind gives an empty result too, since its parts leave this vector
// unfilled. Items and Collection work the same way.
const std::vector<std::string_view>& FormValue::Members() const {
    static const std::vector<std::string_view> none;
    return parts ? parts->members : none;
}

const std::vector<FormValue>& FormValue::Items() const {
    static const std::vector<FormValue> none;
    return parts ? parts->items : none;
}

const std::vector<std::vector<FormProperty>>& FormValue::Collection() const {
    static const std::vector<std::vector<FormProperty>> none;
    return parts ? parts->collection : none;
}

// Searches from the back, so the later of two equal names wins; a merged form, with the
// descendant's properties after the ancestor's, depends on this. The whole dotted name must match:
// "Color" does not find Font.Color. The pointer goes into `properties` and is lost when that
// vector grows.
const FormProperty* FormObject::Find(std::string_view propertyName) const {
    for (auto it = properties.rbegin(); it != properties.rend(); ++it)
        if (EqualsAsciiNoCase(it->name, propertyName)) return &*it;
    return nullptr;
}

FormParse ParseForm(std::string_view text) {
    FormParse parse;
    try {
        Parser parser(text);
        // `root` is assigned only after Form has returned, so a failure leaves it empty with
        // `error` set, never a partial tree. `trailing` can be set only once the root has been
        // read in full.
        parse.root = parser.Form(parse.trailing);
    } catch (const Failure& failure) {
        parse.error = FormError{failure.line, failure.column, failure.cause};
    }
    return parse;
}

} // namespace tintlore
