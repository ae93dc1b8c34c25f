#include "support/qt_window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QObject>
#include <QWidget>
#include <algorithm>
#include <set>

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

std::vector<std::pair<std::string, QString>> QtWindowTest::shownTexts(const ui::Form& form) const
{
    std::vector<std::pair<std::string, QString>> out;
    for (const ui::Control* c : form.controls()) {
        QWidget* w = binder.widget(*c);
        if (!w || !w->isVisibleTo(binder.window(form)))
            continue;
        QString text;
        if (auto* edit = qobject_cast<QLineEdit*>(w))
            text = edit->text();
        else if (auto* caption = dynamic_cast<ui::qt::LabelWidget*>(w))
            text = caption->caption();
        else if (auto* button = qobject_cast<QAbstractButton*>(w))
            text = button->text() + (button->isChecked() ? QStringLiteral(" (checked)") : QString());
        else if (auto* frame = dynamic_cast<ui::qt::FrameWidget*>(w))
            text = frame->caption();
        else
            continue;
        out.emplace_back(label(*c), text);
    }
    return out;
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

namespace {

// Whether what lies behind a widget shows through it: a transparent label or picture without
// one, a line, the packaged document's invisible area.
bool seeThrough(const QWidget* w)
{
    if (dynamic_cast<const ui::qt::ClickArea*>(w) || dynamic_cast<const ui::qt::LineWidget*>(w))
        return true;
    if (auto* label = qobject_cast<const QLabel*>(w))
        return !label->autoFillBackground() && label->pixmap().isNull();
    return false;
}

// The widget drawn topmost at `at` (in `parent`'s coordinates) among `parent`'s descendants,
// `target` included: disabled widgets count, since they are seen, see-through ones do not.
const QWidget* drawnAt(const QWidget* parent, QPoint at, const QWidget* target)
{
    const QObjectList& kids = parent->children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        auto* w = qobject_cast<const QWidget*>(*it);
        if (!w || w->isWindow() || w->isHidden() || !w->geometry().contains(at))
            continue;
        if (w == target)
            return w;
        if (const QWidget* inner = drawnAt(w, at - w->pos(), target))
            return inner;
        if (!seeThrough(w))
            return w;
    }
    return nullptr;
}

}  // namespace

bool QtWindowTest::inView(const ui::Control& c) const
{
    QWidget* widget = binder.widget(c);
    QWidget* window = binder.window(c.form());
    if (!widget || !window || !widget->isVisibleTo(window))
        return false;
    // Some point of it, every few pixels, that the window shows and nothing in front covers.
    const auto points = [](int from, int to) {
        std::vector<int> out;
        for (int v = from; v < to; v += 3)
            out.push_back(v);
        out.push_back(to);
        return out;
    };
    const QRect r = widget->rect();
    if (r.isEmpty())
        return false;
    for (int y : points(r.top(), r.bottom()))
        for (int x : points(r.left(), r.right())) {
            const QPoint at = widget->mapTo(window, QPoint(x, y));
            bool inside = true;
            for (QWidget* w = widget->parentWidget(); inside && w; w = w == window ? nullptr : w->parentWidget())
                inside = w->rect().contains(w->mapFrom(window, at));
            if (inside && drawnAt(window, at, widget) == widget)
                return true;
        }
    return false;
}

namespace {

// What a user works with the keyboard or the mouse: the keys, boxes, options, sliders, grids,
// the packaged document and the pictures that take a click.
bool worked(const ui::Control& c)
{
    switch (c.kind()) {
    case ui::Kind::Button:
    case ui::Kind::TextBox:
    case ui::Kind::OptionButton:
    case ui::Kind::HScrollBar:
    case ui::Kind::VScrollBar:
    case ui::Kind::Grid:
    case ui::Kind::Ole:
        return true;
    case ui::Kind::Image:
        return static_cast<bool>(c.onClick);
    default:
        return false;
    }
}

}  // namespace

