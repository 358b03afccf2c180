#pragma once
// Which requirement texts the game reads as written: the content check's side
// of the matcher, which itself never fails on a text it does not understand.

#include <QString>
#include <QStringList>

namespace requirement_forms {

// Whether every condition of the expression, split as the evaluator splits
// it, is one of the evaluator's forms with an operator that form accepts.
bool is_known_form(const QString& condition);
// The pieces of a `requireFn` that the lock would read as false, ignore or
// never satisfy, on whichever route the dice analysis sends it. Empty when
// every piece is read as written.
QStringList unreadable_require_fn_pieces(const QString& require_fn);

}  // namespace requirement_forms
