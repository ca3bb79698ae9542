/*
 * Joins a text field, an arrow button and a separate list window into a box that filters its rows
 * while the user types. The decisions lie in m_logic: key, arrow and row events are handed to it,
 * and the SearchBoxEffects it returns are carried out in one place, apply(). The list, its models
 * and its delegate are built on first need by ensureList(), so m_view and m_filter are null until
 * then. While the list is open, a filter on the whole application watches for outside clicks and
 * window changes that must close it.
 */
#include "ui/qt/controls/search_combobox.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QScreen>
#include <QSortFilterProxyModel>
#include <QStringListModel>
#include <QStyledItemDelegate>
#include <QToolButton>

#include <algorithm>
#include <functional>
#include <vector>

#include "ui/qt/qtext.h"

namespace tintlore {

namespace {

constexpr int BoxMargin = 1; // the button-face ring around the field
constexpr int ArrowWidth = 18;

// The Windows virtual key code of a Qt key, so that one rule (SearchKeyFromVirtualKey) decides for
// both windows which keys filter: every key whose code is that of "0" or higher, lock and media keys
// too. Printable keys all lie at "0" or higher there, Space below; 0 for a key Windows has no code
// for.
unsigned VirtualKeyOf(int key) {
    // Qt's codes for digits and capital letters equal the Windows ones, so they pass through
    // unchanged: Key_A is 0x41 in both.
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return static_cast<unsigned>(key);
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return static_cast<unsigned>(key);
    // Tested after digits and letters, which lie in the same range. Key_Escape is the first of
    // Qt's named keys, so what remains below it are character keys; a comma, for example, gives
    // 0xBA, which counts as "0" or higher.
    if (key > Qt::Key_Space && key < Qt::Key_Escape) return 0xBA; // punctuation and letters: the OEM keys
    // The function keys are consecutive on both sides: F5 gives 0x70 + 4 = 0x74.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return 0x70 + static_cast<unsigned>(key - Qt::Key_F1);
    if (key >= Qt::Key_Dead_Grave && key <= Qt::Key_Dead_Longsolidusoverlay) return 0xDE; // OEM keys
    switch (key) {
    case Qt::Key_Backspace: return 0x08;
    // Qt reports Shift+Tab as a key of its own; Windows has one code for both.
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return 0x09;
    case Qt::Key_Clear: return 0x0C;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 0x0D;
    case Qt::Key_Shift: return 0x10;
    case Qt::Key_Control: return 0x11;
    case Qt::Key_Alt:
    case Qt::Key_AltGr: return 0x12;
    case Qt::Key_Pause: return 0x13;
    case Qt::Key_CapsLock: return 0x14;
    case Qt::Key_Escape: return 0x1B;
    case Qt::Key_Space: return 0x20;
    case Qt::Key_PageUp: return 0x21;
    case Qt::Key_PageDown: return 0x22;
    case Qt::Key_End: return 0x23;
    case Qt::Key_Home: return 0x24;
    case Qt::Key_Left: return 0x25;
    case Qt::Key_Up: return 0x26;
    case Qt::Key_Right: return 0x27;
    case Qt::Key_Down: return 0x28;
    case Qt::Key_Select: return 0x29;
    case Qt::Key_Printer: return 0x2A;
    case Qt::Key_Execute: return 0x2B;
    case Qt::Key_Print: return 0x2C;
    case Qt::Key_Insert: return 0x2D;
    case Qt::Key_Delete: return 0x2E;
    case Qt::Key_Help: return 0x2F;
    case Qt::Key_Meta:
    case Qt::Key_Super_L: return 0x5B;
    case Qt::Key_Super_R: return 0x5C;
    case Qt::Key_Menu: return 0x5D;
    case Qt::Key_Sleep: return 0x5F;
    case Qt::Key_NumLock: return 0x90;
    case Qt::Key_ScrollLock: return 0x91;
    case Qt::Key_Back: return 0xA6;
    case Qt::Key_Forward: return 0xA7;
    case Qt::Key_Refresh: return 0xA8;
    case Qt::Key_Stop: return 0xA9;
    case Qt::Key_Search: return 0xAA;
    case Qt::Key_Favorites: return 0xAB;
    case Qt::Key_HomePage: return 0xAC;
    case Qt::Key_VolumeMute: return 0xAD;
    case Qt::Key_VolumeDown: return 0xAE;
    case Qt::Key_VolumeUp: return 0xAF;
    case Qt::Key_MediaNext: return 0xB0;
    case Qt::Key_MediaPrevious: return 0xB1;
    case Qt::Key_MediaStop: return 0xB2;
    case Qt::Key_MediaPlay:
    case Qt::Key_MediaPause:
    case Qt::Key_MediaTogglePlayPause: return 0xB3;
    case Qt::Key_LaunchMail: return 0xB4;
    case Qt::Key_LaunchMedia: return 0xB5;
    case Qt::Key_Launch0: return 0xB6;
    case Qt::Key_Launch1:
    case Qt::Key_Calculator: return 0xB7;
    case Qt::Key_Play: return 0xFA;
    case Qt::Key_Zoom: return 0xFB;
    default: return 0;
    }
}

SearchKey KeyOf(const QKeyEvent* event) { return SearchKeyFromVirtualKey(VirtualKeyOf(event->key())); }

bool Alt(const QKeyEvent* event) { return event->modifiers() & Qt::AltModifier; }

// Keeps the order, so an index into the logic's rows is also a row of the source model.
std::vector<std::u16string> ToU16List(const QStringList& items) {
    std::vector<std::u16string> rows;
    rows.reserve(static_cast<std::size_t>(items.size()));
    for (const QString& item : items) rows.push_back(item.toStdU16String());
    return rows;
}

// Runs a function as an event filter, so the application-wide watch while the list is open stays
// apart from the box's own filter on its field.
class FilterFunction : public QObject {
public:
    FilterFunction(QObject* parent, std::function<void(QObject*, QEvent*)> function)
        : QObject(parent), m_function(std::move(function)) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        m_function(watched, event);
        // The function only looks on; the event goes on to its receiver in any case.
        return false;
    }

private:
    std::function<void(QObject*, QEvent*)> m_function;
};

} // namespace

