#pragma once
// The root of the game's window. It shows one screen at a time, turns the
// screens' requests into screen changes (and the few run-state calls those
// need), keeps ContentRoot the size of the window, and sets up the fonts once
// before any screen builds its widgets. Screens never switch screens.

#include <QCborMap>
#include <QString>
#include <QStringList>
#include <QWidget>

class ContentRoot;
class DossierScreen;
class EndingScreen;
class GameScreen;
class RankTreeModal;
class SaveModal;
class SelectScreen;
class TimelineScreen;
namespace title {
class TitleScreen;
}

class Main : public QWidget {
  Q_OBJECT
 public:
  // The six screen ids, in the order ContentRoot holds the screens.
  static const QStringList& SCREEN_IDS();

  // Builds the title and runs the start-ups in order; the title shows. The
  // other screens and the modals are built, all at once, when one of them is
  // first asked for.
  explicit Main(QWidget* parent = nullptr);

  // The root of the window that holds `from`, or null when that window is no Main.
  static Main* find(const QWidget* from);

  // Exactly the screen named visible; an unknown id hides all six.
  void show_screen(const QString& screen_id);
  // After the save modal loaded a run: the game screen takes it up.
  void resume_from_load();

  // Redirects the font files once per build kind; prints what it took over.
  void _setup_web_font_fallbacks();
  static QStringList serif_chain_families();
  static QStringList sans_chain_families();

  // The origin and traits of the last character_selected; kept across resets.
  QString temp_selected_char_id;
  QStringList temp_selected_traits;
  bool _native_font_fallbacks_ready = false;
  bool _web_font_fallbacks_ready = false;

  ContentRoot* content_root() const { return content_root_; }
  title::TitleScreen* title_screen() const { return title_; }
  TimelineScreen* timeline_screen() const { return _build_screens(), timeline_; }
  SelectScreen* select_screen() const { return _build_screens(), select_; }
  GameScreen* game_screen() const { return _build_screens(), game_; }
  EndingScreen* ending_screen() const { return _build_screens(), ending_; }
  DossierScreen* dossier_screen() const { return _build_screens(), dossier_; }
  SaveModal* save_modal() const { return _build_screens(), save_modal_; }
  RankTreeModal* rank_tree_modal() const { return _build_screens(), rank_tree_; }
  // The id of the one visible screen, "" when none (or several) is.
  QString current_screen() const;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void _start_up();
  // Builds the next screen not built yet; false once all are.
  bool _build_one_screen();
  // Every screen not built yet, now.
  void _build_screens() const;
  void _connect_title_signals();
  void _prepare_content_root();
  void _fit_content_root();
  void _connect_signals();
  QWidget* screen(const QString& id) const;
  bool _is_privacy_gate_active() const;

  void _on_start_game();
  void _on_title_load();
  void _on_title_dossier();
  void _on_timeline_selected(const QString& timeline);
  void _on_character_selected(const QString& char_id, const QStringList& selected_traits);
  void _on_game_ended(const QCborMap& ending);
  void _on_show_rank_tree_requested();
  void _on_play_again();
  void _on_back_to_choices();
  void _on_biography_requested();

  ContentRoot* content_root_ = nullptr;
  title::TitleScreen* title_ = nullptr;
  TimelineScreen* timeline_ = nullptr;
  SelectScreen* select_ = nullptr;
  GameScreen* game_ = nullptr;
  EndingScreen* ending_ = nullptr;
  DossierScreen* dossier_ = nullptr;
  SaveModal* save_modal_ = nullptr;
  RankTreeModal* rank_tree_ = nullptr;
  bool building_ = false;
};
