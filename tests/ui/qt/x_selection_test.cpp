// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The X clipboard read with a deadline, against a real X server: the one in DISPLAY, else a
// virtual one started for the test (skipped when there is neither).
#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include <poll.h>

#include "ui/qt/x_selection.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr qsizetype Limit = qsizetype{16} << 20;

// DISPLAY as it is, or a virtual server of the test's own for as long as it lives.
class XServer {
public:
    XServer()
    {
        if (const char* display = std::getenv("DISPLAY"); display && *display) {
            usable_ = probe();
            return;
        }
        int fds[2];
        if (::pipe(fds) != 0)
            return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-nolisten", "tcp", "-noreset", "-screen", "0", "320x240x24",
                     static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(fds[1]);
        std::string number;
        pollfd wait{fds[0], POLLIN, 0};
        char c = 0;
        while (pid_ > 0 && ::poll(&wait, 1, 10000) > 0 && ::read(fds[0], &c, 1) == 1 && c != '\n')
            number += c;
        ::close(fds[0]);
        if (number.empty())
            return;
        ::setenv("DISPLAY", (":" + number).c_str(), 1);
        usable_ = probe();
    }
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;
    ~XServer()
    {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
            ::unsetenv("DISPLAY");
        }
    }
    bool usable() const { return usable_; }

private:
    static bool probe()
    {
        xcb_connection_t* c = xcb_connect(nullptr, nullptr);
        const bool ok = !xcb_connection_has_error(c);
        xcb_disconnect(c);
        return ok;
    }
    pid_t pid_ = -1;
    bool usable_ = false;
};

xcb_atom_t atom(xcb_connection_t* c, const char* name)
{
    xcb_intern_atom_reply_t* r =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t a = r ? r->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(r);
    return a;
}

// Another program that takes the clipboard. Frozen, it never reads a request, as a stopped
// program; answering, it gives its text whole in one property, or says it has no text; in
// parts, it hands the text over in `parts` pieces a `pause` apart, or stops after `stopAfter`.
class Owner {
public:
    enum class Mode { Frozen, Answering, InParts };
    Owner(Mode mode, QByteArray text, int parts = 1, std::chrono::milliseconds pause = {}, int stopAfter = -1)
        : c_(xcb_connect(nullptr, nullptr)), text_(std::move(text)), inParts_(mode == Mode::InParts), parts_(parts),
          pause_(pause), stopAfter_(stopAfter)
    {
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c_)).data;
        window_ = xcb_generate_id(c_);
        xcb_create_window(c_, XCB_COPY_FROM_PARENT, window_, screen->root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                          screen->root_visual, 0, nullptr);
        clipboard_ = atom(c_, "CLIPBOARD");
        utf8_ = atom(c_, "UTF8_STRING");
        incr_ = atom(c_, "INCR");
        xcb_set_selection_owner(c_, window_, clipboard_, XCB_CURRENT_TIME);
        free(xcb_get_selection_owner_reply(c_, xcb_get_selection_owner(c_, clipboard_), nullptr));
        if (mode != Mode::Frozen)
            thread_ = std::thread([this] { answer(); });
    }
    Owner(const Owner&) = delete;
    Owner& operator=(const Owner&) = delete;
    ~Owner()
    {
        stop_ = true;
        if (thread_.joinable())
            thread_.join();
        xcb_disconnect(c_);
    }

private:
    void answer()
    {
        while (!stop_) {
            xcb_generic_event_t* e = xcb_poll_for_event(c_);
            if (!e) {
                pollfd fd{xcb_get_file_descriptor(c_), POLLIN, 0};
                ::poll(&fd, 1, 20);
                continue;
            }
            if ((e->response_type & 0x7f) == XCB_SELECTION_REQUEST) {
                const auto* request = reinterpret_cast<xcb_selection_request_event_t*>(e);
                xcb_selection_notify_event_t notify{};
                notify.response_type = XCB_SELECTION_NOTIFY;
                notify.requestor = request->requestor;
                notify.selection = request->selection;
                notify.target = request->target;
                notify.time = request->time;
                notify.property = XCB_ATOM_NONE;
                if (request->target == utf8_ && !text_.isNull()) {
                    if (inParts_) {
                        // The size announced, then each part once the reader took the last.
                        const uint32_t size = static_cast<uint32_t>(text_.size());
                        const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
                        xcb_change_window_attributes(c_, request->requestor, XCB_CW_EVENT_MASK, &events);
                        xcb_change_property(c_, XCB_PROP_MODE_REPLACE, request->requestor, request->property, incr_, 32,
                                            1, &size);
                        requestor_ = request->requestor;
                        property_ = request->property;
                    } else {
                        xcb_change_property(c_, XCB_PROP_MODE_REPLACE, request->requestor, request->property, utf8_, 8,
                                            static_cast<uint32_t>(text_.size()), text_.constData());
                    }
                    notify.property = request->property;
                }
                xcb_send_event(c_, 0, request->requestor, 0, reinterpret_cast<const char*>(&notify));
                xcb_flush(c_);
            } else if ((e->response_type & 0x7f) == XCB_PROPERTY_NOTIFY) {
                const auto* change = reinterpret_cast<xcb_property_notify_event_t*>(e);
                if (change->window == requestor_ && change->atom == property_ && change->state == XCB_PROPERTY_DELETE &&
                    sent_ <= parts_ && sent_ != stopAfter_) {
                    std::this_thread::sleep_for(pause_);
                    const qsizetype part = (text_.size() + parts_ - 1) / parts_;
                    const QByteArray piece = text_.mid(sent_ * part, sent_ < parts_ ? part : 0);
                    xcb_change_property(c_, XCB_PROP_MODE_REPLACE, requestor_, property_, utf8_, 8,
                                        static_cast<uint32_t>(piece.size()), piece.constData());
                    xcb_flush(c_);
                    ++sent_;
                }
            }
            std::free(e);
        }
    }

    xcb_connection_t* c_;
    QByteArray text_;
    xcb_window_t window_ = 0;
    xcb_atom_t clipboard_ = 0, utf8_ = 0, incr_ = 0;
    bool inParts_;
    int parts_;
    std::chrono::milliseconds pause_;
    int stopAfter_;
    xcb_window_t requestor_ = 0;
    xcb_atom_t property_ = 0;
    int sent_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

