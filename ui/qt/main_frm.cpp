#include "main_frm.h"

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
#include "resources/artwork.h"
#include "ui/qt/controls/caption_panel.h"
#include "ui/qt/controls/faces.h"
#include "ui/qt/controls/flat_button.h"
#include "ui/qt/controls/glow_button.h"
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

namespace tintlore {
namespace {

// Colours and fonts of the declaration (colour values written as RGB here).
const QColor WindowColour(0xD5, 0xE4, 0xF2);
const QColor LabelBlue(0x00, 0x00, 0xFF);
const QColor TitleColour(0x3D, 0x6D, 0xEF);
const QColor GradientTop(0xD5, 0xE4, 0xF2);
const QColor GradientBottom(0xC0, 0xDE, 0xFE);
constexpr int CopyDownGroup = 52;

const QString VclColoursUrl =
    QStringLiteral("https://docwiki.embarcadero.com/RADStudio/Sydney/en/Colors_in_the_VCL");
const QString FmxColoursUrl =
    QStringLiteral("https://docwiki.embarcadero.com/RADStudio/Sydney/en/Colors_in_FireMonkey");

QFont InputFont() { return PixelFont(QStringLiteral("Tahoma"), 16); }

void SetTextColour(QWidget* w, const QColor& colour) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, colour);
    pal.setColor(QPalette::Text, colour);
    w->setPalette(pal);
}

// A control of the declaration (or the message dialog), made on `parent` and named as declared.
template <class Control> Control* Make(QWidget* parent, const QString& name) {
    auto* control = new Control(parent);
    control->setObjectName(name);
    return control;
}

// A plain panel that paints the window colour itself, with no bevel and no caption.
QWidget* MakePanel(QWidget* parent, const QString& name, const QRect& geometry) {
    auto* panel = Make<QWidget>(parent, name);
    panel->setGeometry(geometry);
    panel->setAutoFillBackground(true);
    QPalette pal = panel->palette();
    pal.setColor(QPalette::Window, WindowColour);
    panel->setPalette(pal);
    return panel;
}

// A label in the label font; right-aligned labels are sized to their text and keep their right edge.
QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& text, const QFont& font,
                  const QColor& colour) {
    auto* label = Make<QLabel>(parent, name);
    label->setText(text);
    label->setFont(font);
    SetTextColour(label, colour);
    label->setAttribute(Qt::WA_TranslucentBackground);
    return label;
}

void PlaceRightAligned(QLabel* label, int rightEdge, int top, int height) {
    const int width = label->fontMetrics().horizontalAdvance(label->text());
    label->setAlignment(Qt::AlignRight | Qt::AlignTop);
    label->setGeometry(rightEdge - width, top, width, height);
}

void SetHint(QWidget* w, const QString& hint) { w->setToolTip(hint); }

template <class Button> Button* MakeButton(QWidget* parent, const QString& name, const QRect& geometry) {
    auto* b = Make<Button>(parent, name);
    b->setGeometry(geometry);
    return b;
}

} // namespace

QFont WindowFont() { return PixelFont(QStringLiteral("Tahoma"), 11); }

MainFrm::MainFrm(QWidget* parent)
    : MainFrm([](QWidget* window) { return std::make_unique<PlatformServices>(window); }, parent) {}

MainFrm::MainFrm(const PlatformFactory& makePlatform, QWidget* parent)
    : QWidget(parent,
              Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_platform(makePlatform(this)), m_frm(*this, *m_platform) {
    setObjectName(QStringLiteral("MainFrm"));
    setWindowTitle(QStringLiteral("Orvane"));
    setWindowIcon(WindowIcon());
    setFixedSize(697, 461);
    setFont(WindowFont());
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, WindowColour);
    setPalette(pal);
    setWindowOpacity(1.0);

    declareTopBar();
    declareLookupRows();
    declareInputRow();
    declareResultAndFooter();
    declareTabOrder();
    applyPictures();
    bindEvents();
    m_frm.FormCreate();
}

MainFrm::~MainFrm() = default;

void MainFrm::declareTopBar() {
    TopPanel = MakePanel(this, "TopPanel", QRect(0, 0, 697, 40));

    jcpickerBtn = MakeButton<FlatButton>(TopPanel, "jcpickerBtn", QRect(8, 7, 28, 28));
    SetHint(jcpickerBtn, QStringLiteral("Just Color Picker (jcPicker)"));

    ActionLabel = MakeLabel(TopPanel, "ActionLabel", QStringLiteral("Tintlore"),
                            PixelFont(QStringLiteral("Arial"), 16, true), TitleColour);
    const int titleWidth = ActionLabel->fontMetrics().horizontalAdvance(ActionLabel->text());
    ActionLabel->setGeometry((697 - titleWidth) / 2, 10, titleWidth, 19);

    auto makeGradient = [this](const char* name, int left, const QString& hint) {
        auto* b = MakeButton<GradientButton>(TopPanel, name, QRect(left, 7, 25, 22));
        b->setFaceColors(GradientTop, GradientBottom);
        b->setBevelWidth(1);
        SetHint(b, hint);
        return b;
    };
    CollapseToRibbonBtn =
        makeGradient("CollapseToRibbonBtn", 618, QStringLiteral("Collapse window to Ribbon height"));
    ExpandWindow = makeGradient("ExpandWindow", 651, QStringLiteral("Expand window to normal height"));
}

