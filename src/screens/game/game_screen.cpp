#include "screens/game/game_screen.h"

#include <QLabel>
#include <QVBoxLayout>

#include "core/game_state.h"
#include "core/records/rec.h"
#include "core/save_manager.h"
#include "core/services/event_service.h"
#include "core/services/ending_service.h"
#include "screens/main/screen_colors.h"
#include "ui/font_loader.h"

GameScreen::GameScreen(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("GameScreen"));
  screens::paint_dark_page(this);
  auto* layout = new QVBoxLayout(this);
  title_ = new QLabel(this);
  title_->setObjectName(QStringLiteral("EventTitle"));
  title_->setTextFormat(Qt::PlainText);
  title_->setAlignment(Qt::AlignCenter);
  title_->setFont(ui::FontLoader::title(40));
  layout->addWidget(title_);
}

QString GameScreen::shown_title() const { return title_->text(); }

bool GameScreen::_check_endings() {
  GameState& state = GameState::instance();
  const QCborMap bad = EndingService::get_bad_ending_payload(state);
  if (!bad.isEmpty()) {
    Q_EMIT game_ended(bad);
    return false;
  }
  if (state.is_game_over()) {
    // A branch with events left gives no ending yet: nothing is shown or saved.
    const QCborMap ending = state.determine_ending();
    if (!ending.isEmpty()) Q_EMIT game_ended(ending);
    return false;
  }
  return true;
}

void GameScreen::start_game() {
  resolving_choice_ = false;
  if (GameState::instance().is_governance_mode())
    _show_month_overview();
  else
    _show_current_event();
}

void GameScreen::_show_current_event() {
  if (!_check_endings()) return;
  GameState& state = GameState::instance();
  SaveManager::instance().save_autosave();
  const QCborMap event = state.get_current_event();
  if (event.isEmpty()) return;
  title_->setText(rec::str(event, QStringLiteral("title")));
}

void GameScreen::_show_month_overview() {
  // Endings and the autosave come before the hand is dealt.
  if (!_check_endings()) return;
  GameState& state = GameState::instance();
  SaveManager::instance().save_autosave();
  EventService::generate_month_cards(state);
  // A month whose hand holds nothing playable moves on by itself.
  if (EventService::advance_month_if_stalled(state)) {
    if (state.is_governance_mode())
      _show_month_overview();
    else
      _show_current_event();
    return;
  }
  title_->setText(state.get_governance_turn_label());
}

void GameScreen::resume_from_load() {
  GameState::instance().set_theme(QStringLiteral("dark"));
  start_game();
}

void GameScreen::resume_from_back_to_choices() {
  resolving_choice_ = false;
  _show_current_event();
}