// Keeps, in source order, the rows the box's logic shows, and marks where they match.
class MatchFilterModel : public QSortFilterProxyModel {
    Q_OBJECT
public:
    // The logic is kept by reference, so matchIn() uses the current filter at every paint, while
    // the set of rows shown changes only with refilter().
    MatchFilterModel(const SearchBoxLogic& logic, QObject* parent)
        : QSortFilterProxyModel(parent), m_logic(logic) {}
    // The logic's visible rows changed.
    void refilter();
    // Where the match falls in a row's text: {position, length}, or {-1, 0}.
    std::pair<int, int> matchIn(const QString& rowText) const;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    const SearchBoxLogic& m_logic;
    // One flag for each source row, as of the last refilter().
    std::vector<bool> m_shown;
};

// Paints a row with the part that matches the filter in bold.
class MatchDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    MatchDelegate(const MatchFilterModel* model, QObject* parent);
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    static constexpr int RowHeight = SearchBoxLogic::RowHeight;

private:
    const MatchFilterModel* m_model;
};

// ---- MatchFilterModel

void MatchFilterModel::refilter() {
    // Turns the list of visible rows into flags, so filterAcceptsRow() needs one lookup per row
    // and no search. With five rows of which 1 and 3 are visible, the flags are false, true,
    // false, true, false.
    m_shown.assign(m_logic.rows().size(), false);
    for (int row : m_logic.visibleRows()) m_shown[static_cast<std::size_t>(row)] = true;
    // Must come last, as it makes the proxy ask filterAcceptsRow() again, which reads the new
    // flags.
    invalidateFilter();
}

std::pair<int, int> MatchFilterModel::matchIn(const QString& rowText) const {
    const MatchSpan span = m_logic.matchIn(rowText.toStdU16String());
    return {span.position, span.length};
}

bool MatchFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex&) const {
    // The bounds check matters while setItems() swaps the list: the source may then have more rows
    // than there are flags, and the extra ones count as hidden until refilter() runs.
    return sourceRow >= 0 && static_cast<std::size_t>(sourceRow) < m_shown.size() &&
           m_shown[static_cast<std::size_t>(sourceRow)];
}

// ---- MatchDelegate

MatchDelegate::MatchDelegate(const MatchFilterModel* model, QObject* parent)
    : QStyledItemDelegate(parent), m_model(model) {}

void MatchDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const {
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    // The text is taken out before the style draws the item, or it would appear a second time
    // beneath the text painted below.
    const QString text = opt.text;
    opt.text.clear();
    // Keeps the style from drawing a focus mark on the current row.
    opt.state &= ~QStyle::State_HasFocus;
    const QWidget* widget = opt.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget); // background and selection only

    const bool selected = opt.state & QStyle::State_Selected;
    painter->save();
    // The Normal colour group is named outright, because the list's window is set up not to become
    // the active one.
    painter->setPen(
        opt.palette.color(QPalette::Normal, selected ? QPalette::HighlightedText : QPalette::Text));
    const QRect textRect = opt.rect.adjusted(3, 0, -3, 0);
    painter->setClipRect(textRect);

    // Baseline drawing: cheaper than laying out in a rectangle, which matters once per row per key.
    const QFontMetrics metrics(opt.font);
    // Centres the line in the row: with a row of 20, a font height of 16 and an ascent of 13 the
    // baseline lies 2 + 13 = 15 below the top.
    const int baseline = textRect.top() + (textRect.height() - metrics.height()) / 2 + metrics.ascent();
    const auto [pos, len] = m_model->matchIn(text);
    painter->setFont(opt.font);
    if (pos < 0) {
        painter->drawText(QPoint(textRect.left(), baseline), text);
    } else {
        // The row is drawn in three pieces, each starting where the last one ends. For "Dark red"
        // and a match of {5, 3} these are "Dark " in the plain font, "red" in bold and an empty
        // rest.
        QFont bold = opt.font;
        bold.setBold(true);
        const QString before = text.left(pos);
        const QString match = text.mid(pos, len);
        int x = textRect.left();
        painter->drawText(QPoint(x, baseline), before);
        x += metrics.horizontalAdvance(before);
        painter->setFont(bold);
        painter->drawText(QPoint(x, baseline), match);
        // Measured in the bold font it was drawn with; the plain font's width could let the rest
        // run into the match.
        x += QFontMetrics(bold).horizontalAdvance(match);
        painter->setFont(opt.font);
        painter->drawText(QPoint(x, baseline), text.mid(pos + len));
    }
    painter->restore();
}

QSize MatchDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const {
    return {1, RowHeight}; // rows span the list's width; only the height matters
}

// ---- SearchComboBox

SearchComboBox::SearchComboBox(QWidget* parent)
    : QWidget(parent), m_edit(new QLineEdit(this)), m_arrow(new QToolButton(this)),
      m_outsideWatch(new FilterFunction(this, [this](QObject* o, QEvent* e) { watchWhileOpen(o, e); })) {
    m_edit->setFrame(false);
    // The filter sees the field's keys first, so the logic can use up a key before the field acts
    // on it.
    m_edit->installEventFilter(this);

    m_arrow->setArrowType(Qt::DownArrow);
    m_arrow->setAutoRaise(true);
    // Without this a click on the arrow would take the focus from the field, and the field's
    // FocusOut would close the list before arrowClick() is asked.
    m_arrow->setFocusPolicy(Qt::NoFocus);
    m_arrow->setFixedWidth(ArrowWidth);
    m_arrow->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    connect(m_arrow, &QToolButton::clicked, this, [this] {
        // The field gets the focus before the list opens, so typing filters at once.
        m_edit->setFocus(Qt::MouseFocusReason);
        apply(m_logic.arrowClick());
    });

    auto* layout = new QHBoxLayout(this);
    const int inset = BoxMargin + 1; // margin plus the frame line
    // One pixel more on the left sets the text off from the frame line.
    layout->setContentsMargins(inset + 1, inset, inset, inset);
    layout->setSpacing(0);
    layout->addWidget(m_edit, 1);
    layout->addWidget(m_arrow);
    // Giving the box the focus gives it to the field.
    setFocusProxy(m_edit);

    resize(320, 27);
}

// Taken off while the box is still whole: the watch calls back into it, and later events would
// meet members already destroyed. Removing a filter that is not installed does nothing.
SearchComboBox::~SearchComboBox() { qApp->removeEventFilter(m_outsideWatch); }

void SearchComboBox::ensureList() {
    // The models and the view are created together, so a non-null m_view means that m_source and
    // m_filter exist too.
    if (m_view) return;
    m_source = new QStringListModel(m_items, this);
    m_filter = new MatchFilterModel(m_logic, this);
    m_filter->setSourceModel(m_source);
    // Until this first call there are no flags, and the model would reject every row.
    m_filter->refilter();
    // Still a child of the box although it is a window of its own, so it is destroyed with the
    // box.
    m_view = new QListView(this);
    // A frameless window that never takes the focus, so typing stays in the field while it shows.
    m_view->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus |
                           Qt::WindowStaysOnTopHint);
    m_view->setAttribute(Qt::WA_ShowWithoutActivating);
    m_view->setAttribute(Qt::WA_WindowPropagation); // the box's font and palette reach the list
    m_view->setFocusPolicy(Qt::NoFocus);
    m_view->viewport()->setFocusPolicy(Qt::NoFocus);
    m_view->setModel(m_filter);
    m_view->setItemDelegate(new MatchDelegate(m_filter, m_view));
    // Lets the view measure one row and use that for the rest, which holds because the delegate
    // gives a fixed height.
    m_view->setUniformItemSizes(true);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->setFrameShape(QFrame::Box);
    m_view->setLineWidth(1);
    m_view->setBackgroundRole(QPalette::Base);
    // Should the platform still hand the list a key, it belongs to the field.
    m_view->installEventFilter(this);
    // The row counts within the filtered model, not within the full list of items.
    connect(m_view, &QListView::clicked, this,
            [this](const QModelIndex& index) { apply(m_logic.rowClick(index.row())); });
}

