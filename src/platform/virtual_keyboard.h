// SPDX-License-Identifier: GPL-3.0-or-later
// The paste keys through the virtual keyboard protocol of wlroots compositors (sway, labwc,
// Hyprland...), over a Wayland connection of its own: a keymap uploaded once, the chord's keys
// with their modifier state, everything released after. The same connection follows the
// compositor's list of application windows, where it offers one, for the active window's app id.
#pragma once

#include "platform/paste_keys.h"

#include <memory>

namespace platform {

class VirtualKeyboard final : public PasteKeys
{
public:
    // Null unless a Wayland compositor is reached (WAYLAND_DISPLAY) and offers the protocol.
    static std::unique_ptr<VirtualKeyboard> onThisDisplay();
    ~VirtualKeyboard() override;

    void prepare(std::function<void(bool ready, const QString &why)> done) override;
    bool send(Chord chord) override;
    // From the compositor's foreign-toplevel protocol, where it has it.
    QByteArray activeAppId() override;

private:
    struct Connection;
    explicit VirtualKeyboard(std::unique_ptr<Connection> connection);
    bool uploadKeymap();

    std::unique_ptr<Connection> m_connection;
};

} // namespace platform
