#pragma once
#include <QIcon>

// The window's icon: the logo's two polylines, drawn at a few sizes.
QIcon iconeZepharo();
