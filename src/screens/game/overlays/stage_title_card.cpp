/*
 * Lays a black card with two labels over its parent widget, follows that parent's size through an
 * event filter, and runs a pause followed by an opacity fade. The constructor already shows and
 * raises the card, so it stays up until start() is called. One closure ends it, either when the
 * animation finishes or at once when the total duration is zero.
 */
#include "screens/game/overlays/stage_title_card.h"

#include <QEvent>
#include <QPointer>
#include <QPropertyAnimation>
#include <QSequentialAnimationGroup>

#include "ui/anim.h"
#include "ui/font_loader.h"
#include "ui/look_effect.h"
#include "ui/native_mobile_font_scaler.h"

namespace {

QLabel* card_label(QWidget* parent, const char* name, const QString& text, int px, const QColor& color) {
  auto* l = scene::label(parent, name, true);
  l->setText(text);
  l->setAlignment(Qt::AlignCenter);
  l->setFont(ui::FontLoader::body(px));
  QPalette pal = l->palette();
  pal.setColor(QPalette::WindowText, color);
  l->setPalette(pal);
  return l;
}

}  // namespace

StageTitleCard::StageTitleCard(QWidget* screen, const QString& title, const QString& sub, bool mobile)
    : scene::ColorRect(screen, QColor(0, 0, 0)) {
  setObjectName(QStringLiteral("StageTitleCard"));
  // A plain control: every press made on it stops here.
  setAttribute(Qt::WA_NoMousePropagation);
  auto* column = new QVBoxLayout(this);
  column->setAlignment(Qt::AlignCenter);
  column->setSpacing(mobile ? 24 : 12);
  column->addStretch(1);
  card_label(this, "StageTitle", title, mobile ? 55 : 32, QColor::fromRgbF(0.8f, 0.7f, 0.5f));
  card_label(this, "StageSubtitle", sub, mobile ? 29 : 16, QColor::fromRgbF(0.6f, 0.5f, 0.4f));
  column->addStretch(1);
  setGeometry(screen->rect());
  // A resize of the parent does not resize this child, so eventFilter() copies the parent's new
  // rectangle each time.
  screen->installEventFilter(this);
  show();
  raise();
  ui::NativeMobileFontScaler::apply_to(this);
}

bool StageTitleCard::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parentWidget() && event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
  return scene::ColorRect::eventFilter(watched, event);
}

void StageTitleCard::start(std::function<void()> then) {
  ui::LookEffect* look = ui::LookEffect::of(this);
  auto* seq = new QSequentialAnimationGroup(this);
  seq->addPause(ui::anim::ms(HOLD_SECONDS));
  auto* fade = new QPropertyAnimation(look, "opacity", seq);
  fade->setStartValue(1.0);
  fade->setEndValue(0.0);
  fade->setDuration(ui::anim::ms(FADE_SECONDS));
  seq->addAnimation(fade);
  // The closure owns `then`, because it usually runs long after start() has returned.
  // deleteLater() is needed as the call can come from a signal of `seq`, which is a child of the
  // card; the card object therefore still exists while `then` runs.
  auto done = [this, then = std::move(then)] {
    // Gone from the screen (and from name lookups) before the next thing is drawn.
    setObjectName(QString());
    hide();
    deleteLater();
    if (then) then();
  };
  animation_ = seq;
  if (seq->totalDuration() == 0) {
    // Tweens switched off: the card is gone the moment it starts.
    done();
    return;
  }
  connect(seq, &QAbstractAnimation::finished, this, done);
  seq->start();
}
