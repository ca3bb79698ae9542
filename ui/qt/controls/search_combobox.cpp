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

namespace tintlore {

namespace {

constexpr int BoxMargin = 1; // the button-face ring around the field
constexpr int ArrowWidth = 18;

// Keys that make the box filter again on release: what would be a virtual key code of "0" or higher
// on Windows (every printable key but Space, function keys, the Windows and menu keys) and Backspace.
// Space, Delete, arrows, Shift, Ctrl and Alt lie below "0" there and leave the filter alone.
bool IsFilterKey(int key) {
    if (key == Qt::Key_Backspace) return true;
    if (key > Qt::Key_Space && key < Qt::Key_Escape)
        return true; // printable keys; Key_Escape starts the special ones
    if (key >= Qt::Key_F1 && key <= Qt::Key_F35) return true;
    return key == Qt::Key_Super_L || key == Qt::Key_Super_R || key == Qt::Key_Menu;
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

// Where `upperMatch`, upper-cased already, falls in a row's text: {position, length}, or {-1, 0}.
std::pair<int, int> MatchSpan(const QString& rowText, const QString& upperMatch) {
    if (upperMatch.isEmpty()) return {-1, 0};
    const QString upper = rowText.toUpper();
    const int pos = static_cast<int>(upper.indexOf(upperMatch));
    if (pos < 0) return {-1, 0};
    // Upper-casing can change the length (for instance "ß"); only mark where it does not.
    if (upper.size() != rowText.size()) return {-1, 0};
    return {pos, static_cast<int>(upperMatch.size())};
}

} // namespace

// Keeps, in source order, the rows whose upper-cased text contains the upper-cased filter.
class MatchFilterModel : public QSortFilterProxyModel {
    Q_OBJECT
    // The filter as typed; the list's model can be driven through it from outside the box.
    Q_PROPERTY(QString matchText READ matchText WRITE setMatchText)
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;
    void setRows(const QStringList& rows); // the source rows, to cache their upper-cased texts
    void setMatchText(const QString& text);
    QString matchText() const { return m_match; }
    // Where the match falls in a row's text: {position, length}, or {-1, 0}.
    std::pair<int, int> matchIn(const QString& rowText) const;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    QStringList m_upperRows;
    QString m_match;
    QString m_upperMatch;
};

// Paints a row with the part that matches the filter in bold.
class MatchDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    MatchDelegate(const MatchFilterModel* model, QObject* parent);
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    static constexpr int RowHeight = 20;

private:
    const MatchFilterModel* m_model;
};

// ---- MatchFilterModel

void MatchFilterModel::setRows(const QStringList& rows) {
    m_upperRows.clear();
    m_upperRows.reserve(rows.size());
    for (const QString& row : rows) m_upperRows.append(row.toUpper());
    invalidateFilter();
}

void MatchFilterModel::setMatchText(const QString& text) {
    if (text == m_match) return;
    m_match = text;
    m_upperMatch = text.toUpper();
    invalidateFilter();
}

std::pair<int, int> MatchFilterModel::matchIn(const QString& rowText) const {
    return MatchSpan(rowText, m_upperMatch);
}

bool MatchFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex&) const {
    if (m_upperMatch.isEmpty()) return true;
    if (sourceRow < 0 || sourceRow >= m_upperRows.size()) return false;
    return m_upperRows.at(sourceRow).contains(m_upperMatch);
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
        if (isPopupVisible())
            hidePopup();
        else
            showPopupUnfiltered();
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
    m_filter = new MatchFilterModel(this);
    m_filter->setSourceModel(m_source);
    m_filter->setRows(m_items);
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
    connect(m_view, &QListView::clicked, this, [this](const QModelIndex& index) { chooseRow(index.row()); });
}

void SearchComboBox::setItems(const QStringList& items) {
    m_items = items;
    if (!m_view) return;
    m_source->setStringList(items);
    m_filter->setRows(items);
}

