// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/qt/accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QRadioButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QPointer>
#include <cmath>
#include <memory>
#include <vector>

#include "ui/form.h"
#include "ui/qt/binder_internal.h"
#include "ui/qt/help_window.h"
#include "ui/qt/spoken.h"
#include "ui/qt/widgets.h"

namespace ui::qt {
namespace {

QString heard(const std::string& caption);

// The control a widget of an open form was drawn for; nullptr for the windows themselves and
// for the parts Qt makes inside a widget.
const ui::Control* controlOf(const QObject* object)
{
    const auto* widget = qobject_cast<const QWidget*>(object);
    if (!widget || widget->isWindow())
        return nullptr;
    const auto* window = dynamic_cast<const FormWindow*>(widget->window());
    return window && window->controlOf ? window->controlOf(widget) : nullptr;
}

// What no one can see is not showing: a control outside its window's client area or its
// frame's, or wholly behind the controls in front of it, is off screen, as Qt defines it
// (and so invisible), though its widget is shown.
void markSight(QAccessible::State& state, const QObject* object)
{
    if (const ui::Control* c = controlOf(object); c && !c->inSight()) {
        state.invisible = true;
        state.offscreen = true;
    }
}

// Qt calls a checkable button that does not exclude its siblings a check box; the model
// keeps one option of a container chosen, so it is a radio button to the listener.
class OptionAccessible : public QAccessibleWidget {
public:
    explicit OptionAccessible(QRadioButton* option) : QAccessibleWidget(option, QAccessible::RadioButton) {}

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = true;
        s.checked = button()->isChecked();
        markSight(s, object());
        return s;
    }

    QString text(QAccessible::Text t) const override
    {
        QString text = QAccessibleWidget::text(t);
        if (t == QAccessible::Name && text.isEmpty())
            text = QString(button()->text()).remove(QLatin1Char('&'));
        return text;
    }

    QStringList actionNames() const override
    {
        QStringList names;
        if (widget()->isEnabled())
            names << pressAction();
        return names;
    }

    void doAction(const QString& action) override
    {
        if (action == pressAction() && widget()->isEnabled())
            button()->click();
    }

    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QRadioButton* button() const { return static_cast<QRadioButton*>(widget()); }
};

// Qt reads a picture as a graphic and the packaged document as a bare area; where they take
// a click, Enter and Space press them as a button, and so does the listener.
class PressableAccessible : public QAccessibleWidget {
public:
    PressableAccessible(QWidget* widget, Pressable& pressable)
        : QAccessibleWidget(widget, QAccessible::Button), pressable_(pressable)
    {
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        markSight(s, object());
        return s;
    }

    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        if (widget()->isEnabled())
            names.prepend(pressAction());
        return names;
    }

    void doAction(const QString& action) override
    {
        if (action == pressAction()) {
            if (widget()->isEnabled() && pressable_.press)
                pressable_.press();
            return;
        }
        QAccessibleWidget::doAction(action);
    }

    QStringList keyBindingsForAction(const QString& action) const override
    {
        return action == pressAction() ? QStringList{} : QAccessibleWidget::keyBindingsForAction(action);
    }

private:
    Pressable& pressable_;
};

// A step of a bar as the user reads it: a rate to the hundredth of a percent or finer, a
// count as a whole number.
QString shownStep(double value, double perStep)
{
    if (perStep == std::floor(perStep))
        return QString::number(value, 'f', 0);
    QString text = QString::number(value, 'f', 4);
    while (text.endsWith(QLatin1Char('0')) && text.indexOf(QLatin1Char('.')) < text.size() - 3)
        text.chop(1);
    return text;
}

