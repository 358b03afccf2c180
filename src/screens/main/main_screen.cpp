/*
 * Owns the window's screens and drives them by visibility: they are siblings inside one
 * ContentRoot, and navigation hides five and shows one. A screen only emits a signal; a handler
 * here updates the run state where needed and then calls show_screen. The title is built in the
 * constructor, and the first request for another screen or modal builds all the rest in one go,
 * after which their signals are connected. Pointers to those widgets are null until then, so code
 * that uses them either builds first or runs from a signal connected after the build. Font
 * redirects come before any widget is built, because screens take their fonts during construction.
 */
#include "screens/main/main_screen.h"

#include <QApplication>
#include <cstdio>

#include "core/game_state.h"
#include "core/save_manager.h"
#include "core/services/biography_service.h"
#include "platform/platform.h"
#include "screens/dossier/dossier_screen.h"
#include "screens/ending/ending_screen.h"
#include "screens/game/game_screen.h"
#include "screens/main/content_root.h"
#include "screens/rank_tree/rank_tree_modal.h"
#include "screens/save_modal/save_modal.h"
#include "screens/select/select_screen.h"
#include "screens/timeline/mode_selector.h"  // timeline_screen.h needs the full types
#include "screens/timeline/timeline_screen.h"
#include "screens/title/title_screen.h"
#include "ui/font_loader.h"
#include "ui/font_registry.h"
#include "ui/styled_button.h"

namespace {

// Written as UTF-8 whatever the locale, and flushed per line so that the text appears at once even
// when stdout is buffered.
void print_line(const QString& line) {
  std::fputs((line + QLatin1Char('\n')).toUtf8().constData(), stdout);
  std::fflush(stdout);
}

using Role = ui::FontLoader::Role;

}  // namespace

// The order is part of the contract: screen() uses an id's index here to pick from its own list of
// pointers, and treats index 0 as the one screen that needs no building.
const QStringList& Main::SCREEN_IDS() {
  static const QStringList ids = {QStringLiteral("title"), QStringLiteral("timeline"), QStringLiteral("select"),
                                  QStringLiteral("game"),  QStringLiteral("ending"),   QStringLiteral("dossier")};
  return ids;
}

QStringList Main::serif_chain_families() {
  return {QStringLiteral("Songti SC"),   QStringLiteral("SimSun"),          QStringLiteral("STSong"),
          QStringLiteral("serif"),       QStringLiteral("PingFang SC"),     QStringLiteral("Microsoft YaHei"),
          QStringLiteral("sans-serif")};
}

QStringList Main::sans_chain_families() {
  return {QStringLiteral("PingFang SC"), QStringLiteral("Microsoft YaHei"), QStringLiteral("Noto Sans CJK SC"),
          QStringLiteral("sans-serif")};
}

Main::Main(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("Main"));
  // The title's images decode meanwhile.
  title::TitleScreen::prefetch_images();
  // The screens take their fonts while they are built: redirect first.
  _setup_web_font_fallbacks();

  content_root_ = new ContentRoot(this);
  title_ = new title::TitleScreen(content_root_);
  title_->setObjectName(QStringLiteral("TitleScreen"));
  // The title waits for nothing it does not show: the other screens are
  // built when one of them is first wanted.

  // Every child's own start-up first, the root's last.
  title_->start_up();
  // This runs the font set-up a second time; its ready flag makes that call return at once.
  _start_up();
}

// The null pointers are the record of progress: each call builds the first widget still missing.
// On a fresh Main, calls one to six return true, and the seventh builds the rank tree, connects
// the signals and returns false. Later calls fall through to the last branch and change nothing.
bool Main::_build_one_screen() {
  // Returning false also ends the loop of a nested _build_screens, so an accessor called from a
  // constructor that runs in here can still return null.
  if (building_) return false;  // a screen under construction asked for another
  // In the order ContentRoot holds them; the modals draw above the six screens.
  QWidget* built = nullptr;
  building_ = true;
  if (!timeline_) {
    built = timeline_ = new TimelineScreen(content_root_);
    timeline_->setObjectName(QStringLiteral("TimelineScreen"));
  } else if (!select_) {
    built = select_ = new SelectScreen(content_root_);
    select_->setObjectName(QStringLiteral("SelectScreen"));
  } else if (!game_) {
    built = game_ = new GameScreen(content_root_);
  } else if (!ending_) {
    built = ending_ = new EndingScreen(content_root_);
  } else if (!dossier_) {
    built = dossier_ = new DossierScreen(content_root_);
  } else if (!save_modal_) {
    built = save_modal_ = new SaveModal(content_root_);
  } else if (!rank_tree_) {
    built = rank_tree_ = new RankTreeModal(content_root_);
  } else {
    building_ = false;
    return false;
  }
  building_ = false;
  // Built into a shown window, a child stays hidden until shown; built before
  // the window is shown it would appear with it: hidden either way.
  built->hide();
  // ContentRoot lays out its children when it is resized itself, so a child added later needs its
  // first geometry set here.
  built->setGeometry(content_root_->rect());
  // Only the call that built the rank tree gets here with it set, so the signals are connected
  // exactly once. A second connection would run every handler twice per signal.
  if (rank_tree_) {
    _prepare_content_root();
    _connect_signals();
  }
  return !rank_tree_;
}

