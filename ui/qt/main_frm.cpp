#include "main_frm.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QWindow>

#include "core/catalogues.h"
#include "ui/common/button_faces.h"
#include "ui/common/handlers.h"
#include "ui/common/window_metrics.h"
#include "ui/qt/artwork.h"
#include "ui/qt/controls/caption_panel.h"
#include "ui/qt/controls/faces.h"
#include "ui/qt/controls/flat_button.h"
#include "ui/qt/controls/glow_button.h"
#include "ui/qt/controls/glyph_button.h"
#include "ui/qt/controls/gradient_button.h"
#include "ui/qt/controls/link_label.h"
#include "ui/qt/controls/search_combobox.h"
#include "ui/qt/controls/speed_button.h"
#include "ui/qt/qtext.h"
#include "ui/qt/services/error_box.h"
#include "ui/qt/services/message_dialog.h"
#include "ui/qt/services/window_frame.h"
#include "ui/qt/system_colours.h"
#include "window/key_press.h"

#include <map>
#include <string>
#include <vector>

namespace tintlore {
namespace {

using declaration::Control;
using declaration::Kind;

QRect ToQRect(const declaration::Rect& r) { return {r.left, r.top, r.width, r.height}; }

// A declared colour: a system colour through the palette, any other as its RGB.
QColor Colour(TColor colour, const QWidget* w) { return ToQColor(colour, w->palette()); }

void SetTextColour(QWidget* w, const QColor& colour) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, colour);
    pal.setColor(QPalette::Text, colour);
    w->setPalette(pal);
}

void SetBackground(QWidget* w, const QColor& colour) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, colour);
    w->setPalette(pal);
}

// A control of the declaration (or the message dialog), made on `parent` and named as declared.
template <class Widget> Widget* Make(QWidget* parent, std::string_view name) {
    auto* w = new Widget(parent);
    w->setObjectName(QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
    return w;
}

// The hint, where the control declares one; the application's hint filter shows it.
void SetHint(QWidget* w, const Control& control) {
    if (!control.hint.empty()) w->setToolTip(ToQString(control.hint));
}

// Where a control goes: its declared place, sized to its text where it is declared so.
void Place(QWidget* w, const Control& control, int textWidth) {
    const int parentWidth = w->parentWidget() ? w->parentWidget()->width() : 0;
    w->setGeometry(ToQRect(declaration::PlaceFor(control, textWidth, parentWidth)));
}

} // namespace

QFont FontFor(declaration::Font font) {
    const declaration::FontSettings settings = declaration::FontOf(font);
    return PixelFont(ToQString(settings.face), settings.pixelHeight, settings.bold);
}

QFont WindowFont() { return FontFor(declaration::Font::Window); }

MainFrm::MainFrm(QWidget* parent)
    : MainFrm([](QWidget* window) { return std::make_unique<PlatformServices>(window); }, parent) {}

