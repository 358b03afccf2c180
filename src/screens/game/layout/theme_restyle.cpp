/*
 * Paints the game screen's widgets in the palette's colours. The small builders turn a state
 * (hovered, active, pressed, position) into a StyleBox, and the dress and apply functions hand one
 * box and one text colour to each of a button's four states. apply_dynamic_theme walks the scene
 * and skips widgets that are null. Some boxes are built afresh, while the left panel and the
 * result cards are read back, recoloured and set again, so their shape must have been set before
 * the restyle runs.
 */
#include "screens/game/layout/theme_restyle.h"

#include <QLabel>
#include <algorithm>
#include <cmath>

#include "screens/game/overlays/settings_menu.h"
#include "screens/game/scene/game_scene.h"
#include "screens/game/views/event_view.h"
#include "screens/game/views/left_panel_view.h"
#include "screens/game/views/mobile_info_panel_view.h"
#include "screens/game/views/result_panel_view.h"
#include "screens/game/views/top_bar_view.h"
#include "ui/elided_label.h"
#include "ui/layout_mode.h"
#include "ui/responsive_window.h"
#include "ui/styled_button.h"
#include "ui/styled_panel.h"

namespace game_theme {

namespace {

using State = ui::StyledButton::State;

QColor theme(const char* key) { return ui::theme_color(QString::fromLatin1(key)); }

// Replaces the colour's alpha, it does not scale it: a palette colour that is already translucent
// loses its own value, so alpha(c, 1.0) makes any colour opaque.
QColor alpha(QColor c, double a) {
  c.setAlphaF(float(a));
  return c;
}

// Fixed tones of the dark look.
const QColor kWarmGold = QColor::fromRgbF(0.83f, 0.66f, 0.38f, 1.0f);
const QColor kMutedGold = QColor::fromRgbF(0.68f, 0.58f, 0.40f, 1.0f);
const QColor kFocusGold = QColor::fromRgbF(0.90f, 0.74f, 0.45f, 1.0f);
const QColor kLightTan = QColor::fromRgbF(0.90f, 0.82f, 0.68f, 1.0f);
const QColor kNearBlack = QColor::fromRgbF(0.035f, 0.03f, 0.025f, 1.0f);
// This tone carries its alpha with it and goes into shadows as it stands. kWarmGold and kNearBlack
// are opaque here and get their strength from alpha() at each use.
const QColor kSoftShadow = QColor::fromRgbF(0, 0, 0, 0.35f);

// Changes one role in a copy of the label's palette, so its other roles stay as they were. Null is
// accepted because callers pass optional labels straight from the scene.
void set_text_color(QLabel* label, const QColor& c) {
  if (!label) return;
  QPalette pal = label->palette();
  pal.setColor(QPalette::WindowText, c);
  label->setPalette(pal);
}

// Unlike set_text_color, this does not test for null, so callers check the button first. The
// disabled text gets alpha 0.5 whatever alpha the normal colour had.
void set_button_colors(ui::StyledButton* b, const QColor& normal, const QColor& hover) {
  b->set_text_color(State::Normal, normal);
  b->set_text_color(State::Hover, hover);
  b->set_text_color(State::Pressed, hover);
  b->set_text_color(State::Disabled, alpha(normal, 0.5));
}

// Idle look for normal and disabled, hovered look for hover and pressed.
void set_idle_hover(ui::StyledButton* b, const ui::StyleBox& idle, const ui::StyleBox& hovered) {
  b->set_box(State::Normal, idle);
  b->set_box(State::Disabled, idle);
  b->set_box(State::Hover, hovered);
  b->set_box(State::Pressed, hovered);
}

}  // namespace

// --- top bar buttons ----------------------------------------------------------------

ui::StyleBox topbar_button_style(bool hovered) {
  ui::StyleBox b = ui::StyleBox::flat(alpha(kWarmGold, hovered ? 0.16 : 0.06)).with_radius(2).with_content(12, 6, 12, 6);
  if (hovered) b.with_border(1, theme("border_med"));
  return b;
}

// The frame is there in both states and only its colour changes, so hovering does not alter the
// border width. The other two top-bar looks gain their frame on hover.
ui::StyleBox settings_button_style(bool hovered, int border_width) {
  return ui::StyleBox::flat(alpha(kWarmGold, hovered ? 0.18 : 0.08))
      .with_border(border_width, theme(hovered ? "border_med" : "border_weak"))
      .with_radius(4)
      .with_content(12, 4, 12, 4);
}

ui::StyleBox topbar_rank_style(bool hovered) {
  ui::StyleBox b = ui::StyleBox::flat(hovered ? alpha(kWarmGold, 0.12) : QColor(Qt::transparent))
                       .with_radius(2)
                       .with_content(0, 4, 8, 4);
  if (hovered) b.with_border(1, theme("border_med"));
  return b;
}

void dress_topbar_button(ui::StyledButton* b) {
  if (!b) return;
  set_idle_hover(b, topbar_button_style(false), topbar_button_style(true));
  set_button_colors(b, theme("text_sub"), theme("border_active"));
}

void style_close_settings_button(ui::StyledButton* b) {
  if (!b) return;
  const QColor brown = QColor::fromRgbF(0.36f, 0.24f, 0.14f, 1.0f);
  // Fill and frame come from the same brown. lighter(150) multiplies its brightness by 1.5, taking
  // the strongest channel from 0.36 to 0.54, so the frame stands out from the fill.
  const auto box = [&](double fill_alpha, double frame_alpha) {
    return ui::StyleBox::flat(alpha(brown, fill_alpha)).with_border(1, alpha(brown.lighter(150), frame_alpha)).with_radius(2)
        .with_content(12, 6, 12, 6);
  };
  b->set_box(State::Normal, box(0.55, 0.7));
  b->set_box(State::Disabled, box(0.55, 0.7));
  b->set_box(State::Hover, box(0.72, 0.9));
  ui::StyleBox pressed = box(0.85, 0.9);
  // Overrides the 0.85 fill that box() just made, so only its frame and shape are kept.
  // darker(150) divides the brightness by 1.5, taking the strongest channel from 0.36 to 0.24.
  pressed.fill = alpha(brown.darker(150), 0.9);
  b->set_box(State::Pressed, pressed);
  set_button_colors(b, kLightTan, kLightTan);
  // Neither a click nor the Tab key gives this button the keyboard focus.
  b->setFocusPolicy(Qt::NoFocus);
}

// --- desktop left tabs ----------------------------------------------------------------

QColor blend_color_over(const QColor& top, const QColor& bottom) {
  const double ta = top.alphaF(), ba = bottom.alphaF();
  // The bottom shows only through what the top leaves open. With alphas 0.5 over 0.2 the result is
  // 0.5 + 0.2 × 0.5 = 0.6, and a red of 1 over 0 becomes 0.5 / 0.6, about 0.83.
  const double a = ta + ba * (1.0 - ta);
  // Two fully transparent colours would make ch divide by zero.
  if (a <= 0.0) return QColor::fromRgbF(0, 0, 0, 0);
  const auto ch = [&](double t, double b) { return float((t * ta + b * ba * (1.0 - ta)) / a); };
  return QColor::fromRgbF(ch(top.redF(), bottom.redF()), ch(top.greenF(), bottom.greenF()),
                          ch(top.blueF(), bottom.blueF()), float(a));
}

QImage draw_tab_active_texture() {
  constexpr int W = 64, H = 256;
  // ARGB32 holds straight alpha, which matches what blend_color_over returns; a premultiplied
  // format would have the channels converted on each write.
  QImage img(W, H, QImage::Format_ARGB32);
  img.fill(Qt::transparent);
  const QColor line_color = theme("border_stronger");
  // The glow is an ellipse around the middle, 32 units to each side and about 82 up and down.
  // reach, about 118, is how far from the middle the edge line is considered at all.
  const double cx = W / 2.0, cy = H / 2.0, rx = W / 2.0, ry = H * 0.32, reach = H * 0.46;
  for (int y = 0; y < H; ++y) {
    for (int x = 0; x < W; ++x) {
      const double dx = (x - cx) / rx, dy = (y - cy) / ry;
      const double d = std::sqrt(dx * dx + dy * dy);
      const double g = std::clamp(1.0 - d, 0.0, 1.0);
      // Squaring g makes the glow fall off softly: 0.2 at the centre, 0.05 halfway out, nothing
      // from the ellipse's rim onwards.
      QColor glow = alpha(kWarmGold, 0.2 * g * g);
      QColor pixel = glow;
      const double from_mid = std::abs(y - cy);
      if (from_mid < reach) {
        const double t = 1.0 - from_mid / reach;
        const double half = 1.7 * t;
        // The line is centred on x = 64, just past the last column, so only its left half lands in
        // the image. At mid-height half is 1.7: column 63 is covered fully, column 62 by 0.2 and
        // column 61 not at all. As t shrinks the line thins, and below t of about 0.29 even column
        // 63 gets nothing, so it ends some 83 units from the middle, well before reach.
        const double coverage = std::clamp(half + 0.5 - std::abs(x - double(W)), 0.0, 1.0);
        // Smoothstep of t: the line's strength eases in at its ends and levels off at the middle,
        // where it peaks at 0.95.
        const double smooth = t * t * (3.0 - 2.0 * t);
        const double a = 0.95 * smooth * coverage;
        if (a > 0.0) pixel = blend_color_over(alpha(line_color, a), glow);
      }
      img.setPixelColor(x, y, pixel);
    }
  }
  return img;
}

// The texture is drawn from the current palette, not from the name, so the palette must already be
// the named theme's on the first request; otherwise the wrong colours stay cached under that name.
// The returned reference points into the hash, so copy the image if it must outlive later changes
// to the cache.
const QImage& tab_active_texture(QHash<QString, QImage>& cache, const QString& theme_name) {
  auto it = cache.find(theme_name);
  if (it == cache.end()) it = cache.insert(theme_name, draw_tab_active_texture());
  return it.value();
}

ui::StyleBox make_tab_style(bool active, bool pressed, const QImage& texture) {
  ui::StyleBox b;
  // Both kinds of tab share these margins, so a tab's text does not shift when it becomes active.
  b.content = QMargins(16, 12, 16, 12);
  if (active) {
    b.texture = texture;
    b.texture_stretch = true;
    // pressed counts only for an active tab; an inactive one returns the bare box either way.
    b.texture_opacity = pressed ? 0.8 : 1.0;
  }
  return b;
}

void apply_tab_style(ui::StyledButton* button, bool active, const QImage& texture) {
  if (!button) return;
  button->setFlat(!active);
  const ui::StyleBox normal = make_tab_style(active, false, texture);
  // A flat tab draws nothing in any state: hovering it only lights its text.
  button->set_box(State::Normal, normal);
  button->set_box(State::Disabled, normal);
  button->set_box(State::Hover, active ? make_tab_style(true, false, texture) : normal);
  button->set_box(State::Pressed, active ? make_tab_style(true, true, texture) : normal);
  const QColor text = theme(active ? "border_active" : "text_sub");
  button->set_text_color(State::Normal, text);
  button->set_text_color(State::Disabled, text);
  button->set_text_color(State::Hover, theme("border_stronger"));
  button->set_text_color(State::Pressed, theme("border_stronger"));
  // Starting from the button's own font keeps its family and weight and changes only the size.
  QFont f = button->font();
  f.setPixelSize(13);
  button->setFont(f);
  button->set_text_alignment(Qt::AlignCenter);
}

// --- bottom tabs ------------------------------------------------------------------------

QColor mobile_tab_color(bool active) {
  return active ? QColor::fromRgbF(1.0f, 0.78f, 0.28f, 1.0f) : QColor::fromRgbF(0.7f, 0.6f, 0.38f, 0.84f);
}

// position runs from 0 at the left to 2 at the right. active is tested first, so an active tab
// looks the same when hovered or pressed, and pressed wins over hovered.
ui::StyleBox make_mobile_tab_style(bool active, bool hovered, bool pressed, int position, int border_width) {
  const QColor amber = QColor::fromRgbF(1.0f, 0.78f, 0.28f, 1.0f);
  ui::StyleBox b;
  QColor frame;
  if (active) {
    b.fill = Qt::transparent;
    frame = alpha(amber, 0.35);
    b.shadow_color = alpha(amber, 0.18);
    b.shadow_size = 6;
  } else if (pressed) {
    b.fill = QColor::fromRgbF(0.16f, 0.11f, 0.06f, 0.96f);
    frame = alpha(kWarmGold, 0.6);
  } else if (hovered) {
    b.fill = QColor::fromRgbF(0.07f, 0.06f, 0.05f, 0.96f);
    frame = alpha(kWarmGold, 0.45);
  } else {
    b.fill = alpha(kNearBlack, 0.94);
    frame = alpha(kWarmGold, 0.22);
  }
  b.border_color = frame;
  const int w = border_width;
  // Neighbours share one line at each seam, drawn as the left border of the tab on the right. A
  // highlighted tab is therefore open on its right unless it is last: at position 0 it has left,
  // top and bottom, and the tab at position 1 closes it. An idle tab draws just its left seam, and
  // the first one nothing.
  if (active || hovered || pressed)
    b.border = QMargins(w, w, position == 2 ? w : 0, w);
  else
    b.border = QMargins(position > 0 ? w : 0, 0, 0, 0);
  const qreal r = 16;
  // Only the outer corners of the strip are rounded; the middle tab stays square so that the three
  // join up.
  b.radius_tl = b.radius_bl = position == 0 ? r : 0;
  b.radius_tr = b.radius_br = position == 2 ? r : 0;
  b.content = QMargins(10, 14, 10, 14);
  return b;
}

void apply_mobile_tab_style(ui::StyledButton* button, bool active, int position, int border_width) {
  if (!button) return;
  button->setFlat(false);
  QFont f = button->font();
  f.setPixelSize(MOBILE_BOTTOM_TAB_FONT_SIZE);
  button->setFont(f);
  button->set_text_alignment(Qt::AlignCenter);
  button->setMinimumHeight(MOBILE_BOTTOM_TAB_HEIGHT);
  const QColor c = mobile_tab_color(active);
  for (State s : {State::Normal, State::Hover, State::Pressed, State::Disabled}) button->set_text_color(s, c);
  button->set_box(State::Normal, make_mobile_tab_style(active, false, false, position, border_width));
  button->set_box(State::Disabled, make_mobile_tab_style(active, false, false, position, border_width));
  button->set_box(State::Hover, make_mobile_tab_style(active, true, false, position, border_width));
  button->set_box(State::Pressed, make_mobile_tab_style(active, false, true, position, border_width));
  // The icon and the label the phone pass puts into the tab, when it has.
  if (auto* label = button->findChild<QLabel*>(QStringLiteral("MobileTabLabel"))) {
    // The label is a widget of its own and does not follow the button's state colours or font, so
    // both are repeated here.
    set_text_color(label, c);
    QFont lf = label->font();
    lf.setPixelSize(MOBILE_BOTTOM_TAB_FONT_SIZE);
    label->setFont(lf);
    // Qt deletes the installed effect when it is replaced by null.
    label->setGraphicsEffect(nullptr);
  }
  if (auto* icon = button->findChild<QWidget*>(QStringLiteral("MobileTabIcon"))) {
    // Setting a dynamic property does not repaint a widget by itself, hence the update() that
    // follows.
    icon->setProperty("tint", c);
    icon->update();
  }
}

// --- the restyle -------------------------------------------------------------------------

void apply_dynamic_theme(GameScene& s, const RestyleContext& ctx) {
  // Top bar: outside portrait the flat near-black bar; portrait keeps its gradient.
  if (s.top_bar && !ctx.mobile_portrait) {
    // arrange_top_bar_one_row leaves the bar with an empty box, so this has to run after it to
    // give the bar its look back.
    ui::StyleBox bar = ui::StyleBox::flat(alpha(kNearBlack, 0.96)).with_shadow(kSoftShadow, 8);
    bar.border = QMargins(0, 0, 0, 1);
    bar.border_color = theme("border");
    s.top_bar->set_style_box(bar);
  }

  // Left panel, in place; the info panel copies it unless a detail page
  // shows its gradient.
  if (s.left_panel) {
    ui::StyleBox left = s.left_panel->style_box();
    left.fill = theme("bg_popup");
    // The box was read back from the panel and may be copied to the info panel below, so a
    // gradient left in it would travel along with the new fill.
    left.gradient.clear();
    left.border = QMargins(0, 0, 1, 0);
    left.border_color = theme("border_weak");
    left.shadow_color = kSoftShadow;
    left.shadow_size = 10;
    s.left_panel->set_style_box(left);
    // The info panel receives the whole box, including the left panel's margins and its right-hand
    // border. Without a left panel it is not touched here.
    if (s.mobile_info_panel && !ctx.info_panel_keeps_gradient) s.mobile_info_panel->set_style_box(left);
  }

  // Rank, turn and settings in the top bar.
  if (s.topbar_rank) {
    set_idle_hover(s.topbar_rank, topbar_rank_style(false), topbar_rank_style(true));
    set_button_colors(s.topbar_rank, theme("text_main"), theme("border_active"));
  }
  set_text_color(s.topbar_turn, theme("text_sub"));
  if (s.settings_btn) {
    set_idle_hover(s.settings_btn, settings_button_style(false, ctx.border_width),
                   settings_button_style(true, ctx.border_width));
    set_button_colors(s.settings_btn, theme("text_main"), theme("border_active"));
  }

  // The menu: a fresh panel (its margins are the layout's), its buttons.
  if (SettingsMenu* menu = s.settings_popup) {
    // Opaque: the palette's slight translucency lets bright text show through.
    ui::StyleBox panel = ui::StyleBox::flat(alpha(theme("bg_popup"), 1.0))
                             .with_border(1, ui::LayoutMode::DIANSHI_MODAL_BORDER())
                             .with_radius(2)
                             .with_shadow(QColor::fromRgbF(0, 0, 0, 0.45f), 12);
    // Has to be read before the next line replaces the menu's box, or the margins would be lost.
    panel.content = menu->style_box().content;
    menu->set_style_box(panel);
    for (ui::StyledButton* b : menu->buttons()) {
      if (b == menu->close_settings_btn)
        style_close_settings_button(b);
      else
        dress_topbar_button(b);
    }
  }

  for (QLabel* l : {s.silver_label, s.grain_label, s.bingyong_label, s.pop_label, s.refugee_label}) {
    if (!l) continue;
    set_text_color(l, theme("text_sub"));
    l->setGraphicsEffect(nullptr);  // the change pulse's tint, reset
  }

  set_text_color(s.stage_label, theme("text_sub"));
  set_text_color(s.event_date_label, kMutedGold);
  // The list needs a single element type, so narrative_label is cast to its base class.
  for (QLabel* l : {s.event_title_label, s.speaker_line, static_cast<QLabel*>(s.narrative_label), s.result_title, s.chosen_choice_title})
    set_text_color(l, theme("text_main"));
  if (s.event_scroll)
    if (auto* excerpt = s.event_scroll->findChild<ui::ElidedLabel*>(QStringLiteral("MobileChoiceNarrativeLabel"))) {
      // Here the alpha is scaled, not replaced, so a translucent text colour stays in proportion:
      // 0.9 would become 0.765.
      QColor c = theme("text_main");
      c.setAlphaF(c.alphaF() * 0.85f);
      excerpt->set_color(c);
    }
  if (s.title_rule) s.title_rule->set_color(alpha(theme("border_med"), 0.6));
  set_text_color(s.speaker_name, theme("border_active"));
  for (QLabel* l : {s.speaker_role, s.speaker_faction, s.chosen_choice_desc, s.result_comment})
    set_text_color(l, theme("text_desc"));
  if (s.speaker_avatar) set_text_color(s.speaker_avatar, theme("text_main"));
  // Avatar frame and bubble (with its notch) keep their shapes.
  if (s.event_scroll) s.event_scroll->style_speaker_header(ctx.border_width);

  QColor result_border = theme("border");
  result_border.setAlphaF(0.24f);
  // The chosen-choice card and the settlement card share one style: new
  // colours, the start-up's shape, margins and shadow kept.
  if (s.chosen_choice_box) {
    // This card's box is the model for both cards, so when it is missing neither gets new colours.
    // Only the border's colour is set below; its width is whatever the box already has.
    ui::StyleBox card = s.chosen_choice_box->style_box();
    card.fill = theme("choice_normal");
    card.gradient.clear();
    card.border_color = result_border;
    if (s.result_panel)
      s.result_panel->set_result_card_style(card);
    else
      s.chosen_choice_box->set_style_box(card);
  }

  if (ui::StyledButton* next = s.next_button) {
    const auto box = [](double a) {
      return ui::StyleBox::flat(alpha(kWarmGold, a)).with_radius(2).with_content(16, 8, 16, 8).with_shadow(
          QColor::fromRgbF(0, 0, 0, 0.3f), 4);
    };
    // Pressing dims the fill below its resting strength, 0.14 against 0.22, while hovering raises
    // it to 0.32. The text keeps one colour throughout and only fades when disabled.
    next->set_box(State::Normal, box(0.22));
    next->set_box(State::Disabled, box(0.12));
    next->set_box(State::Hover, box(0.32));
    next->set_box(State::Pressed, box(0.14));
    set_button_colors(next, theme("text_main"), theme("text_main"));
  }

  set_text_color(s.flavor_label, theme("text_sub"));
  set_text_color(s.focus_label, kFocusGold);

  // A list that can grow, because the last two titles are reached by object name and only when
  // their scroll area exists. A name that is not found adds a null, which set_text_color skips.
  QList<QLabel*> titles = {s.stats_title, s.attitudes_title, s.items_title};
  if (s.dangan_scroll) {
    titles.append(s.dangan_scroll->findChild<QLabel*>(QStringLiteral("TagsTitle")));
    titles.append(s.dangan_scroll->findChild<QLabel*>(QStringLiteral("ArchiveTitle")));
  }
  for (QLabel* l : titles) set_text_color(l, theme("text_sub"));
}

}  // namespace game_theme