// Const so that the const accessors can build on demand; the cast is what lets them. Once
// everything exists, the loop ends after one cheap call.
void Main::_build_screens() const {
  auto* self = const_cast<Main*>(this);
  while (self->_build_one_screen()) {
  }
}

// Looks at the top-level window only: a widget inside a separate dialog gets that dialog as its
// window, and therefore null.
Main* Main::find(const QWidget* from) {
  if (!from) return nullptr;
  QWidget* top = from->window();
  if (!top || top->objectName() != QLatin1String("Main")) return nullptr;
  return qobject_cast<Main*>(top);
}

// ContentRoot gets its size before the title is shown. Only the title's signals can be connected
// here, since no other sender exists yet.
void Main::_start_up() {
  _setup_web_font_fallbacks();
  _prepare_content_root();
  _fit_content_root();
  show_screen(QStringLiteral("title"));
  _connect_title_signals();
}

// raise() puts a widget above its siblings, so the rank tree, raised last, ends above the save
// modal. Both are still null when this first runs at start-up.
void Main::_prepare_content_root() {
  content_root_->move(0, 0);
  content_root_->fill_children();
  if (save_modal_) save_modal_->raise();
  if (rank_tree_) rank_tree_->raise();
}

// An empty size is ignored and the last geometry stays. A changed size reaches the screens through
// ContentRoot's own resize event.
void Main::_fit_content_root() {
  const QSize size = this->size();
  if (size.width() <= 0 || size.height() <= 0) return;
  content_root_->setGeometry(QRect(QPoint(0, 0), size));
}

void Main::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  _fit_content_root();
}

// The pointer list is a copy, so it must be made after the build or it would hold nulls. An
// unknown id has index -1: nothing is built and null is returned.
QWidget* Main::screen(const QString& id) const {
  const int i = static_cast<int>(SCREEN_IDS().indexOf(id));
  if (i > 0) _build_screens();
  const QList<QWidget*> screens = {title_, timeline_, select_, game_, ending_, dossier_};
  return i >= 0 ? screens.at(i) : nullptr;
}

void Main::show_screen(const QString& screen_id) {
  // Until another screen is wanted the title is the only one built.
  if (screen_id == QLatin1String("title") && !rank_tree_) {
    // The loop below would look up "timeline" next and so build every screen just to show the
    // title.
    title_->setVisible(true);
    return;
  }
  // The modals are not in the id list, so an open one is left as it is.
  for (const QString& id : SCREEN_IDS()) screen(id)->setVisible(id == screen_id);
}

// Tests isHidden() rather than isVisible(), so the answer is also right before the window itself
// has been shown.
QString Main::current_screen() const {
  QString shown;
  for (const QString& id : SCREEN_IDS()) {
    // A screen not built yet is hidden.
    const QWidget* w = id == QLatin1String("title") || rank_tree_ ? screen(id) : nullptr;
    if (!w || w->isHidden()) continue;
    if (!shown.isEmpty()) return QString();
    shown = id;
  }
  return shown;
}

void Main::resume_from_load() {
  _build_screens();
  show_screen(QStringLiteral("game"));
  game_->resume_from_load();
}

// Each of the three title handlers asks this first, so a request made while the gate is up is
// dropped, not queued, and builds nothing.
bool Main::_is_privacy_gate_active() const { return title_->is_privacy_gate_active(); }