MainFrm::MainFrm(const PlatformFactory& makePlatform, QWidget* parent)
    : QWidget(parent,
              Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_platform(makePlatform(this)), m_frm(*this, *m_platform) {
    const declaration::Window& window = declaration::MainWindow();
    setObjectName(QString::fromLatin1(window.name.data(), static_cast<qsizetype>(window.name.size())));
    setWindowTitle(ToQString(window.caption));
    setWindowIcon(WindowIcon());
    setFixedSize(window.client.width, window.client.height);
    setFont(FontFor(window.font));
    setAutoFillBackground(true);
    SetBackground(this, Colour(window.colour, this));
    setWindowOpacity(window.alpha / 255.0);

    buildFromDeclaration();
    declareTabOrder();
    applyPictures();
    bindEvents();
    m_frm.FormCreate();
}

MainFrm::~MainFrm() = default;

template <class T> T* MainFrm::control(std::string_view name) const {
    const auto it = m_made.find(name);
    return it == m_made.end() ? nullptr : qobject_cast<T*>(it->second);
}

void MainFrm::buildFromDeclaration() {
    for (const Control& c : declaration::Controls()) {
        QWidget* parent = c.parent.empty() ? this : m_made.at(c.parent);
        QWidget* made = makeControl(c, parent);
        SetHint(made, c);
        if (!c.visible) made->hide();
        m_made.emplace(c.name, made);
        // The popup menu comes right after the line it belongs to, as the window has always made it.
        if (c.opensPopupMenu) makePopupMenu();
    }
    AdvSmoothMessageDialog1 = Make<MessageDialog>(this, declaration::MessageDialogName);
    nameControls();
}

QWidget* MainFrm::makeControl(const Control& c, QWidget* parent) {
    switch (c.kind) {
    case Kind::Panel: return makePanel(c, parent);
    case Kind::Label: return makeLabel(c, parent);
    case Kind::SearchBox: return makeSearchBox(c, parent);
    case Kind::FlatButton: return makeFlatButton(c, parent);
    case Kind::GradientButton: return makeGradientButton(c, parent);
    case Kind::SpeedButton: return makeSpeedButton(c, parent);
    case Kind::GlowButton: return makeGlowButton(c, parent);
    case Kind::Edit: return makeEdit(c, parent);
    case Kind::CheckBox: return makeCheckBox(c, parent);
    case Kind::LinkLabel: return makeLinkLabel(c, parent);
    case Kind::ColourPanel: return makeColourPanel(c, parent);
    }
    return makePanel(c, parent);
}

// A plain panel that paints its colour itself, with no bevel and no caption.
QWidget* MainFrm::makePanel(const Control& c, QWidget* parent) {
    auto* panel = Make<QWidget>(parent, c.name);
    panel->setGeometry(ToQRect(c.place));
    panel->setAutoFillBackground(true);
    SetBackground(panel, Colour(c.colour, panel));
    return panel;
}

// A transparent label; labels sized to their text take the text's width in their font.
QWidget* MainFrm::makeLabel(const Control& c, QWidget* parent) {
    auto* label = Make<QLabel>(parent, c.name);
    label->setTextFormat(Qt::PlainText);
    label->setText(ToQString(c.text));
    label->setFont(FontFor(c.font));
    SetTextColour(label, Colour(declaration::FontOf(c.font).colour, label));
    label->setAttribute(Qt::WA_TranslucentBackground);
    // Right-aligned labels and the result line hang from their top; the other labels centre their
    // line in the declared height, a Windows face's line height, which a substitute face may not fill.
    const bool right = c.rightAligned || c.sizing == declaration::Sizing::KeepRightEdge;
    if (right)
        label->setAlignment(Qt::AlignRight | Qt::AlignTop);
    else if (c.opensPopupMenu)
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(false); // text beyond the box is clipped
    // Measured only where the place depends on it: measuring loads the font, which a hidden label
    // of its own font would not need before it shows.
    Place(label, c,
          c.sizing == declaration::Sizing::Fixed ? 0 : label->fontMetrics().horizontalAdvance(label->text()));
    if (c.opensPopupMenu) label->setContextMenuPolicy(Qt::CustomContextMenu);
    return label;
}

QWidget* MainFrm::makeSearchBox(const Control& c, QWidget* parent) {
    auto* box = Make<SearchComboBox>(parent, c.name);
    box->setGeometry(ToQRect(c.place));
    box->setFont(FontFor(c.font));
    box->setPlaceholderText(ToQString(c.placeholder));
    box->setItems(ToQStringList(Catalogue(c.catalogue)));
    return box;
}

QWidget* MainFrm::makeFlatButton(const Control& c, QWidget* parent) {
    auto* button = Make<FlatButton>(parent, c.name);
    button->setGeometry(ToQRect(c.place));
    if (c.groupIndex != 0) button->setGroupIndex(c.groupIndex);
    return button;
}

QWidget* MainFrm::makeGradientButton(const Control& c, QWidget* parent) {
    auto* button = Make<GradientButton>(parent, c.name);
    button->setGeometry(ToQRect(c.place));
    button->setFaceColors(GradientColoursFor(c.colour, c.colourTo));
    button->setBevelWidth(1);
    return button;
}

QWidget* MainFrm::makeSpeedButton(const Control& c, QWidget* parent) {
    auto* button = Make<SpeedButton>(parent, c.name);
    button->setGeometry(ToQRect(c.place));
    return button;
}

// A glow button sized to its picture keeps its declared place and takes the size the picture gives.
QWidget* MainFrm::makeGlowButton(const Control& c, QWidget* parent) {
    auto* button = Make<GlowButton>(parent, c.name);
    if (c.sizing == declaration::Sizing::ToPicture) {
        button->setAutoSize(true);
        button->move(c.place.left, c.place.top);
        button->resize(c.place.width, c.place.height);
        return button;
    }
    button->setGeometry(ToQRect(c.place));
    button->setFont(FontFor(c.font));
    button->setText(ToQString(c.text));
    return button;
}

QWidget* MainFrm::makeEdit(const Control& c, QWidget* parent) {
    auto* edit = Make<QLineEdit>(parent, c.name);
    edit->setGeometry(ToQRect(c.place));
    edit->setFont(FontFor(c.font));
    edit->setMaxLength(32767 * 1024); // no practical limit
    return edit;
}

QWidget* MainFrm::makeCheckBox(const Control& c, QWidget* parent) {
    auto* box = Make<QCheckBox>(parent, c.name);
    box->setText(ToQString(c.text));
    box->setGeometry(ToQRect(c.place));
    box->setFont(FontFor(c.font));
    return box;
}

// The link is as wide as its text and as high as declared, which is taller than the text line.
QWidget* MainFrm::makeLinkLabel(const Control& c, QWidget* parent) {
    auto* link = Make<LinkLabel>(parent, c.name);
    link->setFont(FontFor(c.font));
    link->setCaption(ToQString(c.text));
    Place(link, c, link->width());
    return link;
}

QWidget* MainFrm::makeColourPanel(const Control& c, QWidget* parent) {
    auto* panel = Make<CaptionPanel>(parent, c.name);
    panel->setGeometry(ToQRect(c.place));
    panel->setFont(FontFor(c.font));
    panel->setColor(Colour(c.colour, this));
    panel->setCaption(ToQString(c.text));
    return panel;
}

void MainFrm::makePopupMenu() {
    RealColorLblPopupMenu1 = Make<QMenu>(this, declaration::PopupMenuName);
    for (const declaration::MenuItem& item : declaration::PopupMenuItems()) {
        QAction* action = RealColorLblPopupMenu1->addAction(ToQString(item.caption));
        action->setObjectName(
            QString::fromLatin1(item.name.data(), static_cast<qsizetype>(item.name.size())));
        connect(action, &QAction::triggered, this, [this, handler = item.handler] { call(handler); });
    }
}

// The members TMainFrm's operations reach the controls by.
void MainFrm::nameControls() {
    for (std::size_t i = 0; i < 4; ++i) {
        const std::string n = std::to_string(i + 1);
        IDlabel[i] = control<QLabel>("IDlabel" + n);
        ComboBox[i] = control<SearchComboBox>("ComboBox" + n);
        CopyDownBtn[i] = control<FlatButton>("CopyDownBtn" + n);
    }
    CurrentSourceIDlbl = control<QLabel>("CurrentSourceIDlbl");
    Edit1 = control<QLineEdit>("Edit1");
    UseAlphaCb = control<QCheckBox>("UseAlphaCb");
    RealColorLbl = control<QLabel>("RealColorLbl");
    ColourPanel = control<CaptionPanel>("ColourPanel");
}

// The glyphs and pictures, rendered for the pixel ratio of the screen the window is on.
void MainFrm::applyPictures() {
    const qreal ratio = devicePixelRatioF();
    if (ratio == m_picturesRatio) return;
    m_picturesRatio = ratio;
    std::map<Glyph, QImage> rendered; // the four copy-down buttons share one picture
    const auto glyph = [&](Glyph g) -> const QImage& {
        auto it = rendered.find(g);
        if (it == rendered.end()) it = rendered.emplace(g, RenderGlyph(g, ratio)).first;
        return it->second;
    };
    for (const Control& c : declaration::Controls()) {
        QWidget* w = m_made.at(c.name);
        if (auto* glow = qobject_cast<GlowButton*>(w)) {
            if (c.glyph != Glyph::None) glow->setPicture(QPixmap::fromImage(glyph(c.glyph)));
            if (c.imageIndex >= 0) glow->setImage(ToolbarImage(c.imageIndex, ratio));
        } else if (c.glyph == Glyph::None) {
            continue;
        } else if (auto* gradient = qobject_cast<GradientButton*>(w)) {
            gradient->setGlyph(glyph(c.glyph));
        } else if (auto* button = qobject_cast<GlyphButton*>(w)) {
            button->setGlyph(glyph(c.glyph));
        }
    }
}

void MainFrm::declareTabOrder() {
    // Tab cycles through the declared tab stops; labels, panels, flat and speed buttons, glow buttons
    // and links never take the focus. A search box takes it in its text field.
    std::vector<QWidget*> chain;
    for (const Control* c : declaration::TabCycle()) {
        QWidget* w = m_made.at(c->name);
        if (auto* box = qobject_cast<SearchComboBox*>(w)) w = box->lineEdit();
        chain.push_back(w);
    }
    for (std::size_t i = 0; i + 1 < chain.size(); ++i) setTabOrder(chain[i], chain[i + 1]);
    if (!chain.empty()) chain.front()->setFocus(Qt::OtherFocusReason);
}

void MainFrm::call(declaration::Handler handler, std::u16string_view argument) {
    RunGuarded([&] { CallHandler(m_frm, handler, argument); });
}

void MainFrm::bindEvents() {
    for (const Control& c : declaration::Controls()) {
        if (c.handler == declaration::Handler::None) continue;
        QWidget* w = m_made.at(c.name);
        const auto handler = c.handler;
        if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            connect(button, &QAbstractButton::clicked, this, [this, handler] { call(handler); });
        } else if (auto* link = qobject_cast<LinkLabel*>(w)) {
            connect(link, &LinkLabel::linkClicked, this,
                    [this, handler](const QString& href) { call(handler, ToU16(href)); });
        } else if (w == Edit1) {
            Edit1->installEventFilter(this); // the key press; see eventFilter
        }
    }
    connect(RealColorLbl, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { RealColorLblPopupMenu1->popup(RealColorLbl->mapToGlobal(pos)); });
    connect(AdvSmoothMessageDialog1, &MessageDialog::anchorClicked, this, [this](const QString& href) {
        call(declaration::Handler::AdvSmoothMessageDialog1AnchorClick, ToU16(href));
    });
}

