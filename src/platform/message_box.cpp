#include "platform/message_box.h"

#include <QApplication>
#include <QMessageBox>
#include <exception>

namespace {

class QtMessageBoxes final : public MessageBoxes
{
public:
    void warning(QWidget *parent, const QString &text) override
    {
        QMessageBox box(QMessageBox::Warning, QStringLiteral("Warning"), text, QMessageBox::Ok, parent);
        box.exec();
    }

    void error(QWidget *parent, const QString &text) override
    {
        QMessageBox box(QMessageBox::Critical, QApplication::applicationName(), text + QLatin1Char('.'),
                        QMessageBox::Ok, parent);
        box.exec();
    }
};

MessageBoxes *current = nullptr;

} // namespace

MessageBoxes &MessageBoxes::instance()
{
    static QtMessageBoxes real;
    return current ? *current : real;
}

void MessageBoxes::setInstance(MessageBoxes *boxes)
{
    current = boxes;
}

void runGuarded(QWidget *parent, const std::function<void()> &body)
{
    try {
        body();
    } catch (const std::exception &e) {
        MessageBoxes::instance().error(parent, QString::fromUtf8(e.what()));
    }
}
