#pragma once
// The real main window for end-to-end tests, with a script that answers every modal window it
// meets (message dialog, error box, warning, confirmation, colour dialog) and records what it showed.

#include <QApplication>
#include <QColor>
#include <QMessageBox>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "ui/qt/main_frm.h"

namespace tintlore::testing {

using declaration::Name;

void SetEmptyHome(const char* path);
QString EmptyHome();
// Every file below a folder, recursively (hidden ones included).
QStringList FilesBelow(const QString& folder);

struct SeenWindow {
    QString kind; // "message", "error", "warning", "question", "colour"
    QString title;
    QString text;
    bool operator==(const SeenWindow&) const = default;
};
void PrintTo(const SeenWindow& seen, std::ostream* os);

// Answers modal windows as they open: message dialogs and boxes with OK, the confirmation with the
// next scripted answer (Yes by default), the colour dialog with the next scripted colour (accepting)
// or a cancel.
class ModalScript : public QObject {
public:
    ModalScript();
    std::vector<SeenWindow> seen;
    std::deque<bool> confirmAnswers;               // true: Yes
    std::deque<std::optional<QColor>> colours;     // nullopt: cancel
    std::function<void(QWidget*)> onMessageDialog; // extra look at a message dialog before OK
    std::function<void(QMessageBox*)> onBox;       // extra look at a system box before it is answered

private:
    void Poll();
    QTimer timer_;
    QPointer<QWidget> handled_;
};

class AppTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The window's control (or its menu, menu entry or message dialog) of that declared name and
    // class; the test fails, naming it, when there is none.
    template <class T> T* Control(const QString& name) const {
        T* found = window->findChild<T*>(name);
        if (!found)
            ADD_FAILURE() << "no " << T::staticMetaObject.className() << " named " << name.toStdString();
        return found;
    }
    template <class T> T* Control(Name name) const {
        const std::string_view text = declaration::NameText(name);
        return Control<T>(QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())));
    }

    void TypeInto(QWidget* w, const QString& text);
    void Click(QWidget* w);
    void SetTryThis(const QString& text);
    void Go();

    std::unique_ptr<MainFrm> window;
    std::unique_ptr<ModalScript> modals;
};

} // namespace tintlore::testing