void Main::_connect_title_signals() {
  connect(title_, &title::TitleScreen::start_game, this, &Main::_on_start_game);
  connect(title_, &title::TitleScreen::load_game, this, &Main::_on_title_load);
  connect(title_, &title::TitleScreen::dossier_requested, this, &Main::_on_title_dossier);
}

// Needs every screen and both modals to exist. The forward path is title, select, timeline, game,
// ending; going back from the timeline leads to select, not to the title.
void Main::_connect_signals() {
  connect(timeline_, &TimelineScreen::timeline_selected, this, &Main::_on_timeline_selected);
  connect(timeline_, &TimelineScreen::back_requested, this, [this] { show_screen(QStringLiteral("select")); });
  connect(select_, &SelectScreen::character_selected, this, &Main::_on_character_selected);
  connect(select_, &SelectScreen::back_requested, this, [this] { show_screen(QStringLiteral("title")); });
  connect(game_, &GameScreen::game_ended, this, &Main::_on_game_ended);
  connect(game_, &GameScreen::show_rank_tree_requested, this, &Main::_on_show_rank_tree_requested);
  connect(game_, &GameScreen::restart_requested, this, &Main::_on_play_again);
  connect(ending_, &EndingScreen::play_again, this, &Main::_on_play_again);
  connect(ending_, &EndingScreen::back_to_choices, this, &Main::_on_back_to_choices);
  connect(ending_, &EndingScreen::biography_requested, this, &Main::_on_biography_requested);
  connect(save_modal_, &SaveModal::load_completed, this, &Main::resume_from_load);
  connect(dossier_, &DossierScreen::back_requested, this, [this] { show_screen(QStringLiteral("title")); });
}

// --- the navigation table -----------------------------------------------------

void Main::_on_start_game() {
  if (_is_privacy_gate_active()) return;
  show_screen(QStringLiteral("select"));
}

void Main::_on_title_load() {
  if (_is_privacy_gate_active()) return;
  _build_screens();
  // The modal opens over the title, which stays the current screen; a completed load then arrives
  // through resume_from_load.
  save_modal_->open_load_mode();
}

void Main::_on_title_dossier() {
  if (_is_privacy_gate_active()) return;
  _build_screens();
  // One dossier widget serves all visits, so it is refreshed on each one before it is shown.
  dossier_->refresh();
  show_screen(QStringLiteral("dossier"));
}

// Joins the timeline just chosen with the character kept from the screen before. The state is
// complete before the game screen is shown or started.
void Main::_on_timeline_selected(const QString& timeline) {
  GameState& state = GameState::instance();
  state.selected_timeline = timeline;
  state.init_character(temp_selected_char_id, temp_selected_traits);
  // Shown before the start: an ending reached at once shows the ending last.
  show_screen(QStringLiteral("game"));
  game_->start_game();
}

// The choice is only stored here, because the run cannot begin until a timeline is picked.
void Main::_on_character_selected(const QString& char_id, const QStringList& selected_traits) {
  temp_selected_char_id = char_id;
  temp_selected_traits = selected_traits;
  // "hanmen" at stage "adulthood" preselects "zhaolan"; "hanmen" at another stage, or another
  // origin at whatever stage, preselects "wanli".
  const bool adult = char_id == QLatin1String("hanmen") && select_->hanmen_selected_stage == QLatin1String("adulthood");
  timeline_->selected_timeline = adult ? QStringLiteral("zhaolan") : QStringLiteral("wanli");
  // The selection was written straight into the member, so the cards and the confirm button are
  // brought in line by hand.
  timeline_->_refresh_timeline_card_styles();
  timeline_->_update_confirm_button_state();
  show_screen(QStringLiteral("timeline"));
}

void Main::_on_game_ended(const QCborMap& ending) {
  // Recorded before it is displayed, so the record does not depend on what the player does on the
  // ending screen.
  SaveManager::instance().record_ending(ending);
  show_screen(QStringLiteral("ending"));
  ending_->show_ending(ending);
}

// rank_tree_ cannot be null here: the game screen's signal is connected only after the modal is
// built.
void Main::_on_show_rank_tree_requested() { rank_tree_->open_modal(); }

// Serves both the ending's play_again and the game's restart_requested.
void Main::_on_play_again() {
  GameState::instance().reset();
  show_screen(QStringLiteral("title"));
}

