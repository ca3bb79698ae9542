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

// Keys that make the box filter again on release: what would be a virtual key code of "0" or higher
// on Windows (every printable key but Space, function keys, the Windows and menu keys). Space, Delete,
// arrows, Shift, Ctrl and Alt lie below "0" there and leave the filter alone.
bool IsFilterKey(int key) {
    if (key > Qt::Key_Space && key < Qt::Key_Escape)
        return true; // printable keys; Key_Escape starts the special ones
    if (key >= Qt::Key_F1 && key <= Qt::Key_F35) return true;
    return key == Qt::Key_Super_L || key == Qt::Key_Super_R || key == Qt::Key_Menu;
}

SearchKey KeyOf(const QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Backspace: return SearchKey::Backspace;
    case Qt::Key_Up: return SearchKey::Up;
    case Qt::Key_Down: return SearchKey::Down;
    case Qt::Key_Return:
    case Qt::Key_Enter: return SearchKey::Enter;
    case Qt::Key_Escape: return SearchKey::Escape;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return SearchKey::Tab;
    default: return IsFilterKey(event->key()) ? SearchKey::Filtering : SearchKey::Other;
    }
}

bool Alt(const QKeyEvent* event) { return event->modifiers() & Qt::AltModifier; }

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
    MatchFilterModel(const SearchBoxLogic& logic, QObject* parent) : QSortFilterProxyModel(parent), m_logic(logic) {}
    // The logic's visible rows changed.
    void refilter();
    // Where the match falls in a row's text: {position, length}, or {-1, 0}.
    std::pair<int, int> matchIn(const QString& rowText) const;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    const SearchBoxLogic& m_logic;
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
    m_shown.assign(m_logic.rows().size(), false);
    for (int row : m_logic.visibleRows()) m_shown[static_cast<std::size_t>(row)] = true;
    invalidateFilter();
}

std::pair<int, int> MatchFilterModel::matchIn(const QString& rowText) const {
    const MatchSpan span = m_logic.matchIn(rowText.toStdU16String());
    return {span.position, span.length};
}

bool MatchFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex&) const {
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
    const QString text = opt.text;
    opt.text.clear();
    opt.state &= ~QStyle::State_HasFocus;
    const QWidget* widget = opt.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget); // background and selection only

    const bool selected = opt.state & QStyle::State_Selected;
    painter->save();
    painter->setPen(
        opt.palette.color(QPalette::Normal, selected ? QPalette::HighlightedText : QPalette::Text));
    const QRect textRect = opt.rect.adjusted(3, 0, -3, 0);
    painter->setClipRect(textRect);

    // Baseline drawing: cheaper than laying out in a rectangle, which matters once per row per key.
    const QFontMetrics metrics(opt.font);
    const int baseline = textRect.top() + (textRect.height() - metrics.height()) / 2 + metrics.ascent();
    const auto [pos, len] = m_model->matchIn(text);
    painter->setFont(opt.font);
    if (pos < 0) {
        painter->drawText(QPoint(textRect.left(), baseline), text);
    } else {
        QFont bold = opt.font;
        bold.setBold(true);
        const QString before = text.left(pos);
        const QString match = text.mid(pos, len);
        int x = textRect.left();
        painter->drawText(QPoint(x, baseline), before);
        x += metrics.horizontalAdvance(before);
        painter->setFont(bold);
        painter->drawText(QPoint(x, baseline), match);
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
    m_edit->setPlaceholderText(QStringLiteral("Search ..."));
    m_edit->installEventFilter(this);

    m_arrow->setArrowType(Qt::DownArrow);
    m_arrow->setAutoRaise(true);
    m_arrow->setFocusPolicy(Qt::NoFocus);
    m_arrow->setFixedWidth(ArrowWidth);
    m_arrow->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    connect(m_arrow, &QToolButton::clicked, this, [this] {
        m_edit->setFocus(Qt::MouseFocusReason);
        apply(m_logic.arrowClick());
    });

    auto* layout = new QHBoxLayout(this);
    const int inset = BoxMargin + 1; // margin plus the frame line
    layout->setContentsMargins(inset + 1, inset, inset, inset);
    layout->setSpacing(0);
    layout->addWidget(m_edit, 1);
    layout->addWidget(m_arrow);
    setFocusProxy(m_edit);

    resize(320, 27);
}

SearchComboBox::~SearchComboBox() { qApp->removeEventFilter(m_outsideWatch); }

void SearchComboBox::ensureList() {
    if (m_view) return;
    m_source = new QStringListModel(m_items, this);
    m_filter = new MatchFilterModel(m_logic, this);
    m_filter->setSourceModel(m_source);
    m_filter->refilter();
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
    m_view->setUniformItemSizes(true);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->setFrameShape(QFrame::Box);
    m_view->setLineWidth(1);
    m_view->setBackgroundRole(QPalette::Base);
    // Should the platform still hand the list a key, it belongs to the field.
    m_view->installEventFilter(this);
    connect(m_view, &QListView::clicked, this,
            [this](const QModelIndex& index) { apply(m_logic.rowClick(index.row())); });
}