void MainFrm::declareLookupRows() {
    MainPanel = MakePanel(this, "MainPanel", QRect(0, 40, 697, 421));
    const QFont labelFont = WindowFont();

    Label6 = MakeLabel(MainPanel, "Label6", QStringLiteral("Type-ahead is available for searching"),
                       labelFont, LabelBlue);
    Label6->setGeometry(201, 8, 179, 13);

    struct Row {
        QLabel** caption;
        const char* name;
        QString text;
        int labelTop;
        int boxTop;
        int buttonTop;
    };
    const std::array<Row, 4> rows{{
        {&Label1, "Label1", QStringLiteral("VCL Normal Colors"), 34, 27, 30},
        {&Label2, "Label2", QStringLiteral("VCL Web Colors (sorted)"), 73, 65, 70},
        {&Label4, "Label4", QStringLiteral("FMX TAlphaColor Colors"), 108, 102, 105},
        {&Label3, "Label3", QStringLiteral("FMX TAlphaColorRec Colors"), 146, 140, 143},
    }};
    for (int i = 0; i < 4; ++i) {
        const Row& row = rows[static_cast<std::size_t>(i)];
        *row.caption = MakeLabel(MainPanel, row.name, row.text, labelFont, LabelBlue);
        PlaceRightAligned(*row.caption, 171, row.labelTop, 13);

        QLabel*& id = IDlabel[static_cast<std::size_t>(i)];
        id = MakeLabel(MainPanel, QStringLiteral("IDlabel%1").arg(i + 1), QStringLiteral("%1:").arg(i + 1),
                       labelFont, LabelBlue);
        PlaceRightAligned(id, 196, row.labelTop, 13);

        SearchComboBox*& box = ComboBox[static_cast<std::size_t>(i)];
        box = Make<SearchComboBox>(MainPanel, QStringLiteral("ComboBox%1").arg(i + 1));
        box->setGeometry(201, row.boxTop, 320, 27);
        box->setFont(InputFont());
        box->setPlaceholderText(QStringLiteral("Search ..."));
        box->setItems(ToQStringList(Catalogue(i + 1)));

        FlatButton*& copy = CopyDownBtn[static_cast<std::size_t>(i)];
        copy = Make<FlatButton>(MainPanel, QStringLiteral("CopyDownBtn%1").arg(i + 1));
        copy->setGeometry(523, row.buttonTop, 23, 22);
        copy->setGroupIndex(CopyDownGroup);
        SetHint(copy, QStringLiteral("Copy lookup content to Try This"));
    }

    ClearInputsBtn = MakeButton<SpeedButton>(MainPanel, "ClearInputsBtn", QRect(556, 87, 24, 24));
    SetHint(ClearInputsBtn, QStringLiteral("Clear input boxes"));
}

void MainFrm::declareInputRow() {
    OpenColorChartBtn = MakeButton<SpeedButton>(MainPanel, "OpenColorChartBtn", QRect(8, 176, 38, 38));
    SetHint(OpenColorChartBtn,
            QStringLiteral("Opens a color dialogue so you can check the produced color fill"));

    Label5 = MakeLabel(MainPanel, "Label5", QStringLiteral("Try This "), WindowFont(), LabelBlue);
    PlaceRightAligned(Label5, 168, 192, 13);

    CurrentSourceIDlbl = MakeLabel(MainPanel, "CurrentSourceIDlbl", QStringLiteral("4 >>"),
                                   PixelFont(QStringLiteral("Tahoma"), 11, true), LabelBlue);
    CurrentSourceIDlbl->setAlignment(Qt::AlignRight | Qt::AlignTop);
    CurrentSourceIDlbl->setGeometry(196 - 28, 192, 28, 13);
    CurrentSourceIDlbl->hide();

    Edit1 = Make<QLineEdit>(MainPanel, "Edit1");
    Edit1->setGeometry(201, 188, 163, 26);
    Edit1->setFont(PixelFont(QStringLiteral("Arial"), 16));
    Edit1->setMaxLength(32767 * 1024); // no practical limit

    FlipBytesBtn = MakeButton<FlatButton>(MainPanel, "FlipBytesBtn", QRect(366, 190, 26, 26));
    SetHint(FlipBytesBtn,
            QStringLiteral("Flip Try This RGB/BGR\r\nOften needed for VCL Web Colors which are stored "
                           "in the Windows COLORREF byte-order $00BBGGRR (Delphi) "));

    UseAlphaCb = Make<QCheckBox>(MainPanel, "UseAlphaCb");
    UseAlphaCb->setText(QStringLiteral("Use Alpha"));
    UseAlphaCb->setGeometry(400, 193, 97, 17);
    UseAlphaCb->setFont(InputFont());
    SetHint(UseAlphaCb,
            QStringLiteral(
                "Decides whether the Alpha byte (if applicable) is used when calculating the colour."));

    GoBtn = Make<GlowButton>(MainPanel, "GoBtn");
    GoBtn->setAutoSize(true);
    GoBtn->move(519, 188);
    GoBtn->resize(30, 28);
    SetHint(GoBtn, QStringLiteral("Process your selections and fill the colour area."));
}

