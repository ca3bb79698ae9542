#pragma once
// A text field with a type-ahead filtered drop-down list of fixed items. What it does with keys and
// clicks is SearchBoxLogic's; this is the Qt widgets around it.

#include <QStringList>
#include <QWidget>

#include <utility>

#include "ui/common/search_box_logic.h"

class QLineEdit;
class QListView;
class QStringListModel;
class QToolButton;

namespace tintlore {

class MatchFilterModel;

class SearchComboBox : public QWidget {
    Q_OBJECT
public:
    explicit SearchComboBox(QWidget* parent = nullptr);
    ~SearchComboBox() override;

    // Shown in the given order, never sorted. The list window and its rows are built when first
    // needed (opened or filtered), so boxes that are never opened cost next to nothing at start.
    void setItems(const QStringList& items);
    QStringList items() const { return m_items; }
    QString text() const;
    void setText(const QString& text); // does not open the list
    void setPlaceholderText(const QString& text);
    QString placeholderText() const;
    QLineEdit* lineEdit() const { return m_edit; }

    // The list's state, for the window's tests and for looking at.
    bool isPopupVisible() const;
    QStringList visibleRows() const;
    int selectedRow() const; // row among the visible ones, -1 for none
    QString selectedRowText() const;
    // The list, built if it is not built yet; its model filters the rows by its "matchText" property.
    QListView* popupView();
    QToolButton* arrowButton() const { return m_arrow; }

    // Where `filterText` falls in a row's text, case ignored, as the open list shows it in bold:
    // {position, length}, or {-1, 0}.
    static std::pair<int, int> matchIn(const QString& rowText, const QString& filterText);

    void showPopupUnfiltered(); // every row, none selected
    void hidePopup();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    static constexpr int MaxVisibleRows = SearchBoxLogic::MaxVisibleRows;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void ensureList();
    // Carries out what the logic decided.
    void apply(const SearchBoxEffects& effects);
    void selectRow(int row);
    void showPopup();
    void placePopup();
    void hidePopupWindow();
    void watchWhileOpen(QObject* watched,
                        QEvent* event); // closes the list on outside clicks and window moves

    QLineEdit* m_edit;
    QToolButton* m_arrow;
    QStringList m_items;
    QStringListModel* m_source = nullptr; // these three stay null until the list is first needed
    MatchFilterModel* m_filter = nullptr;
    QListView* m_view = nullptr;
    QObject* m_outsideWatch;
    SearchBoxLogic m_logic;
};

} // namespace tintlore