// Qt's own interface for a widget of a form's window, with what the model knows and Qt does
// not: whether any of it shows; whether a key's mode is on (Button::checked); a scroll bar's value as the user reads it (its Min on top or
// left also when Min exceeds Max, its steps in the unit of the box it sets); a locked box
// that takes a click is a button the listener presses.
class ControlAccessible : public QAccessibleInterface,
                          public QAccessibleValueInterface,
                          public QAccessibleActionInterface {
public:
    explicit ControlAccessible(QAccessibleInterface* qt) : qt_(qt), qtId_(QAccessible::uniqueId(qt))
    {
        // A label's text, the display's too, can be reviewed as text, and changes as text.
        if (const auto* label = dynamic_cast<const LabelWidget*>(qt->object()))
            labelText_ = std::make_unique<LabelText>(label);
    }
    // Qt's interface is in the cache under an id of its own, and goes with this one.
    ~ControlAccessible() override { QAccessible::deleteAccessibleInterface(qtId_); }

    bool isValid() const override { return qt_->isValid(); }
    QObject* object() const override { return qt_->object(); }
    QWindow* window() const override { return qt_->window(); }
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation match) const override
    {
        return qt_->relations(match);
    }
    QAccessibleInterface* focusChild() const override { return qt_->focusChild(); }
    QAccessibleInterface* childAt(int x, int y) const override { return qt_->childAt(x, y); }
    QAccessibleInterface* parent() const override { return qt_->parent(); }
    QAccessibleInterface* child(int index) const override { return qt_->child(index); }
    int childCount() const override { return qt_->childCount(); }
    int indexOfChild(const QAccessibleInterface* child) const override { return qt_->indexOfChild(child); }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            if (const ui::ScrollBar* bar = scrollBar())
                return bar->shownText ? heard(bar->shownText())
                                      : shownStep(shown(*bar, bar->Value()), bar->ShownPerStep());
        return qt_->text(t);
    }
    void setText(QAccessible::Text t, const QString& text) override { qt_->setText(t, text); }
    QRect rect() const override { return qt_->rect(); }
    // A mode key says it is one by its role: the bridge passes on no checkable push button.
    QAccessible::Role role() const override
    {
        if (pressable())
            return QAccessible::Button;
        if (const ui::Button* key = modeKey())
            return key->oneOfGroup() ? QAccessible::RadioButton : QAccessible::CheckBox;
        return qt_->role();
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = qt_->state();
        if (const ui::Button* key = modeKey()) {
            s.checkable = true;
            s.checked = key->checked();
        }
        if (pressable()) {
            s.editable = false;
            s.readOnly = false;
            s.selectableText = false;
        }
        if (labelText_)
            s.readOnly = true;
        markSight(s, object());
        return s;
    }
    QColor foregroundColor() const override { return qt_->foregroundColor(); }
    QColor backgroundColor() const override { return qt_->backgroundColor(); }
    void virtual_hook(int id, void* data) override { qt_->virtual_hook(id, data); }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ValueInterface && scrollBar())
            return static_cast<QAccessibleValueInterface*>(this);
        if (type == QAccessible::ActionInterface && pressable())
            return static_cast<QAccessibleActionInterface*>(this);
        if (pressable() && (type == QAccessible::TextInterface || type == QAccessible::EditableTextInterface))
            return nullptr;
        if (type == QAccessible::TextInterface && labelText_)
            return static_cast<QAccessibleTextInterface*>(labelText_.get());
        return qt_->interface_cast(type);
    }

    QVariant currentValue() const override
    {
        const ui::ScrollBar* bar = scrollBar();
        return bar ? QVariant(shown(*bar, bar->Value())) : QVariant();
    }
    void setCurrentValue(const QVariant& value) override
    {
        const ui::ScrollBar* bar = scrollBar();
        auto* widget = qobject_cast<QScrollBar*>(object());
        if (!bar || !widget || !widget->isEnabled() || bar->ShownPerStep() <= 0)
            return;
        const int lo = std::min(bar->Min(), bar->Max()), hi = std::max(bar->Min(), bar->Max());
        const double wanted = value.toDouble();
        if (!std::isfinite(wanted))
            return;
        int position = lo;
        if (bar->shownValue) {
            // The position whose shown number is nearest.
            for (int at = lo; at <= hi; ++at)
                if (std::abs(bar->shownValue(at) - wanted) < std::abs(bar->shownValue(position) - wanted))
                    position = at;
        } else {
            position = static_cast<int>(std::lround(std::clamp(wanted / bar->ShownPerStep(), double(lo), double(hi))));
        }
        widget->setValue(toQtScroll(*bar, position));  // as the user's own move: the model hears it
    }
    QVariant maximumValue() const override
    {
        const ui::ScrollBar* bar = scrollBar();
        return bar ? QVariant(std::max(shown(*bar, bar->Min()), shown(*bar, bar->Max()))) : QVariant();
    }
    QVariant minimumValue() const override
    {
        const ui::ScrollBar* bar = scrollBar();
        return bar ? QVariant(std::min(shown(*bar, bar->Min()), shown(*bar, bar->Max()))) : QVariant();
    }
    QVariant minimumStepSize() const override
    {
        const ui::ScrollBar* bar = scrollBar();
        return bar ? QVariant(bar->SmallChange() * std::abs(bar->ShownPerStep())) : QVariant();
    }

    QStringList actionNames() const override
    {
        const auto* widget = qobject_cast<QWidget*>(object());
        return pressable() && widget && widget->isEnabled() ? QStringList{pressAction()} : QStringList{};
    }
    void doAction(const QString& action) override
    {
        const auto* widget = qobject_cast<QWidget*>(object());
        if (action == pressAction() && pressable() && widget && widget->isEnabled())
            dynamic_cast<Pressable*>(object())->press();
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    static double shown(const ui::ScrollBar& bar, int value)
    {
        return bar.shownValue ? bar.shownValue(value) : value * bar.ShownPerStep();
    }
    const ui::Button* modeKey() const
    {
        const ui::Control* c = controlOf(object());
        const auto* key = c && c->kind() == ui::Kind::Button ? static_cast<const ui::Button*>(c) : nullptr;
        return key && key->checkable() ? key : nullptr;
    }
    const ui::ScrollBar* scrollBar() const
    {
        const ui::Control* c = controlOf(object());
        return c && (c->kind() == ui::Kind::HScrollBar || c->kind() == ui::Kind::VScrollBar)
                   ? static_cast<const ui::ScrollBar*>(c)
                   : nullptr;
    }
    bool pressable() const
    {
        auto* p = dynamic_cast<Pressable*>(object());
        return p && p->press;
    }

    QAccessibleInterface* qt_;
    QAccessible::Id qtId_;
    std::unique_ptr<LabelText> labelText_;
};

