// tintlore-cli convert: each text read as the window's GO reads it, with the colour's names.

#include "cli/colour_text.h"
#include "cli/commands.h"
#include "cli/namer.h"
#include "cli/reporter.h"

#include <string>

namespace tintlore::cli {

namespace {

void ConvertOne(std::string_view input, const std::string& where, ColourTextReader& reader, Namer& namer,
                Reporter& reporter) {
    const auto outcome = reader.Read(input, where);
    if (!outcome) return;
    reporter.Records().Write(ConvertRecord{input, outcome->resultLine, outcome->name, outcome->number,
                                           outcome->panelColour, namer.Describe(outcome->panelColour)});
}

} // namespace

int RunConvert(const Invocation& call) {
    Reporter reporter(call);
    ColourTextReader reader(call.options, reporter);
    Namer namer(static_cast<std::size_t>(call.options.k.value_or(3)), call.options.catalogue.value_or(0));
    for (const std::string& operand : call.options.operands) {
        if (reporter.Out().Failed()) break;
        if (operand != "-") {
            ConvertOne(operand, "", reader, namer, reporter);
            continue;
        }
        if (call.terminal.stdinIsFolder) {
            reporter.Fail(std::string(StdinName) + ": standard input is a folder");
            continue;
        }
        std::string line, where; // kept from line to line: no allocation per text
        std::size_t number = 0;
        bool any = false;
        while (!reporter.Out().Failed() && std::getline(call.in, line)) {
            // One text a line; lines end at LF, CR LF or a lone CR (old Mac files, some pipes).
            std::string_view rest = line;
            if (!rest.empty() && rest.back() == '\r') rest.remove_suffix(1);
            for (;;) {
                const std::size_t cr = rest.find('\r');
                const std::string_view text = rest.substr(0, cr);
                ++number;
                if (!TrimBlanks(text).empty()) {
                    any = true;
                    where.assign(StdinName).append(":").append(std::to_string(number)).append(": ");
                    ConvertOne(text, where, reader, namer, reporter);
                }
                if (cr == std::string_view::npos || reporter.Out().Failed()) break;
                rest.remove_prefix(cr + 1);
            }
        }
        if (!any) reporter.Fail("no texts on standard input");
    }
    return reporter.Finish();
}

} // namespace tintlore::cli
