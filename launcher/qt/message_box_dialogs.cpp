/*
 * Turns the launcher's message-box requests into modal QMessageBox dialogs. The helpers map the
 * OperatorDialogs icon and button enums to Qt values and map Qt's answer back.
 */
#include "launcher/qt/message_box_dialogs.h"

#include <QCoreApplication>
#include <QMessageBox>

#include "launcher/core/start_form.h"

namespace qtx::launcher {

namespace {
QMessageBox::Icon ToQt(MsgIcon icon) {
  switch (icon) {
    case MsgIcon::Stop: return QMessageBox::Critical;
    case MsgIcon::Question: return QMessageBox::Question;
    case MsgIcon::Warning: return QMessageBox::Warning;
    case MsgIcon::Information: return QMessageBox::Information;
    case MsgIcon::None: break;
  }
  return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons ToQt(MsgButtons buttons) {
  switch (buttons) {
    case MsgButtons::Ok: return QMessageBox::Ok;
    case MsgButtons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case MsgButtons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case MsgButtons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MsgButtons::RetryCancel: return QMessageBox::Retry | QMessageBox::Cancel;
  }
  // Reached only for a value outside the enum.
  return QMessageBox::Ok;
}

MsgAnswer FromQt(int answer) {
  switch (answer) {
    case QMessageBox::Cancel: return MsgAnswer::Cancel;
    case QMessageBox::Yes: return MsgAnswer::Yes;
    case QMessageBox::No: return MsgAnswer::No;
    case QMessageBox::Retry: return MsgAnswer::Retry;
    // QMessageBox::Ok, and any value not listed above, come back as Ok.
    default: return MsgAnswer::Ok;
  }
}
}  // namespace

MsgAnswer MessageBoxDialogs::MessageBox(const std::string& text, MsgButtons buttons, MsgIcon icon,
                                        const std::string& title) {
  QString caption = QString::fromStdString(title);
  // The caption falls back from the given title to the application name and then to
  // kApplicationTitle, so the box never has an empty caption.
  if (caption.isEmpty()) caption = QCoreApplication::applicationName();
  if (caption.isEmpty()) caption = QString::fromUtf8(kApplicationTitle.data(), kApplicationTitle.size());
  QMessageBox box(ToQt(icon), caption, QString::fromStdString(text), ToQt(buttons), parent_);
  // Shows the text as plain text, so characters in file names or error strings are never taken as
  // rich-text markup.
  box.setTextFormat(Qt::PlainText);
  return FromQt(box.exec());
}

}  // namespace qtx::launcher
