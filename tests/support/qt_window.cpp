// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/qt_window.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QObject>
#include <QScrollBar>
#include <QStyleOptionGroupBox>
#include <QStyleOptionSlider>
#include <QTableView>
#include <QTextLayout>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QXmlStreamReader>
#include <algorithm>
#include <cmath>
#include <memory>
#include <set>

#include "support/artifacts.h"
#include "ui/form.h"
#include "ui/qt/figures_out.h"
#include "ui/qt/widget_units.h"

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

namespace {

// A caption's text as drawn: "&x" shows x, "&&" shows &.
QString withoutMnemonics(const QString& caption)
{
    QString out;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&') && ++i == caption.size())
            break;
        out += caption[i];
    }
    return out;
}

std::string quoted(const QString& text)
{
    return "\"" + text.toStdString() + "\"";
}

// The part of a widget that its window shows, in its own coordinates.
QRect visiblePart(const QWidget& w)
{
    QRect part = w.rect();
    for (const QWidget* p = &w; p->parentWidget() && !p->isWindow(); p = p->parentWidget()) {
        const QWidget* parent = p->parentWidget();
        part &= QRect(w.mapFrom(parent, QPoint(0, 0)), parent->size());
    }
    return part;
}

// Lines of text drawn from `top`, one every `lineHeight` pixels, each placed in `left` to
// `left + width` by `align`: every line that is not blank lies inside `clip`.
std::vector<std::string> inkFaults(const QStringList& lines, const QFontMetrics& metrics, long long top, int lineHeight,
                                   int left, int width, Qt::Alignment align, const QRect& clip)
{
    std::vector<std::string> faults;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = withoutMnemonics(lines[i]);
        if (line.trimmed().isEmpty())
            continue;
        const int advance = metrics.horizontalAdvance(line);
        const int x = align & Qt::AlignRight     ? left + width - advance
                      : align & Qt::AlignHCenter ? left + (width - advance) / 2
                                                 : left;
        // Across, the line's advance (ink may overhang it by a pixel); down, its ink.
        const long long baseline = top + i * lineHeight + metrics.ascent();
        const QRect tight = metrics.tightBoundingRect(line);
        const QRect ink(x, static_cast<int>(baseline) + tight.top(), advance, tight.height());
        if (!clip.contains(ink))
            faults.push_back(quoted(line) + " drawn at " + std::to_string(ink.left()) + "," + std::to_string(ink.top()) +
                             " " + std::to_string(ink.width()) + "x" + std::to_string(ink.height()) + " outside " +
                             std::to_string(clip.left()) + "," + std::to_string(clip.top()) + " " +
                             std::to_string(clip.width()) + "x" + std::to_string(clip.height()));
    }
    return faults;
}

const QChar Ellipsis(0x2026);

// What a widget shows shortened reads whole in its tool tip and to assistive tools.
std::vector<std::string> shortenedFaults(QWidget& w, const QString& shown, const QString& whole)
{
    if (shown == whole || !shown.contains(Ellipsis))
        return {};
    if (testing::AssertionResult carried = carriesWhole(&w, whole); !carried)
        return {quoted(shown) + ": " + carried.message()};
    return {};
}

// A text's lines as Qt wraps it at blanks to draw it in `width` pixels (QLabel draws its
// wrapped text so), without the blanks each line ends in.
QStringList qtLines(const QString& text, const QFont& font, int width, QPaintDevice* device)
{
    QStringList lines;
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        QTextLayout layout(paragraph, font, device);
        QTextOption option;
        option.setWrapMode(QTextOption::WordWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(std::max(width, 1));
            QString shown = paragraph.mid(line.textStart(), line.textLength());
            while (!shown.isEmpty() && shown.back().isSpace())
                shown.chop(1);
            lines << shown;
        }
        layout.endLayout();
    }
    return lines;
}

