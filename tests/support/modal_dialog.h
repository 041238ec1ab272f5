// SPDX-License-Identifier: GPL-3.0-or-later
// The one way tests answer a modal dialog from inside its own event loop.
#pragma once

#include <functional>

class QDialog;

// Runs `body` on the modal dialog once its loop runs (call this right before the call that shows
// the dialog), then closes the dialog if `body` left it open. A check that fails inside `body`
// ends `body` there and is the test's failure; the dialog still closes, so the test goes on
// instead of waiting for its time-out. Without a modal dialog the test fails.
void onModalDialog(const std::function<void(QDialog &dialog)> &body);
