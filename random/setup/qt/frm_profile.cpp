#include "random/setup/qt/frm_profile.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "shared/qt/qt_text.h"

namespace qtx::random {

namespace {
// The form was laid out in twips; 15 twips are one pixel at 96 dots per inch.
constexpr int Px(int twips) { return twips / 15; }
}  // namespace

FrmProfile::FrmProfile(RandomProgram& program, std::function<void()> afterChange, QWidget* parent)
    : QDialog(parent),
      logic_(program),
      editor_(logic_.grid, this),
      afterChange_(std::move(afterChange)),
      label_(new QLabel(ToQt(kEditorInstructions), this)),
      update_(new QPushButton(QStringLiteral("Update Profile"), this)),
      close_(new QPushButton(QStringLiteral("  Close"), this)) {
  setObjectName(QStringLiteral("frmProfile"));
  setWindowTitle(ToQt(kEditorCaption));
  setModal(false);
  setWindowFlag(Qt::WindowMinMaxButtonsHint, true);
  label_->setObjectName(QStringLiteral("Label1"));
  label_->setWordWrap(true);
  update_->setObjectName(QStringLiteral("cmdUpdate"));
  close_->setObjectName(QStringLiteral("cmdCancel"));

  QPushButton* accept = editor_.AcceptButton();
  accept->setDefault(true);
  accept->setAutoDefault(true);
  update_->setAutoDefault(false);
  close_->setAutoDefault(false);
  for (QWidget* w : {static_cast<QWidget*>(editor_.EditBox()), static_cast<QWidget*>(accept),
                     static_cast<QWidget*>(update_), static_cast<QWidget*>(close_)}) {
    w->setMinimumSize(Px(1200), Px(615) / 2);
  }

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(editor_.EditBox());
  buttons->addWidget(accept);
  buttons->addStretch(1);
  buttons->addWidget(update_);
  buttons->addWidget(close_);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(Px(360), Px(75), Px(360), Px(75));
  layout->addWidget(label_);
  layout->addWidget(editor_.Grid(), 1);
  layout->addLayout(buttons);
  resize(Px(8010), Px(6030) + Px(1020));

  connect(update_, &QPushButton::clicked, this, [this] { UpdateProfile(); });
  connect(close_, &QPushButton::clicked, this, [this] { reject(); });
  Reload();
}

void FrmProfile::Reload() {
  logic_.Load();
  editor_.ShowModel();
}

void FrmProfile::UpdateProfile() {
  logic_.Update();
  if (afterChange_) afterChange_();
}

void FrmProfile::reject() {
  QDialog::reject();
  deleteLater();
}

ProfileEditorHost::ProfileEditorHost(RandomProgram& program, QWidget* mainWindow,
                                     std::function<void()> afterChange)
    : p_(program), mainWindow_(mainWindow), afterChange_(std::move(afterChange)) {
  p_.io.openProfileEditor = [this] { Open(); };
  p_.io.refreshProfileEditor = [this] { Refresh(); };
}

ProfileEditorHost::~ProfileEditorHost() {
  p_.io.openProfileEditor = nullptr;
  p_.io.refreshProfileEditor = nullptr;
  delete window_.data();
}

void ProfileEditorHost::Open() {
  if (!window_ || !window_->isVisible()) {
    if (window_) window_->deleteLater();
    window_ = new FrmProfile(p_, afterChange_, mainWindow_);
    window_->setAttribute(Qt::WA_DeleteOnClose);
    window_->show();
  }
  window_->raise();
  window_->activateWindow();
}

void ProfileEditorHost::Refresh() {
  if (window_ && window_->isVisible()) window_->Reload();
}

}  // namespace qtx::random