std::vector<std::string> labelFaults(ui::qt::LabelWidget& l)
{
    const QString caption = l.caption();
    if (caption.trimmed().isEmpty())
        return {};
    // A number may show in a smaller type or, beyond that, shortened (its own rule); our texts
    // show whole.
    const bool number = ui::qt::readsAsNumber(caption);
    // A wrapped caption whose room holds fewer lines even in the smallest readable type shows
    // the lines that fit, whole (a label sized for its first line only).
    const bool wholeLines = l.wordWrap() && !l.text().isEmpty() && caption.startsWith(l.text()) &&
                            caption.mid(l.text().size()).startsWith(QLatin1Char(' '));
    // A label that keeps its end in view shows an ellipsis and the end.
    const bool end = l.keepsEnd() && l.text().startsWith(Ellipsis) && caption.endsWith(l.text().mid(1));
    if (!number && !wholeLines && !end && l.text() != caption)
        return {"shows only " + quoted(l.text())};
    if (std::vector<std::string> faults = shortenedFaults(l, l.text(), caption); !faults.empty())
        return faults;
    const QFontMetrics metrics(l.font(), &l);
    const QRect room = l.contentsRect().adjusted(l.margin(), l.margin(), -l.margin(), -l.margin());
    const int indentation = l.indent() >= 0 ? l.indent()
                            : l.frameWidth() > 0 ? metrics.horizontalAdvance(QLatin1Char('x')) / 2 : 0;
    const QString text = QString(number || wholeLines || end ? l.text() : caption).remove(QLatin1Char('\r'));
    // QLabel stands the text in by the indentation on the sides it is aligned to, the top
    // included, and wraps it in what is left.
    const Qt::Alignment align = l.alignment() & Qt::AlignHorizontal_Mask;
    const int left = align & Qt::AlignLeft ? room.left() + indentation : room.left();
    const int width = align & (Qt::AlignLeft | Qt::AlignRight) ? room.width() - indentation : room.width();
    const QStringList lines = l.wordWrap() ? qtLines(text, l.font(), width, &l) : text.split(QLatin1Char('\n'));
    const int top = l.alignment() & Qt::AlignTop ? room.top() + indentation : room.top();
    return inkFaults(lines, metrics, top, metrics.lineSpacing(), left, width, align, room & visiblePart(l));
}

std::vector<std::string> gridFaults(QTableView& grid)
{
    std::vector<std::string> faults;
    const QAbstractItemModel* model = grid.model();
    const int line = grid.showGrid() ? 1 : 0;
    const int margin = grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 1;
    for (int row = 0; row < model->rowCount(); ++row)
        for (int col = 0; col < model->columnCount(); ++col) {
            const QModelIndex at = model->index(row, col);
            const QString text = model->data(at).toString();
            if (text.trimmed().isEmpty())
                continue;
            const QVariant font = model->data(at, Qt::FontRole);
            const QSize room(grid.columnWidth(col) - line - 2 * margin, grid.rowHeight(row) - line);
            const ui::qt::CellText shown = ui::qt::fitCell(text, font.isValid() ? font.value<QFont>() : grid.font(), room, &grid);
            // Wrapped, the lines' box; on one line, its advance and a line's height.
            const QFontMetrics metrics(shown.font, &grid);
            const QRect needed = shown.wrap ? metrics.boundingRect(QRect(0, 0, std::max(room.width(), 1), 1 << 20),
                                                                   Qt::TextWordWrap, shown.text)
                                            : QRect(0, 0, metrics.horizontalAdvance(shown.text), metrics.height());
            if (shown.text != text || needed.width() > room.width() || needed.height() > room.height())
                faults.push_back("cell " + std::to_string(row) + "," + std::to_string(col) + " " + quoted(text) +
                                 " shows " + quoted(shown.text) + " " + std::to_string(needed.width()) + "x" +
                                 std::to_string(needed.height()) + " px in " + std::to_string(room.width()) + "x" +
                                 std::to_string(room.height()));
        }
    // Each column can be brought wholly into view, and the view shows it inside the window.
    if (model->rowCount() == 0)
        return faults;
    const QRect inWindow = QRect(grid.viewport()->mapTo(grid.window(), QPoint(0, 0)), grid.viewport()->size())
                               .intersected(grid.window()->rect());
    const int scrolled = grid.horizontalScrollBar()->value(), scrolledDown = grid.verticalScrollBar()->value();
    const int row = std::max(grid.rowAt(0), 0);
    for (int col = 0; col < model->columnCount(); ++col) {
        if (grid.columnWidth(col) == 0)
            continue;
        const QModelIndex at = model->index(row, col);
        grid.scrollTo(at);
        const QRect cell = grid.visualRect(at);
        const QRect shown(grid.viewport()->mapTo(grid.window(), cell.topLeft()), cell.size());
        if (shown.left() < inWindow.left() || shown.right() > inWindow.right())
            faults.push_back("column " + std::to_string(col) + " never shows whole");
    }
    grid.verticalScrollBar()->setValue(scrolledDown);
    grid.horizontalScrollBar()->setValue(scrolled);
    return faults;
}

}  // namespace

