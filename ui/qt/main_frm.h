#pragma once
// The main window as declared: every control with its place, size, text, font, hint and binding,
// and the plain control operations that TMainFrm works through; the platform services do the rest.

#include <QWidget>

#include "ui/qt/services/platform_services.h"
#include "window/t_main_frm.h"
#include "window/t_main_frm_view.h"

#include <array>
#include <functional>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QAction;

namespace tintlore {

// The window font (Tahoma, 11 px), which every control without a font of its own shows.
QFont WindowFont();

class CaptionPanel;
class FlatButton;
class GlowButton;
class GradientButton;
class LinkLabel;
class MessageDialog;
class SearchComboBox;
class SpeedButton;

class MainFrm : public QWidget, public TMainFrmView {
    Q_OBJECT
public:
    // Builds the platform services for a window; another one can stand in part of the platform.
    using PlatformFactory = std::function<std::unique_ptr<PlatformServices>(QWidget* window)>;

    explicit MainFrm(QWidget* parent = nullptr);
    explicit MainFrm(const PlatformFactory& makePlatform, QWidget* parent = nullptr);
    ~MainFrm() override;

    // The window's state and handlers, and the platform services they work through.
    TMainFrm& logic() { return m_frm; }
    PlatformServices& platform() { return *m_platform; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // TMainFrmView, which TMainFrm calls through its view.
    std::u16string Edit1Text() const override;
    void SetEdit1Text(std::u16string_view text) override;
    bool UseAlphaChecked() const override;
    void SetUseAlphaChecked(bool checked) override;
    std::u16string RealColorLblText() const override;
    void SetRealColorLblText(std::u16string_view text) override;
    void SetColourPanelColor(TColor color) override;
    void SetColourPanelCaption(std::u16string_view caption) override;
    std::u16string ComboBoxText(int index) const override;
    void SetComboBoxText(int index, std::u16string_view text) override;
    void RaiseCopyDownBtn(int index) override;
    void SetIDlabelBold(int index, bool bold) override;
    void SetCurrentSourceIDlblText(std::u16string_view text) override;
    void SetCurrentSourceIDlblVisible(bool visible) override;
    void ExecuteMessageDialog(std::u16string_view title, std::u16string_view text) override;

    void declareTopBar();
    void declareLookupRows();
    void declareInputRow();
    void declareResultAndFooter();
    void declareTabOrder();
    void applyPictures();
    void bindEvents();
    // Centred on its screen, frame included.
    void centreOnScreen();
    void frameChanged();

    // The controls, by their declared names, which are also their object names (the arrays'
    // elements are numbered from 1: IDlabel1, ComboBox1, CopyDownBtn1 ...).
    QWidget* TopPanel = nullptr;
    FlatButton* jcpickerBtn = nullptr;
    QLabel* ActionLabel = nullptr;
    GradientButton* CollapseToRibbonBtn = nullptr;
    GradientButton* ExpandWindow = nullptr;

    QWidget* MainPanel = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label3 = nullptr;
    std::array<QLabel*, 4> IDlabel{};
    std::array<SearchComboBox*, 4> ComboBox{};
    std::array<FlatButton*, 4> CopyDownBtn{};
    SpeedButton* ClearInputsBtn = nullptr;
    SpeedButton* OpenColorChartBtn = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* CurrentSourceIDlbl = nullptr;
    QLineEdit* Edit1 = nullptr;
    FlatButton* FlipBytesBtn = nullptr;
    QCheckBox* UseAlphaCb = nullptr;
    GlowButton* GoBtn = nullptr;
    QLabel* RealColorLbl = nullptr;
    CaptionPanel* ColourPanel = nullptr;
    LinkLabel* LinkLabel1 = nullptr;
    LinkLabel* LinkLabel2 = nullptr;
    GlowButton* EULAbtn = nullptr;

    QMenu* RealColorLblPopupMenu1 = nullptr;
    QAction* CopyColorNametoClipboard1 = nullptr;
    QAction* CopyColorNumbertoClipboard1 = nullptr;
    QAction* CopyColorHextoClipboard1 = nullptr;
    MessageDialog* AdvSmoothMessageDialog1 = nullptr;

    // Before m_frm, which is built over it.
    std::unique_ptr<PlatformServices> m_platform;
    TMainFrm m_frm;
    bool m_shownOnce = false;
    // Until the window manager has told the frame's size, the first centring stands on a guess.
    bool m_centredWithoutFrame = false;
    qreal m_picturesRatio = 0;
};

} // namespace tintlore
