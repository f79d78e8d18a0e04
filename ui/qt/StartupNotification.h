#pragma once

#include <QByteArray>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

class QWidget;

namespace tikomer {

// An X11 desktop that starts a program gives it a startup id, shows busy feedback until the
// program removes the id, and lets the window shown for it take the focus as of the time the id
// carries. Qt does this for the id of its own start only; these do it for the id of a later start
// that handed its request over.

// Before `window` is shown for the start with `startupId`: links the window to that start, so
// that the window manager treats it as the one the user asked for. Elsewhere than on X11, or
// without an id, nothing.
void TakeStartupId(QWidget& window, const QByteArray& startupId);

// Once `window` was asked to show and activate for that start: asks the window manager to
// activate it as of the id's time, as soon as it is on screen, and ends the start's feedback.
void CompleteStartup(QWidget& window, const QByteArray& startupId);

// The X server time of the user's action that made the start, from the id's "_TIME<time>".
std::optional<std::uint32_t> StartupTime(const QByteArray& startupId);

// The message that ends a start's feedback, its value escaped as the protocol's key-value strings
// want: a backslash before each space, double quote and backslash.
QByteArray StartupRemoveMessage(const QByteArray& startupId);

// A message as the client messages carry it: 20 bytes each, the last one ending in a nul byte and
// padded with nul bytes.
std::vector<std::array<char, 20>> StartupMessagePieces(const QByteArray& message);

} // namespace tikomer