testing::AssertionResult QtWindowTest::textsFit(const ui::Form& form) const
{
    QWidget* window = binder.window(form);
    if (!window)
        return testing::AssertionFailure() << form.name() << " has no window";
    std::vector<std::string> faults;
    for (const ui::Control* c : form.controls()) {
        QWidget* w = binder.widget(*c);
        // What is wholly out of view shows nothing to cut (Tab does not go there either).
        if (!w || !w->isVisibleTo(window) || visiblePart(*w).isEmpty())
            continue;
        std::vector<std::string> found;
        if (auto* l = dynamic_cast<ui::qt::LabelWidget*>(w)) {
            found = labelFaults(*l);
        } else if (auto* b = dynamic_cast<ui::qt::PictureButton*>(w)) {
            // Drawn up to 2 pixels from the edge, and only where the window shows the button.
            const QFontMetrics metrics(b->captionFont(), b);
            const QRect face = b->rect().adjusted(3, 3, -3, -3);
            found = inkFaults(b->captionLines(), metrics, b->captionTop(), metrics.height(), face.left(), face.width(),
                              Qt::AlignHCenter, b->rect().adjusted(2, 2, -2, -2) & visiblePart(*b));
            if (ui::qt::readsAsNumber(b->text()) && b->captionLines().size() == 1)
                for (const std::string& fault : shortenedFaults(*b, b->captionLines().front(), b->text()))
                    found.push_back(fault);
        } else if (auto* e = dynamic_cast<ui::qt::EditWidget*>(w)) {
            // The user's own text while he edits it scrolls in the box.
            const int wide = QFontMetrics(e->font(), e).horizontalAdvance(e->shownText());
            if (!e->hasFocus() && wide > e->textWidth())
                found.push_back(quoted(e->shownText()) + " is " + std::to_string(wide) + " px wide in " +
                                std::to_string(e->textWidth()));
            for (const std::string& fault : shortenedFaults(*e, e->shownText(), e->text()))
                found.push_back(fault);
        } else if (auto* o = dynamic_cast<ui::qt::OptionWidget*>(w)) {
            const QRect area = o->captionRect();
            const QStringList lines = o->captionLines();
            const long long high = static_cast<long long>(lines.size()) * o->fontMetrics().height();
            found = inkFaults(lines, o->fontMetrics(), area.top() + (area.height() - high) / 2, o->fontMetrics().height(),
                              area.left(), area.width(), Qt::AlignLeft, o->rect() & visiblePart(*o));
        } else if (auto* f = dynamic_cast<ui::qt::FrameWidget*>(w)) {
            if (f->bordered() && !f->caption().trimmed().isEmpty()) {
                QStyleOptionGroupBox option;
                option.initFrom(f);
                option.text = f->title();
                option.lineWidth = 1;
                option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
                option.textAlignment = f->alignment();
                const QRect title = f->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, f);
                if (!f->rect().contains(title))
                    found.push_back("caption " + quoted(f->caption()) + " runs past the frame");
            }
        } else if (auto* g = qobject_cast<QTableView*>(w)) {
            found = gridFaults(*g);
        }
        for (const std::string& fault : found)
            faults.push_back(label(*c) + ": " + fault);
    }
    if (faults.empty())
        return testing::AssertionSuccess();
    testing::AssertionResult result = testing::AssertionFailure();
    // A long grid fails the same way in every row: the first faults tell it.
    for (size_t i = 0; i < faults.size() && i < 20; ++i)
        result << "\n" << form.name() << "." << faults[i];
    if (faults.size() > 20)
        result << "\n(" << faults.size() - 20 << " more)";
    return result;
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

