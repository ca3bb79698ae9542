// The catalogue search match: what the filter text becomes, and where it matches a row.
#include "core/search_match.h"

#include <gtest/gtest.h>

#include <string>

namespace tintlore {
namespace {

TEST(SearchMatch, UpperCasesWhatCanStillMatchAscii) {
    struct Case {
        std::u16string_view typed;
        std::u16string_view upper;
    };
    const Case cases[] = {
        {u"red", u"RED"},  {u"8b", u"8B"},    {u"stra\u00DFe", u"STRASSE"}, {u"\uFB01", u"FI"},
        {u"\u0131", u"I"}, {u"\u017F", u"S"}, {u"\u00E9", u"\u00E9"},       {u"", u""},
    };
    for (const Case& c : cases) EXPECT_EQ(UpperForSearch(c.typed), c.upper);
}

TEST(SearchMatch, MatchesAnywhereIgnoringCaseAndMarksTheSpan) {
    struct Case {
        std::u16string_view row;
        std::u16string_view typed;
        MatchSpan span;
    };
    const Case cases[] = {
        {u"$0000FF,clWebRed", u"web", {10, 3}},
        {u"$0000FF,clWebRed", u"WEB", {10, 3}},
        {u"$000080,Maroon", u"web", {-1, 0}},
        {u"$8B0000,clWebDarkBlue", u"8b", {1, 2}}, // in the value part
        {u"$FFFFFF,clWebMISSING", u"\u00DF", {15, 2}},
        {u"$FFFFFF,GLASS", u"gla\u00DF", {8, 5}}, // sharp s grows to SS
        {u"short", u"much longer than the row", {-1, 0}},
        {u"anything", u"", {-1, 0}}, // nothing to mark
    };
    for (const Case& c : cases) {
        const std::u16string upper = UpperForSearch(c.typed);
        EXPECT_EQ(MatchSpanIn(c.row, upper), c.span);
        EXPECT_EQ(SearchBoxMatches(c.row, upper), c.span.position >= 0 || c.typed.empty());
    }
}

} // namespace
} // namespace tintlore
