// Two stacked arrows that step a value, with auto-repeat while held; never takes the focus.
#pragma once

#include <QTimer>
#include <QWidget>

class SpinButton : public QWidget
{
    Q_OBJECT

public:
    enum class Arrow { None, Up, Down };
    static constexpr int FirstRepeatMs = 400;
    static constexpr int RepeatMs = 100;

    explicit SpinButton(QWidget *parent = nullptr);

    // The arrow held down and shown pressed (None while the pointer is off the held arrow).
    Arrow shownDown() const { return m_onArrow ? m_held : Arrow::None; }

Q_SIGNALS:
    void upClicked();
    void downClicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    Arrow arrowAt(const QPoint &pos) const;
    QRect arrowRect(Arrow arrow) const;
    void repeat();
    void step();

    Arrow m_held = Arrow::None;
    bool m_onArrow = false;
    QTimer m_repeat;
};
