#pragma once
// Which of the run's tags a player sees: the internal state flags stay out of
// every tag list and chip row.

#include <QString>
#include <QStringList>

namespace present {

// The internal state tags, never shown.
const QStringList& HIDDEN_STATE_FLAGS();
// False for a tag whose normalised name is one of the hidden flags.
bool should_show_tag(const QString& tag);

}  // namespace present