// A link of a page of text, a child of the page's interface: a screen reader lists it with its
// text and target, and follows it as a click on it would.
class LinkAccessible : public QAccessibleInterface,
                       public QAccessibleHyperlinkInterface,
                       public QAccessibleActionInterface {
public:
    struct Link {
        int start = 0, end = 0;  // its characters in the page's text
        QString text, target;
    };
    LinkAccessible(QTextBrowser* page, Link link) : page_(page), link_(std::move(link)) {}

    bool isValid() const override { return page_; }  // as an interface and as a link
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return page_ ? page_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(page_.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? link_.text : t == QAccessible::Value ? link_.target : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        if (!page_)
            return {};
        QTextCursor from(page_->document()), to(page_->document());
        from.setPosition(link_.start);
        to.setPosition(link_.end);
        const QRect r = page_->cursorRect(from).united(page_->cursorRect(to));
        return QRect(page_->viewport()->mapToGlobal(r.topLeft()), r.size());
    }
    QAccessible::Role role() const override { return QAccessible::Link; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.linked = true;
        s.focusable = true;
        if (!page_ || !page_->isVisible())
            s.invisible = true;
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::HyperlinkInterface)
            return static_cast<QAccessibleHyperlinkInterface*>(this);
        if (type == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface*>(this);
        return nullptr;
    }

    QString anchor() const override { return link_.text; }
    QString anchorTarget() const override { return link_.target; }
    int startIndex() const override { return link_.start; }
    int endIndex() const override { return link_.end; }

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& action) override
    {
        if (action != pressAction() || !page_)
            return;
        // The caret goes to the link, where a reader's review goes on from, and the page follows it.
        QTextCursor at(page_->document());
        at.setPosition(link_.start);
        page_->setTextCursor(at);
        emit page_->anchorClicked(QUrl(link_.target));
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QPointer<QTextBrowser> page_;
    Link link_;
};

