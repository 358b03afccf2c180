#pragma once
// A presenter that reaches for a widget: the include check must refuse it.
#include <QString>
#include <QWidget>
