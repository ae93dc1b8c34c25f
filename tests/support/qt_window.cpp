#include "support/qt_window.h"

#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyleOptionSlider>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <memory>

#include "support/artifacts.h"

namespace testsupport {

QSize QtWindowTest::designSize(const ui::Form& form) const
{
    return {binder.twips().px(form.ScaleWidth()), binder.twips().px(form.ScaleHeight())};
}

testing::AssertionResult QtWindowTest::activated(const ui::Form& form)
{
    binder.sync();
    QWidget* window = binder.window(form);
    if (!window)
        return testing::AssertionFailure() << form.name() << " has no window";
    window->activateWindow();
    QApplication::processEvents();
    if (!window->isActiveWindow())
        return testing::AssertionFailure() << form.name() << " is not the active window";
    return testing::AssertionSuccess();
}

testing::AssertionResult QtWindowTest::insideItsContainer(const ui::Control& c, int slack) const
{
    QWidget* widget = binder.widget(c);
    if (!widget)
        return testing::AssertionFailure() << c.name() << c.index() << " has no widget";
    if (!widget->parentWidget()->rect().adjusted(0, 0, slack, 0).contains(widget->geometry()))
        return testing::AssertionFailure() << c.name() << c.index() << " lies outside its container";
    return testing::AssertionSuccess();
}

QString QtWindowTest::shown(const ui::Control& c) const
{
    QWidget* widget = binder.widget(c);
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        return edit->text();
    return static_cast<QLabel*>(widget)->text();
}

QImage QtWindowTest::picture(const ui::Form& form, const std::string& file) const
{
    QWidget* window = binder.window(form);
    if (!window) {
        ADD_FAILURE() << form.name() << " has no window to save as " << file;
        return {};
    }
    const QImage image = window->grab().toImage();
    image.save(QString::fromStdString(artifactPath(file)));
    return image;
}

void QtWindowTest::expectTabKeepsBoth(const ui::Form& form, ui::TextBox& first, ui::TextBox& second,
                                      std::initializer_list<TabCase> cases)
{
    ASSERT_TRUE(activated(form));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box->name() + (c.key == Qt::Key_Tab ? " Tab" : " Shift+Tab"));
        d.type(*c.box, c.typed);
        binder.sync();
        QWidget* focused = QApplication::focusWidget();
        ASSERT_EQ(focused, binder.widget(*c.box));
        pressTab(c.key);
        EXPECT_NE(QApplication::focusWidget(), focused);
        EXPECT_NE(form.ActiveControl(), c.box);
        EXPECT_NE(form.ActiveControl(), c.box == &first ? &second : &first);
        EXPECT_EQ(shown(first), c.first);
        EXPECT_EQ(shown(second), c.second);
        EXPECT_EQ(first.Text(), c.first.toStdString());
        EXPECT_EQ(second.Text(), c.second.toStdString());
    }
    EXPECT_TRUE(d.messages().empty());
}

void pressTab(Qt::Key key)
{
    QKeyEvent press(QEvent::KeyPress, key, key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
    QApplication::sendEvent(QApplication::focusWidget(), &press);
    QApplication::processEvents();
}

void sendMouse(QWidget* w, QEvent::Type type, QPoint at)
{
    switch (type) {
    case QEvent::MouseButtonPress: QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, at); break;
    case QEvent::MouseButtonRelease: QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, at); break;
    case QEvent::MouseMove: QTest::mouseMove(w, at); break;
    default: ADD_FAILURE() << "not a mouse event: " << type; break;
    }
}

void clickAt(QWidget* w, QPoint at)
{
    sendMouse(w, QEvent::MouseButtonPress, at);
    sendMouse(w, QEvent::MouseButtonRelease, at);
}

void clickAt(QWidget* w)
{
    clickAt(w, w->rect().center());
}

void sendKey(QWidget* w, int key, const QString& text, Qt::KeyboardModifiers modifiers)
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(w, &release);
}

void pressKey(int key, const QString& text)
{
    QWidget* focused = QApplication::focusWidget();
    if (!focused) {
        ADD_FAILURE() << "no widget has the focus";
        return;
    }
    sendKey(focused, key, text);
    QApplication::processEvents();
}

QPoint partOf(QScrollBar* bar, QStyle::SubControl part)
{
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.subControls = QStyle::SC_All;
    option.orientation = bar->orientation();
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = bar->sliderPosition();
    option.sliderValue = bar->value();
    option.singleStep = bar->singleStep();
    option.pageStep = bar->pageStep();
    option.upsideDown = bar->invertedAppearance();
    if (bar->orientation() == Qt::Horizontal)
        option.state |= QStyle::State_Horizontal;
    return bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, part, bar).center();
}

void keepBoxesOpen(ScriptedDialogs& dialogs, int milliseconds)
{
    auto open = std::make_shared<bool>(false);
    dialogs.whileOpen = [open, milliseconds](const ui::Message&) {
        if (*open)
            return;
        *open = true;
        QEventLoop loop;
        QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
        loop.exec();
        *open = false;
    };
}

}  // namespace testsupport