// Unlike _on_play_again this does not reset the run state, which the game screen needs to
// continue.
void Main::_on_back_to_choices() {
  show_screen(QStringLiteral("game"));
  game_->resume_from_back_to_choices();
}

void Main::_on_biography_requested() {
  // Reads the live run state, so it must run before a reset clears the finished run.
  const QString text = BiographyService::build_biography_text(GameState::instance(), ending_->current_ending);
  ending_->show_biography(text);
}

// --- fonts ----------------------------------------------------------------------

void Main::_setup_web_font_fallbacks() {
  using ui::FontLoader;
  using ui::FontRegistry;
  if (!Platform::instance().is_web()) {
    if (_native_font_fallbacks_ready) return;
    // Set before loading, so a font that fails to load is not tried again. Its role is skipped and
    // its web path stays as it was.
    _native_font_fallbacks_ready = true;
    print_line(QStringLiteral("ℹ️ 正在为原生平台（Android/PC）配置高清完整字库接管机制..."));
    for (Role role : {Role::Body, Role::SerifBold, Role::Title}) {
      const std::optional<QFont> full = FontRegistry::load(FontLoader::full_path(role));
      if (!full) continue;
      FontRegistry::redirect(FontLoader::web_path(role), *full);
      print_line(QStringLiteral("   ✅ 已成功接管 %1 -> 完整版").arg(FontLoader::web_file(role)));
    }
    return;
  }

  if (_web_font_fallbacks_ready) return;
  _web_font_fallbacks_ready = true;
  print_line(QStringLiteral("⏳ 正在为 Web 端配置专属轻量字体与系统字体保底 (Font Fallback) 容灾机制..."));
  // The full fonts, where the build ships them, stand before the system
  // chains: a system's own CJK fallback may draw other regions' glyph forms
  // (centred ；：, another 门), ours are the Simplified faces the native build
  // shows. Without them the chains alone serve.
  auto chain = [](Role role, const QStringList& system) {
    // The result lists the full font's family first, when it loads, and then the system names in
    // order. removeDuplicates keeps the first occurrence, so the priority survives.
    const std::optional<QFont> full = FontRegistry::load(FontLoader::full_path(role));
    QFont font = full ? *full : QFont();
    QStringList families;
    if (full) families << full->family();
    families << system;
    families.removeDuplicates();
    font.setFamilies(families);
    return font;
  };
  // All three chains are loaded from the full paths before any of those paths is redirected.
  const QFont serif = chain(Role::Body, serif_chain_families());
  const QFont bold = chain(Role::SerifBold, sans_chain_families());
  const QFont sans = chain(Role::Title, sans_chain_families());
  // These redirects serve a role whose light font does not load; for the others the loop below
  // redirects the same path again.
  FontRegistry::redirect(FontLoader::full_path(Role::Body), serif);
  FontRegistry::redirect(FontLoader::full_path(Role::SerifBold), bold);
  FontRegistry::redirect(FontLoader::full_path(Role::Title), sans);
  // The application font is the theme's default font.
  const bool theme = qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
  // Skipped when the running application is not a QApplication, which is the class that holds the
  // widget font.
  if (theme) QApplication::setFont(serif);

  struct WebRole {
    Role role;
    const QFont* chain;
    const char* line;
  };
  const WebRole roles[] = {
      {Role::Body, &serif, "   ✅ Web Regular 字体 + 系统宋体保底已注入并接管原路径"},
      {Role::SerifBold, &bold, "   ✅ Web Bold 字体 + 系统保底已注入并接管原路径"},
      {Role::Title, &sans, "   ✅ Web Title 字体 + 系统保底已注入并接管原路径"},
  };
  for (const WebRole& r : roles) {
    std::optional<QFont> web = FontRegistry::load(FontLoader::web_path(r.role));
    if (!web) continue;
    // The light font first; the glyphs it lacks come from the system chain.
    QStringList families = {web->family()};
    // For Body this gives the light family, the full family if it loaded, then "Songti SC",
    // "SimSun" and so on.
    families << r.chain->families();
    families.removeDuplicates();
    web->setFamilies(families);
    FontRegistry::redirect(FontLoader::full_path(r.role), *web);
    FontRegistry::redirect(FontLoader::web_path(r.role), *web);
    // Replaces the serif chain set above as the default font; the other two roles never touch it.
    if (r.role == Role::Body && theme) QApplication::setFont(*web);
    print_line(QString::fromUtf8(r.line));
  }
}
