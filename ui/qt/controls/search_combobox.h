#pragma once
// A text field with a type-ahead filtered drop-down list of fixed items.

#include <QStringList>
#include <QWidget>

#include <utility>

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

    static constexpr int MaxVisibleRows = 12;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void ensureList();
    void filterFromKeyRelease();
    void applyFilter(const QString& text);
    void selectRow(int row);
    void moveSelection(int step);
    void chooseRow(int row);
    void showPopup();
    void placePopup();
    bool handleEditKeyPress(class QKeyEvent* key);
    bool handleEditKeyRelease(class QKeyEvent* key);
    void watchWhileOpen(QObject* watched,
                        QEvent* event); // closes the list on outside clicks and window moves

    QLineEdit* m_edit;
    QToolButton* m_arrow;
    QStringList m_items;
    QStringListModel* m_source = nullptr; // these three stay null until the list is first needed
    MatchFilterModel* m_filter = nullptr;
    QListView* m_view = nullptr;
    QObject* m_outsideWatch;
    QString m_lastFilterText;         // the field's text at the previous filtering key release
    bool m_downPressedClosed = false; // Down went down while the list was closed
};

} // namespace tintlore
