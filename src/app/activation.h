// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the desktop gives a start so that its window may come forward: on X the start-up
// notification's id (DESKTOP_STARTUP_ID), which carries the time of the user's action and whose
// launch the program ends; on Wayland an activation token (XDG_ACTIVATION_TOKEN). A second start
// hands it to the running program, which uses it for the window it brings forward.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <optional>

class QWidget;

namespace app {

// The longest id or token taken: those desktops make are far shorter.
inline constexpr qsizetype MaxLaunchToken = 512;

// Plain printable ASCII (spaces too) of at most MaxLaunchToken bytes, not empty: anything else is
// no token.
bool plainLaunchToken(QByteArrayView token);
// The one of a start's `startupId` and `activationToken` that counts on `platform`, when plain;
// else empty.
QByteArray launchTokenFor(const QString& platform, const QByteArray& startupId, const QByteArray& activationToken);
// The X server's time of the user's action that a start-up id carries after its last "_TIME";
// nullopt when it carries none (0 is none too: it means "now" to the server).
std::optional<std::uint32_t> startupTime(QByteArrayView id);
// The start-up notification's message that ends the launch `id`, its value quoted where a
// receiver would otherwise end it early.
QByteArray startupRemoval(QByteArrayView id);

// One hand-over's launch, used on the platform in use: an empty token leaves everything to Qt.
class Launch {
public:
    explicit Launch(QByteArray token) : token_(std::move(token)) {}

    bool carriesToken() const { return !token_.isEmpty(); }
    // Asks for `window`, shown, to become the active window, as the launch allows.
    void activate(QWidget& window) const;
    // Ends the launch's start-up notification on X; `window` tells on which screen.
    void complete(const QWidget& window) const;

private:
    QByteArray token_;
};

}  // namespace app