void MainFrm::declareResultAndFooter() {
    RealColorLbl = MakeLabel(MainPanel, "RealColorLbl", QString(),
                             PixelFont(QStringLiteral("Lucida Sans Typewriter"), 11), LabelBlue);
    RealColorLbl->setGeometry(203, 216, 346, 15);
    RealColorLbl->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    RealColorLbl->setWordWrap(false);
    RealColorLbl->setTextFormat(Qt::PlainText);
    RealColorLbl->setContextMenuPolicy(Qt::CustomContextMenu);
    SetHint(RealColorLbl, QStringLiteral("RightClick for clipboard options"));

    RealColorLblPopupMenu1 = Make<QMenu>(this, "RealColorLblPopupMenu1");
    auto addEntry = [this](const QString& name, const QString& text) {
        QAction* action = RealColorLblPopupMenu1->addAction(text);
        action->setObjectName(name);
        return action;
    };
    CopyColorNametoClipboard1 =
        addEntry("CopyColorNametoClipboard1", QStringLiteral("Copy Color Name to Clipboard"));
    CopyColorNumbertoClipboard1 =
        addEntry("CopyColorNumbertoClipboard1", QStringLiteral("Copy Color Number to Clipboard"));
    CopyColorHextoClipboard1 =
        addEntry("CopyColorHextoClipboard1", QStringLiteral("Copy Color Hex (Delphi) to Clipboard"));

    ColourPanel = Make<CaptionPanel>(MainPanel, "ColourPanel");
    ColourPanel->setGeometry(-5, 244, 699, 92);
    ColourPanel->setFont(WindowFont());
    ColourPanel->setColor(ToQColor(clBtnFace, palette()));
    ColourPanel->setCaption(QStringLiteral("Colour Panel"));

    // The links are as wide as their text and as high as declared, 17: taller than the text line.
    LinkLabel1 = Make<LinkLabel>(MainPanel, "LinkLabel1");
    LinkLabel1->setFont(WindowFont());
    LinkLabel1->setCaption(
        QStringLiteral("<a href=\"%1\">See website Colors in the VCL</a>").arg(VclColoursUrl));
    LinkLabel1->setGeometry(8, 342, LinkLabel1->width(), 17);
    LinkLabel2 = Make<LinkLabel>(MainPanel, "LinkLabel2");
    LinkLabel2->setFont(WindowFont());
    LinkLabel2->setCaption(
        QStringLiteral("<a href=\"%1\">See website Colors in Firemonkey</a>").arg(FmxColoursUrl));
    LinkLabel2->setGeometry(8, 361, LinkLabel2->width(), 17);

    EULAbtn = Make<GlowButton>(MainPanel, "EULAbtn");
    EULAbtn->setGeometry(508, 353, 183, 29);
    EULAbtn->setFont(PixelFont(QStringLiteral("Segoe UI"), 11));
    EULAbtn->setText(QStringLiteral("End User License Agreement"));
    SetHint(EULAbtn, QStringLiteral("Open End User License Agreement with Notepad"));

    AdvSmoothMessageDialog1 = Make<MessageDialog>(this, "AdvSmoothMessageDialog1");
}

