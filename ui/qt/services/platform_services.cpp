#include "ui/qt/services/platform_services.h"

#include "ui/qt/services/window_frame.h"

#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QCoreApplication>
#include <QCursor>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPointer>
#include <QProcess>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include <algorithm>
#include <limits>
#include <memory>
#include <vector>

#include "ui/qt/services/system_box.h"

#include "ui/common/window_metrics.h"

#include "ui/qt/qtext.h"

#ifdef Q_OS_WIN
#include "ui/shell/shell.h"
#endif

namespace tintlore {
namespace {

constexpr int CustomColourSlots = 16;

// Qt's colour dialog keeps its custom colours in process-wide slots, reads them from the user's
// "QtProject" settings on first use and writes them back when a dialog is destroyed after they
// changed. Ours live for the run only, so every dialog is destroyed while the user-scope settings
// path points into a throwaway folder: that write lands there and is removed with it.
class DiscardSettingsWrites {
public:
    DiscardSettingsWrites() {
        for (const QSettings::Format format : formats()) {
            m_saved.push_back({format, userSettingsFolder(format)});
            QSettings::setPath(format, QSettings::UserScope, m_scratch.path());
        }
    }
    ~DiscardSettingsWrites() {
        for (const auto& [format, folder] : m_saved) QSettings::setPath(format, QSettings::UserScope, folder);
    }
    DiscardSettingsWrites(const DiscardSettingsWrites&) = delete;
    DiscardSettingsWrites& operator=(const DiscardSettingsWrites&) = delete;

private:
    static std::vector<QSettings::Format> formats() {
#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
        // The native format is the registry / property lists there, which setPath does not move.
        return {QSettings::IniFormat};
#else
        return {QSettings::NativeFormat, QSettings::IniFormat};
#endif
    }
    // Where user-scope settings of this format go now; a QSettings that is never written touches
    // nothing on disk.
    static QString userSettingsFolder(QSettings::Format format) {
        const QSettings probe(format, QSettings::UserScope, QStringLiteral("TintloreProbe"));
        return QFileInfo(probe.fileName()).path();
    }

