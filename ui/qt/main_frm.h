#pragma once
// The main window, built by walking its declaration (one creator per control kind), and the plain
// control operations that TMainFrm works through; the platform services do the rest.

#include <QWidget>

#include "ui/common/main_frm_declaration.h"
#include "ui/qt/services/platform_services.h"
#include "window/t_main_frm.h"
#include "window/t_main_frm_view.h"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string_view>

class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;

namespace tintlore {

// A declared font at 96 DPI (its colour is the control's text colour, set apart).
QFont FontFor(declaration::Font font);

// The window font (Tahoma, 11 px), which every control without a font of its own shows.
QFont WindowFont();

class CaptionPanel;
class FlatButton;
class MessageDialog;
class SearchComboBox;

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

    // The creators, one per kind of control; each makes the control on its declared parent.
    QWidget* makeControl(const declaration::Control& control, QWidget* parent);
    QWidget* makePanel(const declaration::Control& control, QWidget* parent);
    QWidget* makeLabel(const declaration::Control& control, QWidget* parent);
    QWidget* makeSearchBox(const declaration::Control& control, QWidget* parent);
    QWidget* makeFlatButton(const declaration::Control& control, QWidget* parent);
    QWidget* makeGradientButton(const declaration::Control& control, QWidget* parent);
    QWidget* makeSpeedButton(const declaration::Control& control, QWidget* parent);
    QWidget* makeGlowButton(const declaration::Control& control, QWidget* parent);
    QWidget* makeEdit(const declaration::Control& control, QWidget* parent);
    QWidget* makeCheckBox(const declaration::Control& control, QWidget* parent);
    QWidget* makeLinkLabel(const declaration::Control& control, QWidget* parent);
    QWidget* makeColourPanel(const declaration::Control& control, QWidget* parent);

    void buildFromDeclaration();
    void makePopupMenu();
    void nameControls();
    void declareTabOrder();
    void applyPictures();
    void bindEvents();
    // Runs the declared handler through the one guard that shows an escaped error in the error box.
    void call(declaration::Handler handler, std::u16string_view argument = {});
    template <class T> T* control(std::string_view name) const;
    // Centred on its screen, frame included.
    void centreOnScreen();
    void frameChanged();

    // Every control made from the declaration, by its declared name.
    std::map<std::string_view, QWidget*> m_made;

    // The controls TMainFrm's operations reach, by their declared names, which are also their object
    // names (the arrays' elements are numbered from 1: IDlabel1, ComboBox1, CopyDownBtn1 ...).
    std::array<QLabel*, 4> IDlabel{};
    std::array<SearchComboBox*, 4> ComboBox{};
    std::array<FlatButton*, 4> CopyDownBtn{};
    QLabel* CurrentSourceIDlbl = nullptr;
    QLineEdit* Edit1 = nullptr;
    QCheckBox* UseAlphaCb = nullptr;
    QLabel* RealColorLbl = nullptr;
    CaptionPanel* ColourPanel = nullptr;

    QMenu* RealColorLblPopupMenu1 = nullptr;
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
