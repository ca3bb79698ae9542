#pragma once
// A text field with a type-ahead filtered drop-down list of fixed items: an EDIT with a cue banner,
// an owner-drawn drop-down arrow and a thin frame lit while the field has the focus; the list is a
// popup that never takes the focus, marks the matching part of each row in bold and scrolls past
// MaxVisibleRows rows.

#include "ui/common/search_box_logic.h"
#include "ui/win32/controls/control.h"

#include <string>
#include <utility>
#include <vector>

namespace tintlore::win32 {

struct SearchBoxArgs : ControlArgs {
    std::vector<std::wstring> items;
    std::wstring cueBanner = L"Search ...";
};

class SearchBox : public Control {
public:
    explicit SearchBox(const SearchBoxArgs& args);
    ~SearchBox() override;

    // Shown in the given order, never sorted.
    void setItems(std::vector<std::wstring> items);
    std::wstring text() const;
    void setText(const std::wstring& text); // does not open the list

    bool isListOpen() const;
    std::vector<std::wstring> visibleRows() const;
    int selectedRow() const; // among the visible rows, -1 for none
    int topRow() const { return top_; }
    HWND editHwnd() const { return edit_; }
    HWND listHwnd() const { return list_; }

    void openListUnfiltered(); // every row, none selected, as the arrow opens it
    void closeList();

    void setDpi(UINT dpi, HFONT font) override;

    // Where `filter` falls in `row`, as the open list marks it in bold: {position, length} in code
    // units, or {-1, 0}.
    static std::pair<int, int> MatchIn(const std::wstring& row, const std::wstring& filter);

    static constexpr int MaxVisibleRows = SearchBoxLogic::MaxVisibleRows;
    static constexpr int RowHeight = SearchBoxLogic::RowHeight;
    static constexpr int ArrowWidth = 18;
    static constexpr int BoxMargin = 1;
    static constexpr int RowPadding = 3;

private:
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void paint(HDC dc, const RECT& client) override;

    static LRESULT CALLBACK EditProc(HWND, UINT, WPARAM, LPARAM, UINT_PTR, DWORD_PTR);
    static LRESULT CALLBACK RootProc(HWND, UINT, WPARAM, LPARAM, UINT_PTR, DWORD_PTR);
    static LRESULT CALLBACK ListProc(HWND, UINT, WPARAM, LPARAM);
    LRESULT editMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    void rootMessage(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT listMessage(UINT message, WPARAM wParam, LPARAM lParam);

    void layout();
    // Where the text field goes in the box.
    RECT fieldRect() const;
    RECT arrowRect() const;
    void ensureList();
    // Carries out what the type-ahead rules decided.
    void apply(const SearchBoxEffects& effects);
    void showList();
    void hideList();
    void placeList();
    void scrollTo(int top);
    void paintList(HDC dc, const RECT& client);
    int rowAt(int y) const;

    HWND edit_ = nullptr;
    HWND list_ = nullptr;
    HWND watchedRoot_ = nullptr;
    OwnedFont ownFont_; // used when the owner gives no font
    OwnedFont boldFont_;
    SearchBoxLogic logic_;
    int top_ = 0; // first row shown
    int pressedRow_ = -1;
};

} // namespace tintlore::win32
