/*
 * Holds the set-up of the run record: defaults, the start of a character, the life chronicle and
 * the age. The constructor and init_character() both go through reset(), so a new run field must
 * get its default there or it would leak from one run into the next. init_character() then layers
 * origin stats, traits and bonus, enters the first branch, records a marker and signals last. Most
 * of the remaining methods pass this object to the services, which work on its fields directly.
 */
#include "core/game_state.h"

#include <algorithm>

#include "core/game_data.h"
#include "core/records/rec.h"
#include "core/services/biography_service.h"
#include "core/services/ending_service.h"
#include "core/services/event_service.h"

GameState& GameState::instance() {
  // Allocated and never deleted, so its destructor does not run during static destruction, when
  // the application object and other statics may already be gone.
  static GameState* state = new GameState();
  return *state;
}

GameState::GameState(QObject* parent) : QObject(parent) {
  reset();
  load_display_settings();
}

GameState::~GameState() = default;

// has_dezheng_mandate() asks for 5, the length of this list. Change the two together if the
// mandate is to mean the whole set.
const QStringList& GameState::DEZHENG_ITEM_IDS() {
  static const QStringList ids = {
      QStringLiteral("dezheng_umbrella_1"), QStringLiteral("dezheng_plaque_2"), QStringLiteral("dezheng_robe_3"),
      QStringLiteral("dezheng_mirror_4"), QStringLiteral("dezheng_whip_5")};
  return ids;
}

int GameState::starting_shishen(const QString& origin_id) {
  static const QHash<QString, int> table = {{QStringLiteral("hanmen"), 30},
                                            {QStringLiteral("jinshen"), 75},
                                            {QStringLiteral("shijia"), 45},
                                            {QStringLiteral("qingwang"), 55}};
  // An origin outside the table starts at 50.
  return table.value(origin_id, 50);
}

// Returned by reference so that a caller can assign its own source. Until then the default reports
// 0, and being a function-local static it is ready whenever it is first used.
std::function<int()>& GameState::kuixing_fu_count_source() {
  static std::function<int()> source = [] { return 0; };
  return source;
}

// Emits nothing, so a caller that resets a run on screen has to signal the change itself. Display
// settings, music and the one-shot markers are left alone, while timeline and difficulty do return
// to their defaults.
void GameState::reset() {
  char_id.clear();
  char_name.clear();
  route.clear();
  selected_timeline = QStringLiteral("wanli");
  difficulty = QStringLiteral("normal");

  stats = {};
  private_silver = 0;
  attitudes = {};
  rank_index = 0;
  tags.clear();
  items.clear();
  guozuo_entries.clear();
  life_chronicle_entries = {};
  // The id set mirrors the list just emptied. If it stayed, a list refilled directly to the old
  // length would be judged by the ids of the previous run.
  forget_chronicle_ids();

  current_event = 0;
  branch.clear();
  branch_index = 0;
  last_branch_choice.clear();
  in_prison = false;
  prison_index = 0;
  pending_events = {};
  active_pending_event = {};
  turn = 1;
  _base_age = 20;
  emperor_dead = false;
  sun_chuanting_branch_lock = false;
  transitioning_to_governance = false;
  showing_result = false;
  last_choice_index = -1;
  last_choice = {};
  keju_status = QStringLiteral("none");
  keju_year = 0;
  keju_year_str.clear();
  keju_continue_mode = false;
  keju_start_act = 1;
  force_dice_win = false;
  keju_fail_counts = {};
  keju_next_exam_age = {};
  jinshi_year = 0;

  city = {};
  month = 0;
  year = 0;
  action_points = 0;
  month_cards = {};
  month_cards_done.clear();
  current_month_card_index = -1;
  used_month_court.clear();
  used_month_visitors.clear();
  used_case_ids.clear();
  used_chain_ids.clear();
  month_visitors.clear();
  recent_rumor_card_ids.clear();
  pending_follow_ups = {};
  pending_scheduled_visitors = {};
  resolved_scheduled_visitors.clear();
  active_case_chain = {};
  historical_chains = {};
  upgraded_governance_cards.clear();
  applied_carried_city_effects = {};
  monthly_grain_breakdown = {};
  monthly_silver_breakdown = {};
  last_grain_shortage_report = {};
  last_month_resource_delta = {};
  // With turn at 1 both values lie 100 turns back, so a new run does not begin with a recent
  // occurrence on record.
  last_riot_turn = -99;
  last_fanshi_turn = -99;
  wartime_index = 0;
}