class XSelection : public ::testing::Test {
protected:
    static void SetUpTestSuite() { server = new XServer; }
    static void TearDownTestSuite()
    {
        delete server;
        server = nullptr;
    }
    void SetUp() override
    {
        if (!server->usable())
            GTEST_SKIP() << "no X server (DISPLAY unset and no Xvfb)";
    }
    static XServer* server;
};
XServer* XSelection::server = nullptr;

TEST_F(XSelection, AnOwnerThatDoesNotAnswerHoldsTheReadUpForThePatienceOnly)
{
    const Owner owner(Owner::Mode::Frozen, "12");
    const Clock::time_point start = Clock::now();
    EXPECT_EQ(ui::qt::readXSelection(false, 1s, start + 10s, Limit), std::nullopt);
    const Clock::duration took = Clock::now() - start;
    EXPECT_GE(took, 1s);
    EXPECT_LT(took, 3s);
}

TEST_F(XSelection, ReadsWhatAnAnsweringOwnerGives)
{
    QByteArray big(qsizetype{10} << 20, '7');
    big[0] = '-';
    const QByteArray utf8 = QByteArrayLiteral("1\xC2\xA0" "234,5 \xE2\x82\xAC");
    struct Case {
        const char* name;
        QByteArray given;  // null: the owner has no text
        std::optional<QByteArray> read;
        qsizetype limit = Limit;
    };
    const Case cases[] = {
        {"a number", "2.5", QByteArray("2.5")},
        {"UTF-8 text", utf8, utf8},
        {"no text", QByteArray(), QByteArray()},
        {"10 MB", big, big},
        {"beyond the limit", big, std::nullopt, big.size() - 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Owner owner(Owner::Mode::Answering, c.given);
        const std::optional<QByteArray> read = ui::qt::readXSelection(false, 5s, Clock::now() + 10s, c.limit);
        ASSERT_EQ(read.has_value(), c.read.has_value());
        if (read) {
            EXPECT_TRUE(*read == *c.read) << read->size() << " bytes";
        }
    }
}

// Each part of a text sent in parts gets the patience afresh; an owner that stops in between
// holds the read up for the patience only.
TEST_F(XSelection, AnOwnerSendingInPartsHasThePatienceForEachPart)
{
    QByteArray text(qsizetype{4} << 20, 'x');
    text.prepend("1.5");
    {
        const Owner owner(Owner::Mode::InParts, text, 4, 400ms);
        const Clock::time_point start = Clock::now();
        const std::optional<QByteArray> read = ui::qt::readXSelection(false, 1s, start + 10s, Limit);
        ASSERT_TRUE(read.has_value());
        EXPECT_TRUE(*read == text) << read->size() << " bytes";
        EXPECT_GE(Clock::now() - start, 1600ms);  // longer than the patience in all
    }
    {
        const Owner owner(Owner::Mode::InParts, text, 4, 100ms, 2);
        const Clock::time_point start = Clock::now();
        EXPECT_EQ(ui::qt::readXSelection(false, 1s, start + 10s, Limit), std::nullopt);
        EXPECT_LT(Clock::now() - start, 3s);
    }
    {
        const Owner owner(Owner::Mode::InParts, text, 4, 400ms);
        const Clock::time_point start = Clock::now();
        EXPECT_EQ(ui::qt::readXSelection(false, 1s, start + 1s, Limit), std::nullopt);  // the whole is bounded too
        EXPECT_LT(Clock::now() - start, 3s);
    }
}

TEST_F(XSelection, AClipboardWithoutOwnerHoldsNoText)
{
    {
        const Owner gone(Owner::Mode::Frozen, "12");  // its connection closes: the clipboard has no owner
    }
    EXPECT_EQ(ui::qt::readXSelection(false, 1s, Clock::now() + 1s, Limit), QByteArray());
}

}  // namespace