void SearchComboBox::setItems(const QStringList& items) {
    m_items = items;
    // The logic gets the new rows first, as refilter() sizes its flags by them. Before the list
    // exists nothing more is needed, since ensureList() starts from m_items.
    m_logic.setRows(ToU16List(items));
    if (!m_view) return;
    m_source->setStringList(items);
    m_filter->refilter();
}

std::pair<int, int> SearchComboBox::matchIn(const QString& rowText, const QString& filterText) {
    // The filter text is passed through UpperForSearch() first, while the row text goes in as it
    // is. No state of a box is used.
    const MatchSpan span = MatchSpanIn(rowText.toStdU16String(), UpperForSearch(filterText.toStdU16String()));
    return {span.position, span.length};
}

QListView* SearchComboBox::popupView() {
    // Builds the list if need be, so the caller gets a view even before the first opening.
    ensureList();
    return m_view;
}

QString SearchComboBox::text() const { return m_edit->text(); }
void SearchComboBox::setText(const QString& text) { m_edit->setText(text); }
void SearchComboBox::setPlaceholderText(const QString& text) { m_edit->setPlaceholderText(text); }
QString SearchComboBox::placeholderText() const { return m_edit->placeholderText(); }

bool SearchComboBox::isPopupVisible() const { return m_view && m_view->isVisible(); }

QStringList SearchComboBox::visibleRows() const {
    if (!m_filter) return m_items; // nothing has filtered yet
    QStringList rows;
    const int count = m_filter->rowCount();
    rows.reserve(count);
    for (int row = 0; row < count; ++row) rows.append(m_filter->index(row, 0).data().toString());
    return rows;
}

// A position among the filtered rows; selectedRowText() and selectRow() use it as an index into
// m_filter.
int SearchComboBox::selectedRow() const { return m_logic.selectedRow(); }

QString SearchComboBox::selectedRowText() const {
    const int row = selectedRow();
    return row < 0 ? QString() : m_filter->index(row, 0).data().toString();
}

QSize SearchComboBox::sizeHint() const { return {320, 27}; }
QSize SearchComboBox::minimumSizeHint() const { return {60, 20}; }

// Carries out what the logic decided, and the order counts: the list must exist before it is
// touched, and the rows must be filtered before the selection, whose index refers to the filtered
// rows.
void SearchComboBox::apply(const SearchBoxEffects& effects) {
    if (effects.rowsChanged || effects.selectionChanged || effects.show) ensureList();
    if (effects.rowsChanged) {
        m_filter->refilter();
        m_view->viewport()->update(); // the marked parts change even when the rows do not
    }
    if (effects.selectionChanged) selectRow(m_logic.selectedRow());
    if (effects.chosenText) {
        // Setting the text here starts no new filtering, because that hangs on the field's key
        // events. Selecting it all lets the next typed character replace it.
        m_edit->setText(ToQString(*effects.chosenText));
        m_edit->selectAll();
    }
    if (effects.hide) hidePopupWindow();
    // showPopup() places the list itself, so a separate placing is needed only for a list that is
    // already open and stays so.
    if (effects.show)
        showPopup();
    else if (effects.place && isPopupVisible())
        placePopup(); // the height follows the number of rows
}

void SearchComboBox::selectRow(int row) {
    QItemSelectionModel* selection = m_view->selectionModel();
    // A negative row means no selection. A row past the end is treated alike, and the list goes
    // back to its top.
    if (row < 0 || row >= m_filter->rowCount()) {
        selection->clear();
        m_view->scrollToTop();
        return;
    }
    const QModelIndex index = m_filter->index(row, 0);
    // Moves the current row and the selection together, so just one row is highlighted.
    selection->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    m_view->scrollTo(index);
}

void SearchComboBox::showPopupUnfiltered() { apply(m_logic.openUnfiltered()); }

void SearchComboBox::hidePopup() { apply(m_logic.close()); }

