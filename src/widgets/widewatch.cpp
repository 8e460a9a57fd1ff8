#include "widewatch.h"

#include <QEvent>
#include <QWidget>

namespace {

class Watch : public QObject
{
public:
    Watch(QWidget *watched, std::function<int()> needed, std::function<void(bool)> apply)
        : QObject(watched), m_watched(watched), m_needed(std::move(needed)), m_apply(std::move(apply))
    {
        watched->installEventFilter(this);
    }

    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (object == m_watched) {
            switch (event->type()) {
            case QEvent::Resize:
            case QEvent::Show:
                check(false);
                break;
            case QEvent::FontChange:
            case QEvent::StyleChange:
            case QEvent::LanguageChange:
                check(true);
                break;
            default:
                break;
            }
        }
        return QObject::eventFilter(object, event);
    }

private:
    void check(bool again)
    {
        const bool wide = m_watched->width() >= m_needed();
        if (m_known && !again && wide == m_wide)
            return;
        m_known = true;
        m_wide = wide;
        m_apply(wide);
    }

    QWidget *m_watched;
    std::function<int()> m_needed;
    std::function<void(bool)> m_apply;
    bool m_known = false;
    bool m_wide = false;
};

} // namespace

void WideWatch::follow(QWidget *watched, std::function<int()> needed, std::function<void(bool wide)> apply)
{
    new Watch(watched, std::move(needed), std::move(apply));
}