    QTemporaryDir m_scratch;
    std::vector<std::pair<QSettings::Format, QString>> m_saved;
};

bool IsWebAddress(const QString& text) {
    const QUrl url(text, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
           !url.host().isEmpty();
}

} // namespace

LaunchPlan PlanLaunch(const QString& file, const QString& parameter) {
    QString program;
    if (!file.isEmpty()) {
        const QFileInfo info(file);
        if (info.isAbsolute()) {
            if (info.isFile()) program = info.absoluteFilePath();
        } else if (!file.contains(QLatin1Char('/'))) {
            program = QStandardPaths::findExecutable(file);
        }
    }
    if (!program.isEmpty()) {
        LaunchPlan plan{LaunchPlan::Action::StartProgram, program, {}, {}};
        // One argument, never split: a path with blanks reaches the program whole.
        if (!parameter.isEmpty()) plan.args << parameter;
        return plan;
    }
    if (IsWebAddress(parameter)) return {LaunchPlan::Action::OpenUrl, {}, {}, parameter};
    const QFileInfo target(parameter);
    if (!parameter.isEmpty() && target.isAbsolute() && target.isFile())
        return {
            LaunchPlan::Action::OpenUrl, {}, {}, QUrl::fromLocalFile(target.absoluteFilePath()).toString()};
    return {};
}

PlatformServices::PlatformServices(QWidget* window) : m_window(window) {
    // A run starts with unset custom colours, whatever Qt's settings hold from elsewhere.
    for (int i = 0; i < CustomColourSlots; ++i) QColorDialog::setCustomColor(i, QColor(Qt::white));
}

PlatformServices::~PlatformServices() = default;

bool PlatformServices::ConfirmYesNo(std::u16string_view text, std::u16string_view caption) {
    SystemBox box(QMessageBox::Question, ToQString(caption), ToQString(text),
                  QMessageBox::Yes | QMessageBox::No, m_window);
    box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    box.setDefaultButton(QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes;
}

void PlatformServices::ShowWarningBox(std::u16string_view text) {
    SystemBox box(QMessageBox::Warning, QStringLiteral("Warning"), ToQString(text), QMessageBox::Ok,
                  m_window);
    box.exec();
}

TColor PlatformServices::ExecuteColorDialog(TColor initial) {
    auto* dialog = new QColorDialog(QColor(RedOf(initial), GreenOf(initial), BlueOf(initial)), m_window);
    dialog->setOption(QColorDialog::DontUseNativeDialog, true);
    QPointer<QColorDialog> guard(dialog);
    if (m_colorDialogHook) QTimer::singleShot(0, dialog, [this, dialog] { m_colorDialogHook(*dialog); });

    TColor picked = initial;
    if (dialog->exec() == QDialog::Accepted && guard) {
        const QColor c = dialog->selectedColor();
        picked = FromRgb(static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
                         static_cast<std::uint8_t>(c.blue()));
    }
    if (guard) {
        DiscardSettingsWrites discard;
        delete dialog;
    }
    return picked;
}

void PlatformServices::SetClipboardText(std::u16string_view text) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(ToQString(text));
}

ScreenPoint PlatformServices::CursorPos() const {
    const QPoint p = QCursor::pos();
    return {p.x(), p.y()};
}

MonitorArea PlatformServices::MonitorNearest(ScreenPoint point) const {
    const QPoint p(point.x, point.y);
    QScreen* screen = QGuiApplication::screenAt(p);
    if (!screen) {
        long long best = std::numeric_limits<long long>::max();
        for (QScreen* candidate : QGuiApplication::screens()) {
            const QRect r = candidate->geometry();
            const long long dx = std::max({r.left() - p.x(), 0, p.x() - r.right()});
            const long long dy = std::max({r.top() - p.y(), 0, p.y() - r.bottom()});
            const long long distance = dx * dx + dy * dy;
            if (distance < best) {
                best = distance;
                screen = candidate;
            }
        }
    }
    if (!screen) return {};
    const QRect r = screen->geometry();
    return {r.left(), r.top(), r.width(), r.height()};
}

// Heights and tops are the frame's; its size is read afresh each time, as it changes when a window
// manager starts or restarts.
int PlatformServices::WindowHeight() const { return OuterGeometry(*m_window).height(); }

void PlatformServices::SetWindowHeight(int height) {
    const QMargins frame = FrameExtents(*m_window);
    const int client = ClientHeightForOuter(height, frame.top() + frame.bottom());
    // The window has a fixed size; its height changes only through the fixed height.
    if (m_window->minimumHeight() == m_window->maximumHeight())
        m_window->setFixedHeight(client);
    else
        m_window->resize(m_window->width(), client);
}

void PlatformServices::SetWindowTop(int top) {
    MoveOuterTo(*m_window, {OuterGeometry(*m_window).left(), top});
}

bool PlatformServices::WindowMaximized() const { return m_window->isMaximized(); }

void PlatformServices::ShellOpen(std::u16string_view file, std::u16string_view parameter) {
#ifdef Q_OS_WIN
    const HWND owner = m_window ? reinterpret_cast<HWND>(m_window->winId()) : nullptr;
    ShellExecuteOpen(owner, file, parameter);
#else
    const LaunchPlan plan = PlanLaunch(ToQString(file), ToQString(parameter));
    switch (plan.action) {
    case LaunchPlan::Action::StartProgram: QProcess::startDetached(plan.program, plan.args); break;
    case LaunchPlan::Action::OpenUrl: QDesktopServices::openUrl(QUrl(plan.url)); break;
    case LaunchPlan::Action::Nothing: break;
    }
#endif
}

bool PlatformServices::FileExists(std::u16string_view path) const {
    // QFileInfo follows links: a link to a file counts, a dangling one does not.
    return !path.empty() && QFileInfo(ToQString(path)).isFile();
}

// Qt writes paths with '/' everywhere; the folder shown in the picker notice and the licence path
// handed to Notepad use the system's own separator, a backslash on Windows.
std::u16string PlatformServices::ExeName() const {
    return ToU16(QDir::toNativeSeparators(QCoreApplication::applicationFilePath()));
}

void PlatformServices::Beep() { QApplication::beep(); }

void PlatformServices::ProcessMessages() { QCoreApplication::processEvents(); }

void PlatformServices::Repaint() { m_window->repaint(); }

void PlatformServices::setColorDialogHookForTesting(std::function<void(QColorDialog&)> hook) {
    m_colorDialogHook = std::move(hook);
}

} // namespace tintlore