// The links of a page, in the order they are read.
std::vector<LinkAccessible::Link> linksOf(const QTextDocument& document)
{
    std::vector<LinkAccessible::Link> links;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment part = it.fragment();
            const QTextCharFormat format = part.charFormat();
            if (!format.isAnchor() || format.anchorHref().isEmpty())
                continue;
            // One link may be drawn in parts (a word in bold within it).
            if (!links.empty() && links.back().end == part.position() && links.back().target == format.anchorHref()) {
                links.back().end += part.length();
                links.back().text += part.text();
            } else {
                links.push_back({part.position(), part.position() + part.length(), part.text(), format.anchorHref()});
            }
        }
    for (LinkAccessible::Link& link : links)
        link.text = link.text.simplified();
    return links;
}

// Qt's interface of the help page, its links added after its own children.
class PageAccessible : public ControlAccessible {
public:
    PageAccessible(QAccessibleInterface* qt, QTextBrowser* page) : ControlAccessible(qt), page_(page) {}
    ~PageAccessible() override { forget(); }

    int childCount() const override { return ControlAccessible::childCount() + static_cast<int>(links().size()); }
    QAccessibleInterface* child(int index) const override
    {
        const int own = ControlAccessible::childCount();
        if (index < own)
            return ControlAccessible::child(index);
        const std::vector<QAccessible::Id>& ids = links();
        return index - own < static_cast<int>(ids.size()) ? QAccessible::accessibleInterface(ids[index - own]) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        const std::vector<QAccessible::Id>& ids = links();
        for (size_t k = 0; k < ids.size(); ++k)
            if (QAccessible::accessibleInterface(ids[k]) == child)
                return ControlAccessible::childCount() + static_cast<int>(k);
        return ControlAccessible::indexOfChild(child);
    }

private:
    // The links' interfaces, made again when the page shows another text.
    const std::vector<QAccessible::Id>& links() const
    {
        if (!page_)
            return ids_;
        const QTextDocument* document = page_->document();
        if (document != readDocument_ || document->revision() != readRevision_ || page_->source() != readSource_) {
            forget();
            for (LinkAccessible::Link& link : linksOf(*document))
                ids_.push_back(QAccessible::registerAccessibleInterface(new LinkAccessible(page_, std::move(link))));
            readDocument_ = document;
            readRevision_ = document->revision();
            readSource_ = page_->source();
        }
        return ids_;
    }
    void forget() const
    {
        for (QAccessible::Id id : ids_)
            QAccessible::deleteAccessibleInterface(id);
        ids_.clear();
        readDocument_ = nullptr;
    }

    QPointer<QTextBrowser> page_;
    mutable std::vector<QAccessible::Id> ids_;
    mutable const QTextDocument* readDocument_ = nullptr;
    mutable int readRevision_ = -1;
    mutable QUrl readSource_;
};

// Set while the factory asks Qt for its own interface of a widget.
bool askingQt = false;

QAccessibleInterface* qtInterface(QObject* object)
{
    askingQt = true;
    QAccessibleInterface* qt = QAccessible::queryAccessibleInterface(object);
    askingQt = false;
    return qt;
}

