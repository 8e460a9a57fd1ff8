#pragma once
// One cell of a console desktop: a rounded tile showing a phone-book contact (name, number,
// phone state and custom state), a saved conference (name only, orange) or nothing. Outside edit
// mode a click asks the desktop to call or open it; in edit mode the tile shows its overlay
// buttons and can be dragged to another cell. The tile stores nothing: its desktop fills it from
// the table of desktop tiles and reacts to its one signal.
//
// The overlay buttons are made when the tile first needs them (edit mode or the add-to-conference
// button), so that a dozen desktops of a few hundred tiles start quickly. The icon provider may be
// shared by the desktop (one per desktop manager); without one the tile makes its own.
//
// The keyboard: one tile of a desktop is its stop in the window's Tab chain (setKeyboardStop);
// the arrows ask the desktop to move the stop, Enter and Space do what a click does (in edit mode
// they open the tile editor for a contact or a free cell). A tile with the keyboard draws a ring.

#include <QColor>
#include <QFont>
#include <QMargins>
#include <QMetaType>
#include <QPixmap>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QWidget>

#include <optional>

class IconChooser;
class TransparentButtonWidget;

namespace Ui {
class WidgetForDesktop;
}

enum tWidgetForDesktopButton {
    ButtonPress = 1,
    ButtonAddContact = 2,
    ButtonEdit = 3,
    ButtonCopyConference = 4,
    ButtonRemove = 5,
    ButtonNewConference = 6,
};
Q_DECLARE_METATYPE(tWidgetForDesktopButton)

// the whole content of a tile, moved from cell to cell by drag and drop
struct tWidgetForDesktopData
{
    QString name;
    QString number;
    int isConference = 0;
    QString conferenceId;
    bool free = true;
    bool dnd = false;
    QString phoneState;
    int customState = 0;
    QString contactId;
};

class WidgetForDesktop : public QWidget
{
    Q_OBJECT

public:
    static constexpr const char *dragMimeType = "application/x-draggable-widget";

    explicit WidgetForDesktop(QWidget *parent = nullptr, IconChooser *icons = nullptr);
    ~WidgetForDesktop() override;

    void setPosition(const QPoint &position) { m_position = position; }
    QPoint getPosition() const { return m_position; }
    void setName(const QString &name);
    void setNumber(const QString &number);
    QString getName() const;
    QString getNumber() const;
    void setFree(bool free);
    bool isFree() const { return m_free; }
    void setConference(bool conference);
    bool isConference() const { return m_isConference != 0; }
    void setConferenceId(const QString &id) { m_conferenceId = id; }
    QString getConferenceId() const { return m_conferenceId; }
    void setContactId(const QString &id) { m_contactId = id; }
    QString getContactId() const { return m_contactId; }
    void setEditedMark(bool on);
    bool isEditedMark() const { return m_editedMark; }
    void setEditMode(bool on);
    bool isEditMode() const { return m_editMode; }
    void setPhoneState(const QString &state, const QString &dnd);
    void setCustomState(int state);
    void setScale(int scale);
    void setTileSize(const QSize &size);
    // the size this tile needs at the normal scale to show a name whole on its line (an empty
    // name: the least tile that still shows its two lines)
    QSize leastSizeFor(const QString &name) const;
    void setAddToConferenceVisible(bool visible);
    void clearTile(bool keepEditMode);
    // shows no presence: no phone state, no do-not-disturb, no custom state (the tile is given
    // another subscriber, or a conference, whose presence is still to come)
    void clearPresence();
    tWidgetForDesktopData getData() const;
    void setData(const tWidgetForDesktopData &data);

    // what the tile shows of its presence (for the desktop's tests and screenshots)
    bool isDnd() const { return m_dnd; }
    QString phoneState() const { return m_phoneState; }
    int customState() const { return m_customState; }
    // the unscaled pictures: null when the label shows nothing
    QPixmap phoneStatePixmap() const { return m_phonePixmap; }
    QPixmap customStatePixmap() const { return m_customPixmap; }
    // the overlay button of a mode (5 to 10); null before the tile needed its buttons
    TransparentButtonWidget *overlayButton(int mode) const;
    // the tile (and its overlay buttons) in the Tab chain, or out of it; a click never takes the
    // keyboard from where the operator types
    void setKeyboardStop(bool on);
    bool isKeyboardStop() const { return m_keyboardStop; }
    // the colour of the ring around a tile, a card or a member with the keyboard, in the look
    static QColor focusRingColour();

signals:
    void widgetForDesktopButtonPressed(tWidgetForDesktopButton button, QPoint myPosition);
    // an arrow key on the tile: the desktop moves the keyboard by that many columns and rows
    void keyboardMove(QPoint myPosition, int columns, int rows);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    // the tile's rounded frame around its colour
    void drawFrame(QPainter &painter, const QColor &fill) const;
    // the frame over the desktop's plain colour, drawn once for every tile of this size and these
    // colours; null where the desktop's ground is no plain colour or the pixels are not whole
    QPixmap framePicture(const QColor &fill) const;

private:
    void showWholeNameInToolTip();
    void applyKeyboardStop();
    void ensureButtons();
    void placeButtons();
    void applyEditModeButtons();
    // the name and number keep clear of the edit and conference buttons shown over the tile
    void keepTextsClearOfButtons();
    void restyle();
    void showPhonePixmap();
    void showCustomPixmap();
    // the picture labels shown where they have a picture and room
    void showPictureLabels();
    void redrawPhoneState();
    // the name in the room its label has, ended with "…" where it does not fit
    void showName();

    Ui::WidgetForDesktop *ui;
    IconChooser *m_icons;
    TransparentButtonWidget *m_buttons[6] = {}; // modes 5 to 10
    // the layout's margins while no button stands over the texts
    std::optional<QMargins> m_textMargins;
    // the state pictures left out beside the buttons of a narrow tile
    bool m_picturesLeftOut = false;
    QPoint m_position;
    QPoint m_pressPosition;
    bool m_editMode = false;
    bool m_keyboardStop = false;
    bool m_editedMark = false;
    bool m_free = true;
    int m_isConference = 0;
    bool m_addToConferenceVisible = false;
    QString m_conferenceId;
    QString m_contactId;
    QString m_name;
    bool m_dnd = false;
    QString m_phoneState = QStringLiteral("EMPTY");
    int m_customState = 0;
    int m_scale = 0;
    bool m_scaleApplied = false;
    // what showName fitted last, and into what room
    struct ShownName
    {
        QString name;
        QSize room;
        QFont font;
        bool wrap = false;
        QString text;
        bool operator==(const ShownName &o) const
        {
            return name == o.name && room == o.room && wrap == o.wrap && font == o.font;
        }
    };
    std::optional<ShownName> m_shownName;
    QPixmap m_customPixmap;
    QPixmap m_phonePixmap;
    // the look restyle() chose, painted by paintEvent
    QColor m_background;
    QColor m_hoverBackground;
    QColor m_border;
};