std::vector<const ui::Control*> QtWindowTest::tabWalk(const ui::Form& form, Qt::Key key)
{
    std::vector<const ui::Control*> visited;
    if (!activated(form)) {
        ADD_FAILURE() << form.name() << " cannot take the keyboard";
        return visited;
    }
    const size_t presses = 2 * form.controls().size() + 2;
    for (size_t i = 0; i < presses && form.Loaded(); ++i) {
        pressTab(key);
        binder.sync();
        const QWidget* focused = QApplication::focusWidget();
        const ui::Control* found = nullptr;
        for (const ui::Control* c : form.controls())
            if (QWidget* w = binder.widget(*c); w && focused && (w == focused || w->isAncestorOf(focused)))
                found = c;
        // The window's own idea of the focus is the one on screen.
        if (form.Loaded() && form.ActiveControl() != found)
            ADD_FAILURE() << form.name() << ": the focus is on " << (found ? label(*found) : "nothing")
                          << " on screen but on "
                          << (form.ActiveControl() ? label(*form.ActiveControl()) : "nothing") << " in the window";
        visited.push_back(found);
    }
    return visited;
}

testing::AssertionResult QtWindowTest::tabReachesEveryControl(const ui::Form& form,
                                                              const std::set<const ui::Control*>& reachedOtherwise)
{
    // What the user can work before the walk and still can after it: a walk through the
    // cells may rightly disable a command that needs a datum.
    const auto usable = [&] {
        std::set<const ui::Control*> out;
        for (const ui::Control* c : form.controls())
            if (worked(*c) && c->reachable() && inView(*c) && !reachedOtherwise.count(c))
                out.insert(c);
        return out;
    };
    const std::set<const ui::Control*> before = usable();
    const size_t messages = d.messages().size();
    std::vector<std::string> faults;
    const auto fail = [&](const std::string& what) {
        if (std::find(faults.begin(), faults.end(), what) == faults.end())
            faults.push_back(what);
    };
    std::set<const ui::Control*> reached[2];
    std::string paths[2];
    for (int k = 0; k < 2; ++k) {
        const Qt::Key key = k == 0 ? Qt::Key_Tab : Qt::Key_Backtab;
        const std::string name = k == 0 ? "Tab" : "Shift+Tab";
        for (const ui::Control* c : tabWalk(form, key)) {
            if (!reached[k].count(c))
                paths[k] += (c ? label(*c) : std::string("(none)")) + " ";
            reached[k].insert(c);
            if (!c)
                fail(name + " leaves the focus on no control");
            else if (!inView(*c))
                fail(name + " lands on " + label(*c) + ", out of view");
        }
    }
    const std::set<const ui::Control*> after = usable();
    for (int k = 0; k < 2; ++k) {
        const size_t known = faults.size();
        for (const ui::Control* c : before)
            if (after.count(c) && !reached[k].count(c))
                fail((k == 0 ? "Tab never reaches " : "Shift+Tab never reaches ") + label(*c));
        if (faults.size() != known)
            faults.push_back((k == 0 ? "Tab reaches " : "Shift+Tab reaches ") + paths[k]);
    }
    if (d.messages().size() != messages)
        fail("a message box appeared: " + d.messages().back().text);
    if (faults.empty())
        return testing::AssertionSuccess();
    testing::AssertionResult result = testing::AssertionFailure();
    for (const std::string& f : faults)
        result << "\n" << form.name() << ": " << f;
    return result;
}

void pressTab(Qt::Key key)
{
    pressKey(key, {}, key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
}

void pressKey(Qt::Key key, const QString& text, Qt::KeyboardModifiers modifiers)
{
    QWidget* target = QApplication::focusWidget();
    if (!target)
        target = QApplication::activeWindow();
    if (!target)
        return;
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(QApplication::focusWidget() ? QApplication::focusWidget() : target, &release);
    QApplication::processEvents();
}

std::string label(const ui::Control& c)
{
    return c.index() < 0 ? c.name() : c.name() + "(" + std::to_string(c.index()) + ")";
}

}  // namespace testsupport