namespace {

KeyPress::Key KeyOf(int code) {
    switch (code) {
    case Qt::Key_Backspace: return KeyPress::Key::Backspace;
    case Qt::Key_Return:
    case Qt::Key_Enter: return KeyPress::Key::Enter;
    case Qt::Key_Escape: return KeyPress::Key::Escape;
    case Qt::Key_Delete: return KeyPress::Key::Delete;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return KeyPress::Key::Tab;
    default: return code >= Qt::Key_A && code <= Qt::Key_Z ? KeyPress::Key::Letter : KeyPress::Key::Other;
    }
}

} // namespace

// A key press in Try This that produces a character drops the source; the key then goes on into the box.
bool MainFrm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Edit1 && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const std::u16string text = ToU16(key->text());
        const KeyPress press{KeyOf(key->key()), key->modifiers().testFlag(Qt::ControlModifier), text};
        if (ProducesCharacter(press)) call(declaration::FindControl("Edit1")->handler);
    }
    return QWidget::eventFilter(watched, event);
}

void MainFrm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!m_shownOnce) {
        m_shownOnce = true;
        // On a monitor of another pixel ratio the glyphs are drawn again, sharp at the new scale.
        if (QWindow* handle = windowHandle())
            connect(handle, &QWindow::screenChanged, this, [this] { applyPictures(); });
        // The window manager puts its frame around the window only after it is shown (or later,
        // if it starts after the program): centre again once the frame is known.
        connect(new FrameExtentsWatch(this), &FrameExtentsWatch::changed, this, &MainFrm::frameChanged);
        centreOnScreen();
    }
}