void SearchComboBox::setItems(const QStringList& items) {
    m_items = items;
    m_logic.setRows(ToU16List(items));
    if (!m_view) return;
    m_source->setStringList(items);
    m_filter->refilter();
}

std::pair<int, int> SearchComboBox::matchIn(const QString& rowText, const QString& filterText) {
    const MatchSpan span = MatchSpanIn(rowText.toStdU16String(), UpperForSearch(filterText.toStdU16String()));
    return {span.position, span.length};
}

QListView* SearchComboBox::popupView() {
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

int SearchComboBox::selectedRow() const { return m_logic.selectedRow(); }

QString SearchComboBox::selectedRowText() const {
    const int row = selectedRow();
    return row < 0 ? QString() : m_filter->index(row, 0).data().toString();
}

QSize SearchComboBox::sizeHint() const { return {320, 27}; }
QSize SearchComboBox::minimumSizeHint() const { return {60, 20}; }

void SearchComboBox::apply(const SearchBoxEffects& effects) {
    if (effects.rowsChanged || effects.selectionChanged || effects.show) ensureList();
    if (effects.rowsChanged) {
        m_filter->refilter();
        m_view->viewport()->update(); // the marked parts change even when the rows do not
    }
    if (effects.selectionChanged) selectRow(m_logic.selectedRow());
    if (effects.chosenText) {
        m_edit->setText(ToQString(*effects.chosenText));
        m_edit->selectAll();
    }
    if (effects.hide) hidePopupWindow();
    if (effects.show)
        showPopup();
    else if (effects.place && isPopupVisible())
        placePopup(); // the height follows the number of rows
}

void SearchComboBox::selectRow(int row) {
    QItemSelectionModel* selection = m_view->selectionModel();
    if (row < 0 || row >= m_filter->rowCount()) {
        selection->clear();
        m_view->scrollToTop();
        return;
    }
    const QModelIndex index = m_filter->index(row, 0);
    selection->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    m_view->scrollTo(index);
}

void SearchComboBox::showPopupUnfiltered() { apply(m_logic.openUnfiltered()); }

void SearchComboBox::hidePopup() { apply(m_logic.close()); }

void SearchComboBox::showPopup() {
    placePopup();
    if (isPopupVisible()) return;
    m_view->show();
    // Outside clicks and moves of the window close the list, as a drop-down list does.
    qApp->installEventFilter(m_outsideWatch);
}

void SearchComboBox::hidePopupWindow() {
    qApp->removeEventFilter(m_outsideWatch);
    if (m_view) m_view->hide();
}

void SearchComboBox::placePopup() {
    const QPoint topLeft = mapToGlobal(QPoint(0, 0));
    const declaration::Rect box{topLeft.x(), topLeft.y(), width(), height()};
    declaration::Rect area{box.left, box.top + box.height, box.width, 1 << 20}; // no screen: always below
    if (const QScreen* screen = this->screen()) {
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
            apply(effects);
            if (effects.consumed) return true;
            break;
        }
        case QEvent::KeyRelease: {
            const auto* key = static_cast<QKeyEvent*>(event);
            const SearchBoxEffects effects =
                m_logic.keyUp(KeyOf(key), Alt(key), key->isAutoRepeat(), m_edit->text().toStdU16String());
            apply(effects);
            if (effects.consumed) return true;
            break;
        }
        case QEvent::FocusIn: update(); break;
        case QEvent::FocusOut:
            update();
            if (static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) hidePopup();
            break;
        default: break;
        }
    }
    if (watched == m_view && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)) {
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
        if (auto* target = qobject_cast<QWidget*>(watched)) {
            const bool inside =
                target == m_view || m_view->isAncestorOf(target) || target == this || isAncestorOf(target);
            if (!inside) hidePopup();
        }
        break;
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Hide:
    case QEvent::WindowDeactivate:
        if (watched == window()) hidePopup();
        break;
    default: break;
    }
}

void SearchComboBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Button));
    const QRect field = rect().adjusted(BoxMargin, BoxMargin, -BoxMargin - 1, -BoxMargin - 1);
    painter.fillRect(field, palette().color(QPalette::Base));
    painter.setPen(palette().color(m_edit->hasFocus() ? QPalette::Highlight : QPalette::Mid));
    painter.drawRect(field);
}

void SearchComboBox::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange && isPopupVisible()) placePopup();
    if (event->type() == QEvent::EnabledChange && !isEnabled()) hidePopup();
    QWidget::changeEvent(event);
}

} // namespace tintlore

#include "search_combobox.moc"