QAccessibleInterface* factory(const QString&, QObject* object)
{
    if (askingQt)
        return nullptr;
    if (auto* option = dynamic_cast<OptionWidget*>(object))
        return new OptionAccessible(option);
    if (auto* pressable = dynamic_cast<Pressable*>(object);
        pressable && pressable->press && !dynamic_cast<EditWidget*>(object))
        return new PressableAccessible(static_cast<QWidget*>(object), *pressable);
    if (auto* window = dynamic_cast<FormWindow*>(object))
        return new QAccessibleWidget(window, QAccessible::Window);
    // A reader speaks a notification when it shows, wherever the focus is.
    if (auto* announcer = dynamic_cast<AnnouncerWidget*>(object))
        return new QAccessibleWidget(announcer, QAccessible::Notification);
    // A plain widget is a filler to Qt, a window of its own too.
    if (auto* help = dynamic_cast<HelpWindow*>(object))
        return new QAccessibleWidget(help, QAccessible::Window);
    if (auto* page = qobject_cast<QTextBrowser*>(object); page && dynamic_cast<HelpWindow*>(page->window()))
        if (QAccessibleInterface* qt = qtInterface(object))
            return new PageAccessible(qt, page);
    // Any other widget of a form's window: Qt's interface, told what the model knows.
    if (auto* widget = qobject_cast<QWidget*>(object);
        widget && !widget->isWindow() && dynamic_cast<FormWindow*>(widget->window()))
        if (QAccessibleInterface* qt = qtInterface(object))
            return new ControlAccessible(qt);
    return nullptr;
}

}  // namespace

void installAccessibleInterfaces()
{
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    (void)installed;
}

namespace {

long long bottomOf(const ui::Rect& r) { return static_cast<long long>(r.Top) + r.Height; }
long long rightOf(const ui::Rect& r) { return static_cast<long long>(r.Left) + r.Width; }

// A caption as it is heard: without '&' markers, its lines and blanks joined by one blank.
QString heard(const std::string& caption)
{
    QString text = QString::fromStdString(caption);
    text.replace(QLatin1String("&&"), QString(QChar(0x1)));
    text.remove(QLatin1Char('&'));
    text.replace(QChar(0x1), QLatin1Char('&'));
    // simplified() joins every run of blanks and line breaks into one blank, as "\\s+" would,
    // without compiling a pattern while the first window is built.
    return text.simplified();
}

}  // namespace

namespace {

bool takesInput(const ui::Control& c)
{
    return c.kind() == ui::Kind::TextBox || c.kind() == ui::Kind::HScrollBar || c.kind() == ui::Kind::VScrollBar;
}

bool sameRow(const ui::Rect& a, const ui::Rect& b)
{
    const long long am = a.Top + a.Height / 2, bm = b.Top + b.Height / 2;
    return (am >= b.Top && am <= bottomOf(b)) || (bm >= a.Top && bm <= bottomOf(a));
}

// A label just right of a box on its row is the box's unit or the operator after it
// ("%", "X +", "="), not the name of what follows.
bool followsAnInput(const ui::Label& label, const std::vector<const ui::Control*>& inputs)
{
    constexpr long long tolerance = 60, reach = 240;
    const ui::Rect l = label.rect();
    for (const ui::Control* input : inputs) {
        const ui::Rect r = input->rect();
        if (&input->parent() == &label.parent() && sameRow(l, r) && l.Left >= rightOf(r) - tolerance &&
            l.Left - rightOf(r) <= reach)
            return true;
    }
    return false;
}

}  // namespace