std::pair<int, int> SearchComboBox::matchIn(const QString& rowText, const QString& filterText) {
    return MatchSpan(rowText, filterText.toUpper());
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

int SearchComboBox::selectedRow() const {
    if (!m_view) return -1;
    const QModelIndexList selected = m_view->selectionModel()->selectedIndexes();
    return selected.isEmpty() ? -1 : selected.first().row();
}

QString SearchComboBox::selectedRowText() const {
    const int row = selectedRow();
    return row < 0 ? QString() : m_filter->index(row, 0).data().toString();
}

QSize SearchComboBox::sizeHint() const { return {320, 27}; }
QSize SearchComboBox::minimumSizeHint() const { return {60, 20}; }

void SearchComboBox::applyFilter(const QString& text) {
    ensureList();
    m_filter->setMatchText(text);
    m_view->viewport()->update(); // the marked parts change even when the rows do not
}

void SearchComboBox::selectRow(int row) {
    QItemSelectionModel* selection = m_view->selectionModel();
    if (row < 0 || row >= m_filter->rowCount()) {
        selection->clear();
        return;
    }
    const QModelIndex index = m_filter->index(row, 0);
    selection->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    m_view->scrollTo(index);
}

void SearchComboBox::moveSelection(int step) {
    const int count = m_filter->rowCount();
    if (count == 0) return;
    const int current = selectedRow();
    selectRow(current < 0 ? 0 : std::clamp(current + step, 0, count - 1));
}

void SearchComboBox::chooseRow(int row) {
    if (row < 0 || row >= m_filter->rowCount()) return;
    m_edit->setText(m_filter->index(row, 0).data().toString());
    m_edit->selectAll();
    hidePopup();
}

void SearchComboBox::filterFromKeyRelease() {
    const QString text = m_edit->text();
    applyFilter(text);
    const bool hasRows = m_filter->rowCount() > 0;
    selectRow(hasRows ? 0 : -1);
    const bool changed = text != m_lastFilterText;
    m_lastFilterText = text;
    if (changed && !text.isEmpty() && hasRows && !isPopupVisible())
        showPopup();
    else if (isPopupVisible())
        placePopup(); // the height follows the number of rows
}

void SearchComboBox::showPopupUnfiltered() {
    applyFilter(QString());
    selectRow(-1);
    m_view->scrollToTop();
    showPopup();
}

void SearchComboBox::showPopup() {
    placePopup();
    if (isPopupVisible()) return;
    m_view->show();
    // Outside clicks and moves of the window close the list, as a drop-down list does.
    qApp->installEventFilter(m_outsideWatch);
}

void SearchComboBox::hidePopup() {
    qApp->removeEventFilter(m_outsideWatch);
    if (m_view) m_view->hide();
}

void SearchComboBox::placePopup() {
    const int rows = std::clamp(m_filter->rowCount(), 1, MaxVisibleRows);
    const int frame = 2 * m_view->frameWidth();
    const QSize size(width(), rows * MatchDelegate::RowHeight + frame);
    QPoint pos = mapToGlobal(QPoint(0, height()));
    if (const QScreen* screen = this->screen()) {
        const QRect area = screen->availableGeometry();
        const int above = mapToGlobal(QPoint(0, 0)).y() - size.height();
        if (pos.y() + size.height() > area.bottom() && above >= area.top()) pos.setY(above);
    }
    m_view->setGeometry(QRect(pos, size));
}

bool SearchComboBox::handleEditKeyPress(QKeyEvent* key) {
    const bool alt = key->modifiers() & Qt::AltModifier;
    const bool upOrDown = key->key() == Qt::Key_Up || key->key() == Qt::Key_Down;
    if (isPopupVisible()) {
        if (upOrDown && alt) {
            hidePopup();
            return true;
        }
        if (upOrDown) {
            moveSelection(key->key() == Qt::Key_Up ? -1 : 1);
            return true;
        }
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (selectedRow() >= 0)
                chooseRow(selectedRow());
            else
                hidePopup();
            return true;
        case Qt::Key_Escape: hidePopup(); return true;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            // Tab takes the highlighted row along and then moves on as usual.
            if (selectedRow() >= 0)
                chooseRow(selectedRow());
            else
                hidePopup();
            return false;
        default: return false;
        }
    }
    if (upOrDown && alt) {
        showPopupUnfiltered();
        return true;
    }
    if (key->key() == Qt::Key_Down) {
        m_downPressedClosed = true;
        return true; // opens on release
    }
    return false;
}

bool SearchComboBox::handleEditKeyRelease(QKeyEvent* key) {
    if (key->isAutoRepeat()) return false; // one release per key stroke, however long it is held
    if (key->key() == Qt::Key_Down && !(key->modifiers() & Qt::AltModifier)) {
        // Only a Down that was pressed while the list was closed opens it, so letting go of Alt
        // before Down after Alt+Down closed the list does not reopen it.
        const bool open = m_downPressedClosed && !isPopupVisible();
        m_downPressedClosed = false;
        if (open) showPopupUnfiltered();
        return open;
    }
    if (IsFilterKey(key->key())) filterFromKeyRelease();
    return false;
}

bool SearchComboBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_edit) {
        switch (event->type()) {
        case QEvent::KeyPress:
            if (handleEditKeyPress(static_cast<QKeyEvent*>(event))) return true;
            break;
        case QEvent::KeyRelease:
            if (handleEditKeyRelease(static_cast<QKeyEvent*>(event))) return true;
            break;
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