void MainFrm::centreOnScreen() {
    QScreen* screen = this->screen();
    if (!screen) return;
    const QRect area = screen->geometry();
    const QMargins frame = FrameExtents(*this);
    const QRect outer = geometry().marginsAdded(frame);
    const declaration::Rect centred =
        CentredOn({outer.width(), outer.height()}, {area.left(), area.top(), area.width(), area.height()});
    MoveOuterTo(*this, {centred.left, centred.top});
    m_centredWithoutFrame = frame.isNull();
}

void MainFrm::frameChanged() {
    if (!m_centredWithoutFrame || isMaximized() || isMinimized() || isFullScreen()) return;
    centreOnScreen();
}

// ---- TMainFrmView: plain reads and writes of the controls ----

std::u16string MainFrm::Edit1Text() const { return ToU16(Edit1->text()); }
void MainFrm::SetEdit1Text(std::u16string_view text) { Edit1->setText(ToQString(text)); }
bool MainFrm::UseAlphaChecked() const { return UseAlphaCb->isChecked(); }
void MainFrm::SetUseAlphaChecked(bool checked) { UseAlphaCb->setChecked(checked); }
std::u16string MainFrm::RealColorLblText() const { return ToU16(RealColorLbl->text()); }
void MainFrm::SetRealColorLblText(std::u16string_view text) { RealColorLbl->setText(ToQString(text)); }
void MainFrm::SetColourPanelColor(TColor color) { ColourPanel->setColor(ToQColor(color, palette())); }
void MainFrm::SetColourPanelCaption(std::u16string_view caption) {
    ColourPanel->setCaption(ToQString(caption));
}

std::u16string MainFrm::ComboBoxText(int index) const {
    return ToU16(ComboBox.at(static_cast<std::size_t>(index - 1))->text());
}
void MainFrm::SetComboBoxText(int index, std::u16string_view text) {
    ComboBox.at(static_cast<std::size_t>(index - 1))->setText(ToQString(text));
}
void MainFrm::RaiseCopyDownBtn(int index) {
    CopyDownBtn.at(static_cast<std::size_t>(index - 1))->setDownState(false);
}
void MainFrm::SetIDlabelBold(int index, bool bold) {
    QLabel* label = IDlabel.at(static_cast<std::size_t>(index - 1));
    QFont f = label->font();
    f.setBold(bold);
    label->setFont(f);
}
void MainFrm::SetCurrentSourceIDlblText(std::u16string_view text) {
    CurrentSourceIDlbl->setText(ToQString(text));
}
void MainFrm::SetCurrentSourceIDlblVisible(bool visible) { CurrentSourceIDlbl->setVisible(visible); }

// ---- TMainFrmView: the message dialog ----

void MainFrm::ExecuteMessageDialog(std::u16string_view title, std::u16string_view text) {
    AdvSmoothMessageDialog1->execute(ToQString(title), ToQString(text));
}

} // namespace tintlore
