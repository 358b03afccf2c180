#pragma once
// A presenter that reaches for a gui colour by module path.
#include <QtCore/QString>
#include <QtGui/QColor>
