// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QIcon>

// The window's icon: the logo's two polylines, drawn at a few sizes.
QIcon iconeZepharo();
