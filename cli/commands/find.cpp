// tintlore-cli find: the catalogue items that contain a text, as the search boxes filter.

#include "cli/commands.h"
#include "cli/reporter.h"
#include "core/catalogues.h"
#include "core/search_match.h"
#include "core/text.h"

namespace tintlore::cli {

int RunFind(const Invocation& call) {
    Reporter reporter(call);
    const std::u16string needle = UpperForSearch(FromUtf8(call.options.operands.front()));
    const int only = call.options.catalogue.value_or(0);
    bool found = false;
    for (const CatalogueEntry& entry : CatalogueEntries()) {
        if (only != 0 && entry.catalogue != only) continue;
        if (!SearchBoxMatches(entry.item, needle)) continue;
        found = true;
        reporter.Records().Write(FindRecord{entry});
    }
    // As grep: nothing found is a status of its own, with nothing said.
    if (!found) reporter.FailQuietly();
    return reporter.Finish();
}

} // namespace tintlore::cli
