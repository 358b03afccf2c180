#include "screens/ending/ending_screen.h"

#include <QCborArray>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/game_state.h"
#include "core/records/rec.h"
#include "core/save_manager.h"
#include "screens/main/screen_colors.h"
#include "ui/font_loader.h"

namespace {

QString city_under_for(const QString& city) {
  if (city.endsWith(QStringLiteral("府"))) return QStringLiteral("辖下十余县");
  if (city.endsWith(QStringLiteral("州"))) return QStringLiteral("下辖各县");
  return QStringLiteral("辖下各乡");
}

QString fill_text(QString text) {
  if (!text.contains(QLatin1Char('{'))) return text;
  QString city = GameState::instance().get_current_city_name();
  if (city.isEmpty()) city = QStringLiteral("蓬莱县");
  text.replace(QStringLiteral("{current_city}"), city);
  text.replace(QStringLiteral("{city_under}"), city_under_for(city));
  return text;
}

}  // namespace

EndingScreen::EndingScreen(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("EndingScreen"));
  screens::paint_dark_page(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(80, 60, 80, 60);
  badge_ = new QLabel(this);
  badge_->setObjectName(QStringLiteral("Badge"));
  title_ = new QLabel(this);
  title_->setObjectName(QStringLiteral("Title"));
  title_->setFont(ui::FontLoader::title(44));
  narrative_ = new QLabel(this);
  narrative_->setObjectName(QStringLiteral("Narrative"));
  narrative_->setWordWrap(true);
  narrative_->setFont(ui::FontLoader::body(20));
  for (QLabel* l : {badge_, title_, narrative_}) {
    l->setTextFormat(Qt::PlainText);
    l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    column->addWidget(l);
  }
  column->addStretch(1);
  auto* row = new QHBoxLayout();
  again_ = new QPushButton(QStringLiteral("重新来过"), this);
  again_->setObjectName(QStringLiteral("PlayAgainButton"));
  back_ = new QPushButton(QStringLiteral("返回选择"), this);
  back_->setObjectName(QStringLiteral("BackToChoicesButton"));
  biography_ = new QPushButton(this);
  biography_->setObjectName(QStringLiteral("BiographyButton"));
  for (QPushButton* b : {again_, back_, biography_}) {
    b->setFocusPolicy(Qt::NoFocus);
    b->setFont(ui::FontLoader::serif_bold(22));
    row->addWidget(b);
  }
  column->addLayout(row);
  back_->hide();
  biography_->hide();

  connect(again_, &QPushButton::clicked, this, &EndingScreen::_on_play_again_pressed);
  connect(back_, &QPushButton::clicked, this, [this] { Q_EMIT back_to_choices(); });
  connect(biography_, &QPushButton::clicked, this, [this] {
    if (showing_reward_) return;
    if (showing_biography_)
      _show_current();
    else
      Q_EMIT biography_requested();
  });
}

bool EndingScreen::offers_back_to_choices(const QString& id) {
  return id == QLatin1String("jingguan_ending_yijia") || id == QLatin1String("jingguan_ending_erjia") ||
         id == QLatin1String("jingguan_ending_sanjia_datong");
}

QCborValue EndingScreen::_fill_city_placeholders(const QCborValue& value) {
  if (value.isString()) return fill_text(value.toString());
  if (value.isMap()) {
    QCborMap out;
    const QCborMap in = value.toMap();
    for (auto it = in.constBegin(); it != in.constEnd(); ++it) out.insert(it.key(), _fill_city_placeholders(it.value()));
    return out;
  }
  if (value.isArray()) {
    QCborArray out;
    for (const QCborValue& v : value.toArray()) out.append(_fill_city_placeholders(v));
    return out;
  }
  return value;
}

void EndingScreen::show_ending(const QCborMap& ending) {
  current_ending = _fill_city_placeholders(ending).toMap();
  current_id_ = SaveManager::instance().resolve_ending_id(ending);
  _show_current();
}

void EndingScreen::_on_play_again_pressed() {
  // A reward ending hands over its charm first; the next press plays again.
  if (!showing_reward_) {
    const QCborMap reward = SaveManager::instance().claim_kuixing_reward_for_ending(current_ending);
    if (!reward.isEmpty()) {
      _show_reward();
      return;
    }
  }
  Q_EMIT play_again();
}

void EndingScreen::_show_reward() {
  showing_reward_ = true;
  showing_biography_ = false;
  badge_->setText(QStringLiteral("获得道具"));
  title_->setText(QStringLiteral("魁星符"));
  narrative_->setText(QStringLiteral(
      "科举不易，寒门尤其不易。别人赶考带的是书童、盘缠与座师门路，你带着半截蜡烛、一方旧砚，还有家里从牙缝里"
      "省出来的几串钱。保结要人作保，号舍要身子硬撑，红榜前还要一次次把名字从头看到尾。\n\n"
      "你的科举进取之心已上达苍穹，案头忽多一纸朱符。纸边微卷，墨迹却新，上书八字：魁星点斗，独占鳌头。\n\n"
      "已获得魁星符一张。愿魁星点斗、文曲垂光，护你下一回入场落笔，一举夺魁。"));
  again_->setText(QStringLiteral("收下符箓"));
  biography_->hide();
}

void EndingScreen::_show_current() {
  showing_biography_ = false;
  showing_reward_ = false;
  again_->setText(QStringLiteral("重新来过"));
  QString badge = rec::str(current_ending, QStringLiteral("badge"));
  if (badge.isEmpty()) badge = QStringLiteral("终 局");
  badge_->setText(badge);
  title_->setText(rec::str(current_ending, QStringLiteral("title")));
  narrative_->setText(rec::str(current_ending, QStringLiteral("narrative")));
  back_->setVisible(offers_back_to_choices(current_id_));
  biography_->hide();
}

void EndingScreen::show_biography(const QString& text) {
  showing_biography_ = true;
  showing_reward_ = false;
  again_->setText(QStringLiteral("重新来过"));
  badge_->setText(QStringLiteral("生平小传"));
  title_->setText(rec::str(current_ending, QStringLiteral("title")));
  narrative_->setText(QStringLiteral("一生行迹\n\n") + text);
  back_->hide();
  biography_->setText(QStringLiteral("返回结局"));
  biography_->show();
}
