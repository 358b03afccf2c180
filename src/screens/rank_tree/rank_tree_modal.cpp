#include "screens/rank_tree/rank_tree_modal.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/game_data.h"
#include "core/game_state.h"
#include "screens/main/screen_colors.h"
#include "ui/font_loader.h"

RankTreeModal::RankTreeModal(QWidget* parent) : ui::BlockingOverlay(parent) {
  setObjectName(QStringLiteral("RankTreeModal"));
  auto* panel = new QWidget();
  panel->setObjectName(QStringLiteral("Panel"));
  screens::paint_dark_page(panel);
  auto* column = new QVBoxLayout(panel);
  auto* close = new QPushButton(QStringLiteral("关闭"), panel);
  close->setObjectName(QStringLiteral("CloseButton"));
  close->setFocusPolicy(Qt::NoFocus);
  column->addWidget(close, 0, Qt::AlignRight);
  title_ = new QLabel(panel);
  title_->setObjectName(QStringLiteral("Title"));
  title_->setFont(ui::FontLoader::title(32));
  subtitle_ = new QLabel(panel);
  subtitle_->setObjectName(QStringLiteral("Subtitle"));
  ranks_ = new QLabel(panel);
  ranks_->setObjectName(QStringLiteral("Ranks"));
  ranks_->setWordWrap(true);
  for (QLabel* l : {title_, subtitle_, ranks_}) {
    l->setTextFormat(Qt::PlainText);
    l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    column->addWidget(l);
  }
  column->addStretch(1);
  set_panel(panel, QSize(720, 520));
  connect(close, &QPushButton::clicked, this, &QWidget::hide);
  connect(this, &ui::BlockingOverlay::backdrop_pressed, this, &QWidget::hide);
  hide();
}

void RankTreeModal::open_modal() {
  const GameState& state = GameState::instance();
  exam_mode_ = state.get_display_identity() != state.get_rank_title();
  if (exam_mode_) {
    title_->setText(QStringLiteral("大 明 科 举 流 程"));
    subtitle_->setText(QStringLiteral("科举晋身之路一览"));
  } else {
    title_->setText(QStringLiteral("明 末 仕 途 表"));
    subtitle_->setText(QStringLiteral("大明官制品秩一览"));
  }
  ranks_->setText(GameData::instance().RANKS.join(QStringLiteral(" → ")));
  show();
  raise();
}