bool shownInModel(const ui::Control& c)
{
    for (const ui::Control* at = &c; at; at = at->parent().asControl())
        if (!at->Visible())
            return false;
    return true;
}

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
    // Tab stops once at an option group, and the arrows choose within it.
    const auto groupReached = [&](const ui::Control& c, int k) {
        const auto group = ui::optionGroup(c);
        return std::any_of(group.begin(), group.end(), [&](const ui::Control* m) { return reached[k].count(m) > 0; });
    };
    for (int k = 0; k < 2; ++k) {
        const size_t known = faults.size();
        for (const ui::Control* c : before)
            if (after.count(c) && !reached[k].count(c) && !groupReached(*c, k))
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

testing::AssertionResult carriesWhole(QWidget* w, const QString& whole)
{
    if (!w->toolTip().contains(whole))
        return testing::AssertionFailure() << "the tool tip " << quoted(w->toolTip()) << " lacks " << quoted(whole);
    QAccessibleInterface* heard = QAccessible::queryAccessibleInterface(w);
    if (!heard)
        return testing::AssertionFailure() << "nothing tells assistive tools about it";
    const QString simple = whole.simplified();
    for (QAccessible::Text t : {QAccessible::Name, QAccessible::Value, QAccessible::Description})
        if (heard->text(t).simplified().contains(simple))
            return testing::AssertionSuccess();
    return testing::AssertionFailure() << "assistive tools hear " << quoted(heard->text(QAccessible::Name)) << ", "
                                       << quoted(heard->text(QAccessible::Value)) << " and "
                                       << quoted(heard->text(QAccessible::Description)) << ", not " << quoted(whole);
}

testing::AssertionResult seenWhole(QWidget* w)
{
    QString full, shown;
    QFont font = w->font();
    int room = 0;
    if (auto* label = dynamic_cast<ui::qt::LabelWidget*>(w)) {
        if (label->wordWrap())
            return testing::AssertionFailure() << "may wrap " << quoted(label->caption());
        full = label->caption();
        shown = label->text();
        room = label->contentsRect().width() - 2 * label->margin() - std::max(label->indent(), 0);
    } else if (auto* edit = dynamic_cast<ui::qt::EditWidget*>(w)) {
        full = edit->text();
        shown = edit->shownText();
        room = edit->textWidth();
    } else if (auto* button = dynamic_cast<ui::qt::PictureButton*>(w)) {
        const QStringList lines = button->captionLines();
        if (lines.size() != 1)
            return testing::AssertionFailure() << "on " << lines.size() << " lines";
        full = button->text();
        shown = lines.front();
        font = button->captionFont();
        room = button->width() - 6;  // within the bevel
    } else {
        return testing::AssertionFailure() << "not a label, a one-line box or a button";
    }
    const QFontMetrics metrics(font, w);
    const int wide = metrics.horizontalAdvance(shown);
    if (wide > room)
        return testing::AssertionFailure() << quoted(shown) << " is " << wide << " px wide in " << room;
    if (metrics.height() > w->contentsRect().height())
        return testing::AssertionFailure() << "a line is " << metrics.height() << " px high in " << w->contentsRect().height();
    if (shown == full)
        return testing::AssertionSuccess();
    // Cut short: its start, an ellipsis, and nothing or the end (a number's exponent).
    const qsizetype cut = shown.indexOf(Ellipsis);
    const QString start = shown.left(cut), end = shown.mid(cut + 1);
    if (cut <= 0 || !full.startsWith(start) || !full.endsWith(end) || start.size() + end.size() >= full.size())
        return testing::AssertionFailure() << "shows " << quoted(shown) << " of " << quoted(full);
    if (testing::AssertionResult carried = carriesWhole(w, full); !carried)
        return testing::AssertionFailure() << "shows " << quoted(shown) << " of " << quoted(full) << ": "
                                           << carried.message();
    return testing::AssertionSuccess();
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

void typeKeys(const QString& text)
{
    // A printable ASCII character's Qt key has the code of its upper case.
    for (const QChar c : text)
        pressKey(static_cast<Qt::Key>(c.toUpper().unicode()), QString(c));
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

void rightClick(QWidget* w, QPoint at)
{
    const QPointF global = w->mapToGlobal(QPointF(at));
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), global, Qt::RightButton, Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), global, Qt::RightButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &release);
    QContextMenuEvent menu(QContextMenuEvent::Mouse, at, global.toPoint());
    QApplication::sendEvent(w, &menu);
}

