// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of what another account on the machine can do to the user's files.
#pragma once

#include <QStringList>
#include <functional>
#include <sys/types.h>

namespace other_account {

// The account the user's part is played by when the tests run as root.
constexpr uid_t nobody = 65534;

// Runs fn as an ordinary account, so that access checks apply: in a forked child that gives up
// root for the account nobody, or here when not root. Gives fn's result.
QStringList asOrdinaryAccount(const std::function<QStringList()> &fn);

} // namespace other_account