// The glyphs and pictures, rendered for the pixel ratio of the screen the window is on.
void MainFrm::applyPictures() {
    const qreal ratio = devicePixelRatioF();
    if (ratio == m_picturesRatio) return;
    m_picturesRatio = ratio;
    jcpickerBtn->setGlyph(RenderGlyph(Glyph::Picker, ratio));
    CollapseToRibbonBtn->setGlyph(RenderGlyph(Glyph::Collapse, ratio));
    ExpandWindow->setGlyph(RenderGlyph(Glyph::Expand, ratio));
    const QImage copyDown = RenderGlyph(Glyph::CopyDown, ratio);
    for (FlatButton* copy : CopyDownBtn) copy->setGlyph(copyDown);
    ClearInputsBtn->setGlyph(RenderGlyph(Glyph::Eraser, ratio));
    OpenColorChartBtn->setGlyph(RenderGlyph(Glyph::Swatches, ratio));
    FlipBytesBtn->setGlyph(RenderGlyph(Glyph::Flip, ratio));
    GoBtn->setPicture(QPixmap::fromImage(RenderGlyph(Glyph::Go, ratio)));
    GoBtn->setImage(ToolbarImage(GoImageIndex, ratio));
    EULAbtn->setImage(ToolbarImage(EulaImageIndex, ratio));
}

void MainFrm::declareTabOrder() {
    // Tab cycles through the collapse and expand buttons, the four search boxes, Try This and Use Alpha.
    // Labels, panels, flat and speed buttons, glow buttons and links never take the focus.
    QWidget* chain[] = {CollapseToRibbonBtn,
                        ExpandWindow,
                        ComboBox[0]->lineEdit(),
                        ComboBox[1]->lineEdit(),
                        ComboBox[2]->lineEdit(),
                        ComboBox[3]->lineEdit(),
                        Edit1,
                        UseAlphaCb};
    for (std::size_t i = 0; i + 1 < std::size(chain); ++i) setTabOrder(chain[i], chain[i + 1]);
    CollapseToRibbonBtn->setFocus(Qt::OtherFocusReason);
}

void MainFrm::bindEvents() {
    // Every handler runs through the one guard that shows an escaped error in the error box.
    auto bind = [this](auto* sender, auto signal, void (TMainFrm::*handler)()) {
        connect(sender, signal, this, [this, handler] { RunGuarded([&] { (m_frm.*handler)(); }); });
    };
    bind(jcpickerBtn, &FlatButton::clicked, &TMainFrm::jcpickerBtnClick);
    bind(CollapseToRibbonBtn, &GradientButton::clicked, &TMainFrm::CollapseToRibbonBtnClick);
    bind(ExpandWindow, &GradientButton::clicked, &TMainFrm::ExpandWindowClick);
    bind(CopyDownBtn[0], &FlatButton::clicked, &TMainFrm::CopyDownBtn1Click);
    bind(CopyDownBtn[1], &FlatButton::clicked, &TMainFrm::CopyDownBtn2Click);
    bind(CopyDownBtn[2], &FlatButton::clicked, &TMainFrm::CopyDownBtn3Click);
    bind(CopyDownBtn[3], &FlatButton::clicked, &TMainFrm::CopyDownBtn4Click);
    bind(ClearInputsBtn, &SpeedButton::clicked, &TMainFrm::ClearInputsBtnClick);
    bind(FlipBytesBtn, &FlatButton::clicked, &TMainFrm::FlipBytesBtnClick);
    bind(GoBtn, &GlowButton::clicked, &TMainFrm::GoBtnClick);
    bind(OpenColorChartBtn, &SpeedButton::clicked, &TMainFrm::OpenColorChartBtnClick);
    bind(CopyColorNametoClipboard1, &QAction::triggered, &TMainFrm::CopyColorNametoClipboard1Click);
    bind(CopyColorNumbertoClipboard1, &QAction::triggered, &TMainFrm::CopyColorNumbertoClipboard1Click);
    bind(CopyColorHextoClipboard1, &QAction::triggered, &TMainFrm::CopyColorHextoClipboard1Click);
    bind(EULAbtn, &GlowButton::clicked, &TMainFrm::EULAbtnClick);

    connect(RealColorLbl, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { RealColorLblPopupMenu1->popup(RealColorLbl->mapToGlobal(pos)); });
    connect(LinkLabel1, &LinkLabel::linkClicked, this,
            [this](const QString& href) { RunGuarded([&] { m_frm.LinkLabel1LinkClick(ToU16(href)); }); });
    connect(LinkLabel2, &LinkLabel::linkClicked, this,
            [this](const QString& href) { RunGuarded([&] { m_frm.LinkLabel2LinkClick(ToU16(href)); }); });
    connect(AdvSmoothMessageDialog1, &MessageDialog::anchorClicked, this, [this](const QString& href) {
        RunGuarded([&] { m_frm.AdvSmoothMessageDialog1AnchorClick(ToU16(href)); });
    });
    Edit1->installEventFilter(this);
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
        if (ProducesCharacter(press)) RunGuarded([this] { m_frm.Edit1KeyPress(); });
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
    MoveOuterTo(*this, {area.left() + (area.width() - outer.width()) / 2,
                        area.top() + (area.height() - outer.height()) / 2});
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