std::vector<QString> chooseFromMenu(const std::function<void()>& open, const QString& entry)
{
    std::vector<QString> entries;
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(menu);
        QAction* chosen = nullptr;
        for (int i = 0; spoken && i < spoken->childCount(); ++i) {
            QAccessibleInterface* item = spoken->child(i);
            if (!item || item->role() != QAccessible::MenuItem)
                continue;
            entries.push_back(item->text(QAccessible::Name));
        }
        for (QAction* action : menu->actions())
            if (!action->isSeparator() && action->text() == entry && action->isEnabled())
                chosen = action;
        // Chosen as a keyboard user does, so that the menu answers with it.
        if (!chosen) {
            menu->close();
            return;
        }
        menu->setActiveAction(chosen);
        QTest::keyClick(menu, Qt::Key_Return);
    });
    open();
    QApplication::processEvents();
    return entries;
}

void sendKey(QWidget* w, int key, const QString& text, Qt::KeyboardModifiers modifiers)
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(w, &release);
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

std::string label(const ui::Control& c)
{
    return c.index() < 0 ? c.name() : c.name() + "(" + std::to_string(c.index()) + ")";
}

bool SavedGraph::near(double x, double y, const std::function<bool(const QColor&)>& wanted) const
{
    const int px = int(std::lround(x * pixelsPerTwip * ratio)), py = int(std::lround(y * pixelsPerTwip * ratio));
    const int reach = int(std::lround(2 * ratio));
    for (int dx = -reach; dx <= reach; ++dx)
        for (int dy = -reach; dy <= reach; ++dy)
            if (png.valid(px + dx, py + dy) && wanted(png.pixelColor(px + dx, py + dy)))
                return true;
    return false;
}

testing::AssertionResult saveGraphAndReadBack(TestDesktop& d, QWidget* graph, QPoint at, const QString& folder,
                                              QSizeF twips, SavedGraph& saved)
{
    if (!graph)
        return testing::AssertionFailure() << "the graph has no widget";
    for (const char* name : {"/graph.png", "/graph.svg"}) {
        d.files.answers.push_back((folder + name).toStdString());
        const std::vector<QString> entries = chooseFromMenu([&] { rightClick(graph, at); }, "Save picture…");
        if (entries != std::vector<QString>{"Copy picture", "Save picture…"}) {
            QStringList offered(entries.begin(), entries.end());
            return testing::AssertionFailure() << "the graph's menu offers \"" << offered.join("|").toStdString() << "\"";
        }
    }
    if (d.pictures.saved.size() != 2)
        return testing::AssertionFailure() << d.pictures.saved.size() << " pictures saved, not 2";
    ui::qt::QtPictures out;
    for (const auto& picture : d.pictures.saved)
        if (const std::string refused = out.save(picture.picture, picture.path, picture.format); !refused.empty())
            return testing::AssertionFailure() << picture.path << " not written: " << refused;

    saved.pixelsPerTwip = ui::qt::screenPixelsPerTwip();
    saved.ratio = ui::qt::QtPictures::ratio();
    if (!(saved.ratio >= 1))
        return testing::AssertionFailure() << "a saved picture has " << saved.ratio << " pixels to each of the window's";
    saved.png = QImage(folder + "/graph.png");
    if (saved.png.isNull())
        return testing::AssertionFailure() << "the PNG does not read";
    const QSize size(int(std::ceil(twips.width() * saved.pixelsPerTwip * saved.ratio - 1e-9)),
                     int(std::ceil(twips.height() * saved.pixelsPerTwip * saved.ratio - 1e-9)));
    if (saved.png.size() != size)
        return testing::AssertionFailure() << "the PNG measures " << saved.png.width() << " x " << saved.png.height()
                                           << ", not " << size.width() << " x " << size.height();

    QFile svg(folder + "/graph.svg");
    if (!svg.open(QIODevice::ReadOnly))
        return testing::AssertionFailure() << "the SVG does not open";
    QXmlStreamReader xml(&svg);
    saved.texts.clear();
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("text"))
            saved.texts << xml.readElementText().simplified();
    if (xml.hasError())
        return testing::AssertionFailure() << "the SVG does not parse: " << xml.errorString().toStdString();
    return testing::AssertionSuccess();
}

}  // namespace testsupport