const ui::Label* readingLabel(const ui::Control& c, const std::vector<const ui::Label*>& labels, bool* throughBox)
{
    if (throughBox)
        *throughBox = false;
    constexpr long long tolerance = 60, reach = 600;
    std::vector<const ui::Control*> inputs;
    for (const ui::Control* other : c.form().controls())
        if (takesInput(*other))
            inputs.push_back(other);
    const ui::Rect r = c.rect();
    const ui::Label* left = nullptr;
    const ui::Label* above = nullptr;
    long long nearestLeft = reach + 1, nearestAbove = reach + 1;
    for (const ui::Label* label : labels) {
        if (label == &c || &label->parent() != &c.parent() || followsAnInput(*label, inputs))
            continue;
        const ui::Rect l = label->rect();
        // A label whose text leaves room for the value inside it ("(Yield =     %)") names it too.
        const bool encloses = l.Left <= r.Left && rightOf(l) >= rightOf(r);
        if (sameRow(l, r) && (encloses || rightOf(l) <= r.Left + tolerance)) {
            const long long gap = encloses ? 0 : std::max(r.Left - rightOf(l), 0LL);
            if (gap < nearestLeft) {
                nearestLeft = gap;
                left = label;
            }
            continue;
        }
        const bool overColumns = l.Left < rightOf(r) && rightOf(l) > r.Left;
        if (overColumns && bottomOf(l) <= r.Top + tolerance) {
            const long long gap = std::max(r.Top - bottomOf(l), 0LL);
            if (gap < nearestAbove) {
                nearestAbove = gap;
                above = label;
            }
        }
    }
    if (left || above)
        return left ? left : above;
    // A slider with no label of its own sets the value of the box just above it.
    if (c.kind() == ui::Kind::HScrollBar)
        for (const ui::Control* box : inputs) {
            const ui::Rect b = box->rect();
            if (box->kind() == ui::Kind::TextBox && &box->parent() == &c.parent() && b.Left < rightOf(r) &&
                rightOf(b) > r.Left && bottomOf(b) <= r.Top + tolerance && r.Top - bottomOf(b) <= reach) {
                const ui::Label* label = readingLabel(*box, labels);
                if (throughBox)
                    *throughBox = label != nullptr;
                return label;
            }
        }
    return nullptr;
}

namespace {

constexpr int EveryIndex = -2;

// Names for controls that show no text of their own that names them: a number, a value or nothing.
struct Chosen {
    const char* form;
    const char* control;
    const char* name;
    int index = EveryIndex;  // one element of an array; else each, its index following the name
    // Each element numbered as the element of this array at its index shows, not by its index.
    const char* numberedBy = nullptr;
    bool leadsWithCaption = false;  // what its caption shows (a number, a value) comes first
};

constexpr Chosen chosen[] = {
    {"frmMain", "cmdAbout", "About Vantorel"},
    // The launcher's icons open the windows their neighbouring buttons open.
    {"frmMain", "imgSum", "Kavo Sum icon"},
    {"frmMain", "imgCalc", "Scientific calculator icon"},
    {"frmMain", "imgLeas", "Lease icon"},
    {"frmMain", "imgLoan", "Loan icon"},
    {"frmMain", "imgDan", "Counting picture"},
    {"frmMain", "oleHelp", "Help"},
    {"KavoCalc", "oleHelp", "Help"},
    {"frmAbout", "cmdOK", "Thanks"},
    // The four rows show the memories the bar scrolled to, their numbers on the store keys.
    {"KavoCalc", "MMMin", "Store/add Display to Memory", EveryIndex, "MMMin", true},
    {"KavoCalc", "MMMout", "Recall Memory", EveryIndex, "MMMin", true},
    {"KavoCalc", "MMMsub", "Clear Memory", EveryIndex, "MMMin"},
    {"KavoCalc", "scrMem", "Memories"},
    {"KavoCalc", "ScrForm", "Previous Works"},
    {"KavoCalc", "txtScroll", "Previous Works number"},
    {"KavoCalc", "txtCopy", "Copy and Paste"},
    {"frmConver", "Table", "Conversion table"},
    {"frmConver", "HscrAll", "Amount to convert"},
    {"frmLoan", "Table", "Principal, Interest and Balance"},
    {"frmStatistics", "scrFive", "Data cells"},
    {"frmStatistics", "txtBBB", "Data"},
};

QString chosenName(const ui::Control& c)
{
    for (const Chosen& k : chosen)
        if (c.form().name() == k.form && c.name() == k.control && (k.index == EveryIndex || k.index == c.index())) {
            QString name = QString::fromUtf8(k.name);
            if (const ui::Control* numberer = k.numberedBy ? c.form().find(k.numberedBy, c.index()) : nullptr)
                name += QLatin1Char(' ') + heard(numberer->Caption());
            else if (k.index == EveryIndex && c.index() >= 0)
                name += QLatin1Char(' ') + QString::number(c.index());
            if (k.leadsWithCaption)
                name = heard(c.Caption()) + QLatin1String(", ") + name;
            return name;
        }
    return {};
}

// "Low" beside a box whose tool tip reads "Low Limit of Pass": the tip names it in full.
bool startsWithWords(const QString& whole, const QString& start)
{
    return whole.size() > start.size() && whole.startsWith(start, Qt::CaseInsensitive) &&
           whole.at(start.size()) == QLatin1Char(' ');
}

}  // namespace

