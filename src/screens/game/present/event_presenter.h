#pragma once
// What the event view shows for one event: the stage, date and title lines,
// the speaker header and spoken line, the narrative, the focus line and the
// visitor's biography button. The widgets draw this and decide nothing.
//
// The pieces are public so the rules can be tested one by one: alternative
// narratives, the time label, speaker names, paragraph compaction, the top
// bar's turn text and the two toasts' texts.

#include <QCborMap>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class GameState;

namespace present {

// The run facts the alternative narratives test.
struct AltNarrativeContext {
  int calendar_year = 0;  // 1602 plus the player's age
  QString keju_status;
  QString char_id;
  QCborMap keju_fail_counts;

  static AltNarrativeContext of(const GameState& state);
};

struct EventTextsView {
  QString stage;  // the stage override; the stage line shows only with one
  bool stage_visible = false;
  QString date;  // the event's own time label ("" for none)
  QString title;

  QString speaker_avatar;  // one character; "人" without a name
  QString speaker_name;
  QString speaker_role;
  bool speaker_role_visible = false;
  QString speaker_faction;
  bool speaker_faction_visible = false;
  QString speaker_line;
  bool speaker_bubble_visible = false;

  QString narrative;  // paragraph breaks compacted
  QString focus;      // kept on its label; the focus panel itself stays hidden

  QString bio;  // the visitor's biography behind the "?" beside the name
  bool bio_button_visible = false;

  bool operator==(const EventTextsView&) const = default;
};

class EventPresenter {
 public:
  // The event as the player reads it: a copy with the first matching
  // alternative narrative applied, the placeholders filled, the texts laid out.
  static EventTextsView build(const GameState& state, const QCborMap& event);

  // The first entry of alt_narratives that matches overwrites the fields it
  // holds; later entries are not looked at. The argument is never changed.
  static QCborMap apply_alt_narratives(const QCborMap& event, const AltNarrativeContext& ctx);
  static bool alt_narrative_matches(const QCborMap& entry, const AltNarrativeContext& ctx);

  // "昭澜元年·三月", "昭澜十七年", "1629年" or "" (month_names from the bundle).
  static QString event_time_label(const QCborMap& event, const QStringList& month_names);
  // Blank lines and CR LF pairs gone, lines trimmed of ASCII blanks only.
  static QString compact_paragraph_breaks(const QString& text);
  // "当朝天子" becomes the reigning emperor of the run's year text.
  static QString resolve_speaker_name(const QString& name, const QString& current_year_str);

  // The top bar's turn text while the event or the overview is shown;
  // active_card_event is the open month card's event (empty for none).
  static QString topbar_turn_label(const GameState& state, const QCborMap& active_card_event);
  // The date line's text: the run's year text when it has one, else the event's.
  static QString date_label_text(const QString& event_date, const QString& current_year_str);

  // The enter animation's delays for the controls in order (date, title,
  // speaker box, narrative, focus panel, choices): hidden ones get none and
  // use none up.
  static QList<std::optional<double>> enter_delays(const QList<bool>& visible);
  static constexpr double ENTER_STAGGER = 0.045;
};

// The promotion toast's and the examination toast's texts.
struct ToastTexts {
  static constexpr const char16_t* RANK_HEADING = u"升  迁";
  static constexpr const char16_t* KEJU_HEADING = u"金 榜 题 名";
  // The examination title for a change of standing, or nothing when the
  // change earns no toast (no change, a preparation status, or 进士 after a
  // placing).
  static std::optional<QString> keju_toast_title(const QString& before, const QString& after);
  static QString keju_title(const QString& status);
};

// The settings popup's two labels that follow the display settings.
QString screen_orientation_text(bool landscape);
QString landscape_size_text(const QString& mode);

}  // namespace present
