#pragma once
// A fixed-size picture component: shows its QImage unscaled at the top left and reports mouse presses,
// moves and releases in its own pixel coordinates, like the picture components the main window is built of.
#include <QImage>
#include <QWidget>

class ImageBox : public QWidget {
    Q_OBJECT
public:
    explicit ImageBox(QWidget *parent = nullptr);

    // The picture; change it in place through picture() and call update(), or replace it with setPicture.
    QImage &picture() { return m_picture; }
    const QImage &picture() const { return m_picture; }
    void setPicture(const QImage &image);

signals:
    void mouseDown(ImageBox *sender, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void mouseMove(ImageBox *sender, Qt::KeyboardModifiers shift, int x, int y);
    void mouseUp(ImageBox *sender, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QImage m_picture;
};
