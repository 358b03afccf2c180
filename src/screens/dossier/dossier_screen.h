#pragma once
// The cross-run record of endings: the endings of the content under two
// category tabs, each marked reached or not from the ending codex, and the
// full text of a reached one in an overlay. Reads only; the back button asks
// the root to return to the title.

#include <QHash>
#include <QList>
#include <QString>
#include <QWidget>

#include "screens/dossier/codex_entries.h"

class CoverImage;
class QBoxLayout;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QScrollArea;
class QVBoxLayout;
namespace ui {
class ElidedLabel;
class StyledButton;
class StyledPanel;
}  // namespace ui

class DossierScreen : public QWidget {
  Q_OBJECT
 public:
  static constexpr double MOBILE_DETAIL_PANEL_HEIGHT_RATIO = 0.92;
  static constexpr int MOBILE_DETAIL_PANEL_MIN_HEIGHT = 1040;
  static constexpr int MOBILE_DETAIL_PANEL_MAX_HEIGHT = 1520;
  static constexpr int MOBILE_TOP_SAFE_AREA_FALLBACK = 38;
  static constexpr const char* SUPPRESS_META = "list_scroll_touch_drag_suppress_until_ms";
  static constexpr const char* BACKDROP_PATH = "assets/ui/title/title_home_bg.webp";

  explicit DossierScreen(QWidget* parent = nullptr);

  // Reads the content and the codex again and rebuilds the page; nothing
  // while the screen is outside a window.
  void refresh();
  int refresh_count() const { return refresh_count_; }

  QString active_ending_category = codex::ENDING_CATEGORY_KEJU;
  QHash<QString, ui::StyledButton*> category_buttons;

  // The entries listed now and their buttons, in order.
  const QList<codex::CodexEntry>& listed() const { return listed_; }
  QList<ui::StyledButton*> entry_buttons() const { return entry_buttons_; }
  bool detail_shown() const;
  double _get_top_safe_area_inset() const;

  void _set_active_ending_category(const QString& category);
  void _show_ending_detail(const codex::CodexEntry& entry);
  void _hide_ending_detail();
  QString _apply_ending_placeholders(const QString& text) const;

 Q_SIGNALS:
  void back_requested();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void _build_page();
  void _refresh_category_tabs();
  ui::StyledButton* _make_entry_button(const codex::CodexEntry& entry, bool unlocked);
  void _apply_responsive_layout();
  void _apply_theme();
  bool _is_portrait() const;
  void _fit_list();
  // The height an entry needs at the given width: all its lines, wrapped.
  int _entry_height(const QWidget* entry, int width) const;
  void _fit_entry_heights(int list_width);

  CoverImage* backdrop_ = nullptr;
  QWidget* wash_ = nullptr;
  QWidget* page_ = nullptr;
  QVBoxLayout* page_layout_ = nullptr;
  QHBoxLayout* header_ = nullptr;
  QLabel* heading_ = nullptr;
  QLabel* subtitle_ = nullptr;
  QLabel* count_ = nullptr;
  QWidget* tabs_ = nullptr;
  QHBoxLayout* tabs_layout_ = nullptr;
  QWidget* tabs_row_ = nullptr;
  ui::StyledButton* back_ = nullptr;
  QScrollArea* list_ = nullptr;
  QWidget* grid_host_ = nullptr;
  QGridLayout* grid_ = nullptr;

  QWidget* overlay_ = nullptr;
  ui::StyledPanel* detail_panel_ = nullptr;
  ui::ElidedLabel* detail_title_ = nullptr;
  ui::StyledButton* detail_close_ = nullptr;
  QLabel* detail_meta_ = nullptr;
  QScrollArea* detail_scroll_ = nullptr;
  QWidget* detail_body_ = nullptr;
  ui::ElidedLabel* detail_narrative_ = nullptr;
  QWidget* comment_gap_ = nullptr;
  QWidget* comment_rule_ = nullptr;
  QLabel* comment_heading_ = nullptr;
  ui::ElidedLabel* detail_comment_ = nullptr;

  QList<codex::CodexEntry> listed_;
  QList<ui::StyledButton*> entry_buttons_;
  int refresh_count_ = 0;
};
