// The program's resources as Windows finds them: this test program is linked with the same resource
// script as Tintlore.exe, so it reads its own icon group, version block and manifest.

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <string_view>
#include <windows.h>

namespace tintlore::testing {
namespace {

// The tests read the resources linked into the running program and check them byte by byte, then
// ask Windows for the same things through its own calls. This helper finds a resource in the
// running module and returns a view of its bytes, empty when there is none; the view needs no
// release and stays valid while the module is loaded. The small readers below take numbers from
// such views, and the version tests build a tree from them. The manifest is searched as text with
// regular expressions.
std::string_view Resource(LPCWSTR name, LPCWSTR type) {
    const HRSRC found = FindResourceW(nullptr, name, type);
    if (!found) return {};
    const HGLOBAL loaded = LoadResource(nullptr, found);
    return {static_cast<const char*>(LockResource(loaded)), SizeofResource(nullptr, found)};
}

// Copies the bytes because the position may not be aligned for a 16-bit read. Nothing checks the
// range, so callers must know that two bytes follow the position. The value is little-endian, as
// Windows stores it.
std::uint16_t Word(std::string_view data, std::size_t at) {
    std::uint16_t value = 0;
    std::memcpy(&value, data.data() + at, sizeof(value));
    return value;
}

std::uint32_t Dword(std::string_view data, std::size_t at) {
    std::uint32_t value = 0;
    std::memcpy(&value, data.data() + at, sizeof(value));
    return value;
}

// PNG stores its numbers with the highest byte first: 00 00 01 00 is 256. Reading through unsigned
// char keeps bytes above 127 from turning negative.
std::uint32_t BigEndian32(std::string_view data, std::size_t at) {
    const auto* b = reinterpret_cast<const unsigned char*>(data.data() + at);
    return (std::uint32_t{b[0]} << 24) | (std::uint32_t{b[1]} << 16) | (std::uint32_t{b[2]} << 8) | b[3];
}

TEST(Resources, MainIconHasSixPngSizes) {
    // GRPICONDIR: reserved, type 1, count; then 14-byte entries: width, height (0 = 256), colours,
    // reserved, planes, bit count, bytes, resource id.
    const std::string_view group = Resource(L"MAINICON", MAKEINTRESOURCEW(14) /* RT_GROUP_ICON */);
    // The header must be complete before its count is read.
    ASSERT_GE(group.size(), 6u) << "no icon group MAINICON";
    EXPECT_EQ(Word(group, 0), 0);
    EXPECT_EQ(Word(group, 2), 1);
    const unsigned count = Word(group, 4);
    // Six entries make 6 + 14 * 6 = 90 bytes. The check also keeps the reads in the loop inside
    // the group.
    ASSERT_EQ(group.size(), 6u + 14u * count);

    std::set<unsigned> sizes;
    for (unsigned i = 0; i < count; ++i) {
        const std::size_t at = 6 + 14 * i;
        // One byte cannot hold 256, so 0 stands for it. The cast matters for 128, which is
        // negative in a signed char.
        const unsigned width =
            static_cast<unsigned char>(group[at]) == 0 ? 256 : static_cast<unsigned char>(group[at]);
        const unsigned height =
            static_cast<unsigned char>(group[at + 1]) == 0 ? 256 : static_cast<unsigned char>(group[at + 1]);
        SCOPED_TRACE(width);
        EXPECT_EQ(width, height);
        EXPECT_EQ(Word(group, at + 6), 32) << "32 bits with alpha";
        sizes.insert(width);

        // The entry names its image by number, at offset 12, and the image is a resource of its
        // own.
        const std::string_view image =
            Resource(MAKEINTRESOURCEW(Word(group, at + 12)), MAKEINTRESOURCEW(3) /* RT_ICON */);
        EXPECT_EQ(image.size(), Dword(group, at + 8));
        // The checks below read 24 bytes: 8 of signature, 4 of chunk length, 4 of chunk name, then
        // width and height with 4 each.
        ASSERT_GE(image.size(), 24u);
        EXPECT_EQ(image.substr(0, 8), std::string_view("\x89PNG\r\n\x1a\n", 8)) << "PNG-compressed";
        EXPECT_EQ(image.substr(12, 4), "IHDR");
        // The size in the directory entry must agree with the one in the image itself.
        EXPECT_EQ(BigEndian32(image, 16), width);
        EXPECT_EQ(BigEndian32(image, 20), height);
    }
    // Comparing sets means that a size missing from the list and one beyond it both fail.
    EXPECT_EQ(sizes, (std::set<unsigned>{16, 32, 48, 64, 128, 256}));

    // The shell and the window manager load it by name.
    EXPECT_NE(LoadImageW(GetModuleHandleW(nullptr), L"MAINICON", IMAGE_ICON, 48, 48, 0), nullptr);
}

// One node of a version block: length, value length, type, key, value, children (all 32-bit aligned).
struct VersionNode {
    std::u16string key;
    // This and the children are views into the resource, not copies, so a node must not outlive
    // the bytes it was read from.
    std::string_view value;
    std::string_view children;
};

// Rounds up to a multiple of four: 5 becomes 8, and 8 stays 8.
std::size_t Align4(std::size_t n) { return (n + 3) & ~std::size_t{3}; }

// The last node of a block need not be padded to a multiple of four, so positions stop at its end.
VersionNode ReadNode(std::string_view data, std::size_t& at) {
    const std::size_t start = at;
    // A stated length beyond the data is cut to what is there. The six header bytes themselves
    // must exist, which Children checks before calling.
    const std::size_t end = std::min(data.size(), start + Word(data, start));
    const std::size_t valueLength = Word(data, start + 2);
    // Text values give their length in 16-bit units and binary ones in bytes, hence the doubling
    // below: Tintlore with its terminator is 9 units, or 18 bytes.
    const bool text = Word(data, start + 4) == 1;
    VersionNode node;
    std::size_t p = start + 6;
    while (p + 1 < end && Word(data, p) != 0) {
        node.key += static_cast<char16_t>(Word(data, p));
        p += 2;
    }
    // Skips the key's terminator and then the padding. For the root, the 15 letters end at 6 + 30
    // = 36, the terminator at 38, and the value starts at 40; its 52 bytes put the children at 92.
    p = std::min(end, Align4(p + 2));
    const std::size_t valueBytes = std::min(end - p, text ? valueLength * 2 : valueLength);
    node.value = data.substr(p, valueBytes);
    p = std::min(end, Align4(p + valueBytes));
    node.children = data.substr(p, end - p);
    // Moves on by at least the header, so a node with a stated length of 0 cannot keep the loop in
    // Children running forever.
    at = std::max(start + 6, Align4(end));
    return node;
}

std::map<std::u16string, VersionNode> Children(std::string_view data) {
    std::map<std::u16string, VersionNode> nodes;
    std::size_t at = 0;
    // Fewer than six bytes cannot hold a header, so trailing padding ends the loop.
    while (at + 6 <= data.size()) {
        VersionNode node = ReadNode(data, at);
        // If a key occurs twice, the first node stays.
        nodes.emplace(node.key, node);
    }
    return nodes;
}

std::u16string Text(std::string_view value) {
    std::u16string text;
    // Takes two bytes at a time and ignores an odd one at the end. The terminators counted in the
    // value's length are removed afterwards.
    for (std::size_t i = 0; i + 1 < value.size(); i += 2) text += static_cast<char16_t>(Word(value, i));
    while (!text.empty() && text.back() == u'\0') text.pop_back();
    return text;
}

TEST(Resources, VersionBlockHoldsExactlyTheFourTexts) {
    const std::string_view block = Resource(MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(16) /* RT_VERSION */);
    ASSERT_FALSE(block.empty()) << "no version information";
    std::size_t at = 0;
    const VersionNode root = ReadNode(block, at);
    EXPECT_EQ(root.key, u"VS_VERSION_INFO");

    // VS_FIXEDFILEINFO: signature, structure version, file version MS/LS, product version MS/LS, ...
    ASSERT_EQ(root.value.size(), 52u);
    EXPECT_EQ(Dword(root.value, 0), 0xFEEF04BDu);
    // A version is four 16-bit parts, two to a number with the earlier part in the high half. This
    // pair gives 2022.0.0.2 and the next gives 10.4.1.0.
    EXPECT_EQ(Dword(root.value, 8), (2022u << 16) | 0u);
    EXPECT_EQ(Dword(root.value, 12), (0u << 16) | 2u);
    EXPECT_EQ(Dword(root.value, 16), (10u << 16) | 4u);
    EXPECT_EQ(Dword(root.value, 20), (1u << 16) | 0u);

    const auto sections = Children(root.children);
    // With the two lookups below, this leaves no room for another section, and it makes the later
    // calls of at succeed.
    ASSERT_EQ(sections.size(), 2u);
    ASSERT_TRUE(sections.count(u"StringFileInfo"));
    ASSERT_TRUE(sections.count(u"VarFileInfo"));

    // One string table: US English (0409), code page 1252 (04E4).
    const auto tables = Children(sections.at(u"StringFileInfo").children);
    ASSERT_EQ(tables.size(), 1u);
    std::u16string language = tables.begin()->first;
    // The hexadecimal digits in the key may be in either case, so they are compared in capitals.
    for (char16_t& c : language) c = static_cast<char16_t>(std::toupper(c));
    EXPECT_EQ(language, u"040904E4");
    std::map<std::u16string, std::u16string> strings;
    for (const auto& [key, node] : Children(tables.begin()->second.children)) strings[key] = Text(node.value);
    // The whole map is compared, so an additional string fails as well as a changed one.
    EXPECT_EQ(strings, (std::map<std::u16string, std::u16string>{{u"FileDescription", u"Tintlore"},
                                                                 {u"ProductName", u"Tintlore"},
                                                                 {u"FileVersion", u"2022.0.0.2"},
                                                                 {u"ProductVersion", u"10.4.1"}}));

    const auto translations = Children(sections.at(u"VarFileInfo").children);
    ASSERT_TRUE(translations.count(u"Translation"));
    const std::string_view translation = translations.at(u"Translation").value;
    ASSERT_EQ(translation.size(), 4u);
    // Language and code page as two words; 1252 is 04E4 in hexadecimal, so the pair matches the
    // key of the string table.
    EXPECT_EQ(Word(translation, 0), 0x0409);
    EXPECT_EQ(Word(translation, 2), 1252);
}

// The same block through the version API, as Explorer's file properties read it.
TEST(Resources, VersionApiReadsTheTexts) {
    wchar_t self[MAX_PATH];
    ASSERT_GT(GetModuleFileNameW(nullptr, self, MAX_PATH), 0u);
    DWORD handle = 0;
    const DWORD size = GetFileVersionInfoSizeW(self, &handle);
    ASSERT_GT(size, 0u);
    // The version calls below return pointers into this buffer, so it has to stay alive and
    // unchanged until the last check.
    std::string buffer(size, '\0');
    ASSERT_TRUE(GetFileVersionInfoW(self, 0, size, buffer.data()));
    const std::array<std::pair<const wchar_t*, const wchar_t*>, 4> expected{{
        {L"\\StringFileInfo\\040904E4\\FileDescription", L"Tintlore"},
        {L"\\StringFileInfo\\040904E4\\ProductName", L"Tintlore"},
        {L"\\StringFileInfo\\040904E4\\FileVersion", L"2022.0.0.2"},
        {L"\\StringFileInfo\\040904E4\\ProductVersion", L"10.4.1"},
    }};
    // These paths contain the language and code page key, so a string table under another key
    // would not be found.
    for (const auto& [path, text] : expected) {
        void* value = nullptr;
        UINT length = 0;
        ASSERT_TRUE(VerQueryValueW(buffer.data(), path, &value, &length));
        EXPECT_EQ(std::wstring(static_cast<const wchar_t*>(value)), text);
    }
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    // The path of a single backslash asks for the fixed part of the block instead of a text.
    ASSERT_TRUE(VerQueryValueW(buffer.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
    EXPECT_EQ(HIWORD(fixed->dwFileVersionMS), 2022);
    EXPECT_EQ(LOWORD(fixed->dwFileVersionLS), 2);
    EXPECT_EQ(HIWORD(fixed->dwProductVersionMS), 10);
    EXPECT_EQ(LOWORD(fixed->dwProductVersionMS), 4);
    EXPECT_EQ(HIWORD(fixed->dwProductVersionLS), 1);
}

// The text of every element `name` (namespace prefixes aside), or of attribute `attribute` on it.
std::multiset<std::string> Find(const std::string& xml, const std::string& name,
                                const std::string& attribute = {}) {
    // A multiset keeps repeats, so a setting given twice does not pass for one given once.
    std::multiset<std::string> found;
    // Group 1 holds the attributes and group 2 the text, which is empty for a self-closing
    // element. The word boundary after the name keeps a search for dpiAware from also matching
    // dpiAwareness.
    const std::regex element("<(?:\\w+:)?" + name + "\\b([^>]*?)(?:/>|>([^<]*)</)");
    for (auto it = std::sregex_iterator(xml.begin(), xml.end(), element); it != std::sregex_iterator();
         ++it) {
        if (attribute.empty()) {
            found.insert((*it)[2]);
            continue;
        }
        // A named copy, because the match found below refers to positions inside the string it
        // searched.
        const std::string attributes = (*it)[1];
        std::smatch value;
        // An element without the attribute adds nothing to the result.
        if (std::regex_search(attributes, value, std::regex("\\b" + attribute + "=\"([^\"]*)\"")))
            found.insert(value[1]);
    }
    return found;
}

TEST(Resources, ManifestSettings) {
    const std::string_view manifest = Resource(MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24) /* RT_MANIFEST */);
    ASSERT_FALSE(manifest.empty()) << "no manifest with id 1";
    // Find takes a std::string, so the view is copied once here.
    const std::string xml(manifest);
    using Set = std::multiset<std::string>;
    EXPECT_EQ(Find(xml, "dpiAwareness"), Set{"PerMonitorV2"});
    EXPECT_EQ(Find(xml, "dpiAware"), Set{"true/pm"});
    EXPECT_EQ(Find(xml, "requestedExecutionLevel", "level"), Set{"asInvoker"});
    EXPECT_EQ(Find(xml, "requestedExecutionLevel", "uiAccess"), Set{"false"});
    // Our own identity and the common controls library.
    EXPECT_EQ(Find(xml, "assemblyIdentity", "name"), (Set{"Tintlore", "Microsoft.Windows.Common-Controls"}));
    // Attributes may come in either order, so the pattern lists both; the name and the version
    // must stand in the same element.
    const std::regex controls(
        "<assemblyIdentity[^>]*name=\"Microsoft\\.Windows\\.Common-Controls\"[^>]*version=\"6\\.0\\.0\\.0\"|"
        "<assemblyIdentity[^>]*version=\"6\\.0\\.0\\.0\"[^>]*name=\"Microsoft\\.Windows\\.Common-Controls\"");
    EXPECT_TRUE(std::regex_search(xml, controls)) << "common controls 6.0.0.0";
    // Vista, 7, 8, 8.1 and 10.
    EXPECT_EQ(Find(xml, "supportedOS", "Id"),
              (Set{"{e2011457-1546-43c5-a5fe-008deee3d3f0}", "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}",
                   "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}", "{1f676c76-80e1-4239-95bb-83d0f6d0da78}",
                   "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"}));
}

// The loader applied the manifest to this process: its settings are in the activation context.
TEST(Resources, ManifestIsThisProcesssActivationContext) {
    wchar_t value[64] = {};
    SIZE_T written = 0;
    // The two settings belong to different schema namespaces, 2016 here and 2005 below. The size
    // is given in characters, not bytes.
    ASSERT_TRUE(QueryActCtxSettingsW(0, nullptr, L"http://schemas.microsoft.com/SMI/2016/WindowsSettings",
                                     L"dpiAwareness", value, 64, &written))
        << GetLastError();
    EXPECT_EQ(std::wstring(value), L"PerMonitorV2");
    // Reuses the buffer, so the first value has to be compared before this call.
    ASSERT_TRUE(QueryActCtxSettingsW(0, nullptr, L"http://schemas.microsoft.com/SMI/2005/WindowsSettings",
                                     L"dpiAware", value, 64, &written))
        << GetLastError();
    EXPECT_EQ(std::wstring(value), L"true/pm");
}

} // namespace
} // namespace tintlore::testing