bool namesOthers(const ui::Control& c)
{
    for (const Chosen& k : chosen)
        if (k.numberedBy && c.name() == k.numberedBy && c.form().name() == k.form)
            return true;
    return false;
}

namespace {

// What a person reads on a key begins its name when the name does not hold it already, so that
// a person and a listener call it alike: "Orlenta, scientific calculator".
QString holdingShown(const QString& name, const QString& shown)
{
    if (shown.isEmpty() || name.contains(shown, Qt::CaseInsensitive))
        return name;
    if (name.isEmpty() || shown.contains(name, Qt::CaseInsensitive))
        return shown;
    QString rest = name;
    if (rest.size() > 1 && rest.at(0).isUpper() && rest.at(1).isLower())
        rest[0] = rest.at(0).toLower();
    return shown + QLatin1String(", ") + rest;
}

}  // namespace

QString accessibleNameOf(const ui::Control& c, const ui::Label* label, bool throughBox, const std::string& pictured)
{
    QString shown;
    switch (c.kind()) {
    case ui::Kind::Button:
    case ui::Kind::OptionButton:
    case ui::Kind::Image:
        shown = heard(c.Caption());
        if (shown.isEmpty())
            shown = heard(pictured);
        break;
    default:
        break;
    }
    return holdingShown(accessibleNameOf(c, label, throughBox), shown);
}

QString accessibleNameOf(const ui::Control& c, const ui::Label* label, bool throughBox)
{
    // A label shows its value before the name the screen gives it.
    if (!c.ShownName().empty())
        return c.kind() == ui::Kind::Label ? holdingShown(heard(c.ShownName()), heard(c.Caption()))
                                           : heard(c.ShownName());
    QString name = chosenName(c);
    if (!name.isEmpty())
        return name;
    switch (c.kind()) {
    case ui::Kind::Button:
    case ui::Kind::OptionButton:
    case ui::Kind::Frame:
    case ui::Kind::Label:
        name = heard(c.Caption());
        break;
    case ui::Kind::TextBox:
        // A locked box that takes a click reads as the note it shows.
        if (static_cast<const ui::TextBox&>(c).Locked() && c.onClick)
            name = heard(static_cast<const ui::TextBox&>(c).Text());
        break;
    default:
        break;
    }
    if (name.isEmpty() && label) {
        name = heard(label->Caption());
        if (const QString tip = heard(c.ToolTipText()); startsWithWords(tip, name))
            name = tip;
        // The slider that sets a box is named for it, and told from it.
        if (throughBox)
            name += QLatin1String(" slider");
    }
    if (name.isEmpty())
        name = heard(c.ToolTipText());
    return name;
}

}  // namespace ui::qt