bool GameState::init_character(const QString& id, const QStringList& selected_traits) {
  // Timeline and difficulty are chosen before this call, and reset() would put them back to their
  // defaults, so they are carried across it.
  const QString timeline = selected_timeline;
  const QString diff = difficulty;
  reset();
  selected_timeline = timeline;
  difficulty = diff;

  const GameData& data = GameData::instance();
  // By now the previous run is already gone, and this path returns without a change signal.
  if (!data.characters.contains(id)) {
    qWarning("GameState: unknown origin '%s'; the run stays reset", qPrintable(id));
    return false;
  }
  const QCborMap ch = data.characters.value(id).toMap();
  char_id = rec::str(ch, QStringLiteral("id"), id);
  char_name = rec::str(ch, QStringLiteral("name"));
  route = rec::str(ch, QStringLiteral("route"));

  const bool zhaolan = selected_timeline == QLatin1String("zhaolan");
  // The timeline's own stats decide for silver too: without them the origin keeps its ordinary
  // stats and ordinary silver, even if a timeline amount exists. It still starts on the timeline's
  // branch further down.
  if (zhaolan && rec::has(ch, QStringLiteral("stats_zhaolan"))) {
    stats = rec::map(ch, QStringLiteral("stats_zhaolan"));
    const QString key = rec::has(ch, QStringLiteral("initial_private_silver_zhaolan"))
                            ? QStringLiteral("initial_private_silver_zhaolan")
                            : QStringLiteral("initial_private_silver");
    private_silver = rec::int32(ch, key, 0);
  } else {
    stats = rec::map(ch, QStringLiteral("stats"));
    private_silver = rec::int32(ch, QStringLiteral("initial_private_silver"), 0);
  }
  // Stats are whole numbers whatever the content wrote.
  for (auto it = stats.begin(); it != stats.end(); ++it) it.value() = rec::to_integer(it.value());

  // Unknown trait ids are skipped without a warning. An id listed twice adds its tag and its
  // effects twice.
  for (const QString& trait_id : selected_traits) {
    if (!data.traits.contains(trait_id)) continue;
    const QCborMap trait = data.traits.value(trait_id).toMap();
    tags << rec::str(trait, QStringLiteral("name"), trait_id);
    const QCborMap effects = rec::map(trait, QStringLiteral("effects"));
    for (auto it = effects.constBegin(); it != effects.constEnd(); ++it) {
      const QString key = it.key().toString();
      // A trait can only shift stats the origin already has; effects on other keys are ignored
      // rather than creating a stat.
      if (!stats.contains(key)) continue;
      const qint64 v = rec::to_integer(stats.value(key)) + rec::to_integer(it.value());
      // Clamped after every effect, so order counts: 95 with +10 and then -10 gives 100 and then
      // 90, not 95.
      stats[key] = std::clamp<qint64>(v, 0, 100);
    }
  }

  // The talisman bonus of earlier runs.
  if (char_id == QLatin1String("hanmen")) {
    // The source may have been assigned an empty function, and calling that would throw.
    const int count = kuixing_fu_count_source() ? kuixing_fu_count_source()() : 0;
    if (count > 0) {
      const qint64 v = rec::to_integer(stats.value(QStringLiteral("wentao"))) + count;
      stats[QStringLiteral("wentao")] = std::clamp<qint64>(v, 0, 100);
    }
  }

  attitudes = {};
  attitudes[QStringLiteral("shengjuan")] = 50;
  attitudes[QStringLiteral("zhongguan")] = 30;
  attitudes[QStringLiteral("qingyi")] = 50;
  attitudes[QStringLiteral("shishen")] = starting_shishen(id);
  attitudes[QStringLiteral("minwang")] = 50;

  // Branch and base age are set before the marker is recorded, because the marker entry is built
  // from this object as it stands at that moment.
  if (zhaolan) {
    _base_age = 26;
    keju_status = QStringLiteral("gongshi");
    enter_branch(QStringLiteral("keju"), 5);
    record_life_marker(QStringLiteral("start_zhaolan"));
  } else {
    _base_age = 1;
    enter_branch(QStringLiteral("origin"), 1);
    record_life_marker(QStringLiteral("start_origin"));
  }
  // Last, so that listeners see the finished start and not a half-filled run.
  Q_EMIT state_changed();
  return true;
}