void SearchComboBox::showPopup() {
    // Placed before it is shown, so the list does not appear at its old place first. For an open
    // list this is all that happens.
    placePopup();
    if (isPopupVisible()) return;
    m_view->show();
    // Outside clicks and moves of the window close the list, as a drop-down list does.
    qApp->installEventFilter(m_outsideWatch);
}

void SearchComboBox::hidePopupWindow() {
    // Removed before the window hides, so the hiding itself is not watched.
    qApp->removeEventFilter(m_outsideWatch);
    if (m_view) m_view->hide();
}

void SearchComboBox::placePopup() {
    // Screen coordinates, as the list is a window of its own and not placed within the box.
    const QPoint topLeft = mapToGlobal(QPoint(0, 0));
    const declaration::Rect box{topLeft.x(), topLeft.y(), width(), height()};
    declaration::Rect area{box.left, box.top + box.height, box.width, 1 << 20}; // no screen: always below
    if (const QScreen* screen = this->screen()) {
        // The available area leaves out what the system reserves, such as a task bar.
        const QRect a = screen->availableGeometry();
        area = {a.left(), a.top(), a.width(), a.height()};
    }
    const declaration::Rect list =
        ListPlacement(box, m_filter->rowCount(), MatchDelegate::RowHeight, 2 * m_view->frameWidth(), area);
    m_view->setGeometry(QRect(list.left, list.top, list.width, list.height));
}

bool SearchComboBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_edit) {
        switch (event->type()) {
        case QEvent::KeyPress: {
            const auto* key = static_cast<QKeyEvent*>(event);
            const SearchBoxEffects effects = m_logic.keyDown(KeyOf(key), Alt(key));
            // The effects are applied whether or not the key is used up; only a consumed key is
            // kept from the field.
            apply(effects);
            if (effects.consumed) return true;
            break;
        }
        case QEvent::KeyRelease: {
            const auto* key = static_cast<QKeyEvent*>(event);
            // Filtering waits for the release because the field has handled the press by then, so
            // its text already holds the typed character.
            const SearchBoxEffects effects =
                m_logic.keyUp(KeyOf(key), Alt(key), key->isAutoRepeat(), m_edit->text().toStdU16String());
            apply(effects);
            if (effects.consumed) return true;
            break;
        }
        case QEvent::FocusIn: update(); break;
        case QEvent::FocusOut:
            update();
            // A popup such as the field's context menu takes the focus only for a while, so the
            // list stays; any other loss of focus closes it.
            if (static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) hidePopup();
            break;
        default: break;
        }
    }
    if (watched == m_view && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)) {
        // The event sent on passes through this filter again, now with the field as its target,
        // and so takes the path above. Returning true keeps the list from acting on it as well.
        QApplication::sendEvent(m_edit, event);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void SearchComboBox::watchWhileOpen(QObject* watched, QEvent* event) {
    if (!isPopupVisible()) return;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::NonClientAreaMouseButtonPress:
        // An application-wide filter also sees the press on its way to objects that are not
        // widgets, such as the native window; those are passed over.
        if (auto* target = qobject_cast<QWidget*>(watched)) {
            // The list needs its own test, since isAncestorOf() does not look beyond the box's
            // window. Field and arrow count as inside, so a press on the arrow leaves the decision
            // to arrowClick().
            const bool inside =
                target == m_view || m_view->isAncestorOf(target) || target == this || isAncestorOf(target);
            if (!inside) hidePopup();
        }
        break;
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Hide:
    case QEvent::WindowDeactivate:
        // Only the window that holds the box counts. The list gets such events too, when
        // placePopup() moves it, and must not close on them.
        if (watched == window()) hidePopup();
        break;
    default: break;
    }
}

void SearchComboBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Button));
    // The further pixel taken off right and bottom makes up for drawRect(), which reaches one
    // pixel beyond the rectangle's width. In a box 320 wide the field starts at 1 and is 317 wide,
    // so the line ends at 318 and the ring keeps the last pixel.
    const QRect field = rect().adjusted(BoxMargin, BoxMargin, -BoxMargin - 1, -BoxMargin - 1);
    painter.fillRect(field, palette().color(QPalette::Base));
    // The FocusIn and FocusOut cases in eventFilter() repaint the box so that this colour follows
    // the field.
    painter.setPen(palette().color(m_edit->hasFocus() ? QPalette::Highlight : QPalette::Mid));
    painter.drawRect(field);
}

void SearchComboBox::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange && isPopupVisible()) placePopup();
    // A disabled box must not leave an open list behind that could still be clicked.
    if (event->type() == QEvent::EnabledChange && !isEnabled()) hidePopup();
    QWidget::changeEvent(event);
}

} // namespace tintlore

#include "search_combobox.moc"