// Ids are compared after trimming, so padding cannot create a second entry. True means it was
// added; an empty or known id gives false.
bool GameState::add_guozuo_entry(const QString& entry_id) {
  const QString id = entry_id.trimmed();
  if (id.isEmpty() || guozuo_entries.contains(id)) return false;
  guozuo_entries << id;
  return true;
}

// Counts which listed ids are present, not how many items match, so a repeated item counts once.
int GameState::get_dezheng_item_count() const {
  int count = 0;
  for (const QString& id : DEZHENG_ITEM_IDS())
    if (items.contains(id)) ++count;
  return count;
}

// The ids already in the chronicle, kept beside it so a choice does not rescan
// the whole life. Entries appended to the list directly are taken in on the
// next append; reset and load start the set again.
void GameState::append_chronicle(const ChronicleEntry& entry) {
  // An entry without an id could not be checked for repeats, so it is dropped.
  if (entry.id.isEmpty()) return;
  // The list can only be shorter than the covered part if it was replaced or cut, so the ids are
  // gathered again from the start.
  if (chronicle_ids_covered_ > life_chronicle_entries.size()) forget_chronicle_ids();
  // With 3 entries covered and 2 appended directly, this reads only positions 3 and 4. Entries
  // exchanged in place at the same length go unnoticed, so such a change needs
  // forget_chronicle_ids().
  for (; chronicle_ids_covered_ < life_chronicle_entries.size(); ++chronicle_ids_covered_) {
    const QCborValue existing = life_chronicle_entries.at(chronicle_ids_covered_);
    if (existing.isMap()) chronicle_ids_.insert(rec::str(existing, QStringLiteral("id")));
  }
  // The first entry with an id stays; a later one does not replace it.
  if (chronicle_ids_.contains(entry.id)) return;
  life_chronicle_entries.append(entry.to_record());
  chronicle_ids_.insert(entry.id);
  chronicle_ids_covered_ = life_chronicle_entries.size();
}

void GameState::forget_chronicle_ids() {
  chronicle_ids_.clear();
  chronicle_ids_covered_ = 0;
}

void GameState::record_life_marker(const QString& marker_id) {
  append_chronicle(BiographyService::marker_entry(*this, marker_id));
}

void GameState::record_life_choice(const QCborMap& event_data, const QCborMap& choice, int choice_index) {
  append_chronicle(BiographyService::choice_entry(*this, event_data, choice, choice_index));
}

// Above 1600 the year is a calendar year: 1628 gives 26, and anything up to 1603 gives 1.
// Otherwise an origin branch at index 1 gives 2, and other branches count on from the base age:
// base 20 gives 20 in years 0 and 1, and 24 in year 5. The sums are made in 64 bits so that they
// cannot overflow before the clamp.
int GameState::age_for(int era_year, const QString& branch_name, int index, int base_age) {
  if (era_year > 1600) return qMax(1, era_year - 1602);
  if (branch_name.startsWith(QLatin1String("origin"))) return rec::clamp_int(qint64(index) + 1);
  return rec::clamp_int(qint64(base_age) + qMax<qint64>(0, qint64(era_year) - 1));
}

// Uses the cursor's own branch and index, not active_branch(), which can name the branch of a
// queued event.
int GameState::age() const { return age_for(get_zlYear(), branch, branch_index, _base_age); }

// --- thin operations ---------------------------------------------------------

QString GameState::get_governance_turn_label() const { return EventService::get_governance_turn_label(*this); }

QCborMap GameState::get_branch_event(const QString& branch_name, int index) {
  return EventService::get_branch_event(branch_name, index, tags, *this);
}

QCborMap GameState::get_month_card_event(int card_index) {
  return EventService::get_month_card_event(*this, card_index);
}

void GameState::complete_month_card(int card_index) { EventService::complete_month_card(*this, card_index); }

bool GameState::is_game_over() { return EventService::is_game_over(*this); }

bool GameState::is_branch_exhausted() const { return EventService::is_branch_exhausted(branch, branch_index); }

QCborMap GameState::determine_ending() { return EndingService::determine_ending(*this); }

int GameState::get_current_governance_act() const {
  // Zero means that no governance act is running, so callers need not check the mode first.
  if (!is_governance_mode()) return 0;
  return EventService::_get_current_act(*this);
}
