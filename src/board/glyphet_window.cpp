#include "board/glyphet_window.h"

#include "about/app_icon.h"
#include "board/layout.h"
#include "board/phrase.h"
#include "board/spin_button.h"
#include "export/clipboard_html.h"
#include "export/clipboard_rtf.h"
#include "export/commands.h"
#include "export/word_link.h"
#include "platform/cp1252.h"
#include "platform/font_chooser.h"
#include "platform/font_faces.h"
#include "platform/message_box.h"
#include "platform/window_placement.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QMimeData>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTextEdit>
#include <utility>

namespace {

QFont designFont(const layout::Font &design)
{
    const QString face = QString::fromLatin1(design.face);
    QFont font(face);
    font.setPixelSize(font_faces::legiblePixels(face, design.pixels));
    font.setBold(design.bold);
    return font;
}

// Leaves the disabled colours alone, so a disabled control still shows greyed text.
void setTextColor(QWidget *widget, QPalette::ColorRole role, const QColor &color)
{
    QPalette p = widget->palette();
    p.setColor(QPalette::Active, role, color);
    p.setColor(QPalette::Inactive, role, color);
    widget->setPalette(p);
}

void applyDesignFont(QWidget *widget, const layout::Font &design, QPalette::ColorRole textRole)
{
    widget->setFont(designFont(design));
    if (!design.windowText) {
        setTextColor(widget, textRole, QColor::fromRgb(design.color));
    }
}

void setBackground(QWidget *widget, QPalette::ColorRole role, const QColor &color)
{
    QPalette p = widget->palette();
    p.setColor(role, color);
    widget->setPalette(p);
    widget->setAutoFillBackground(true);
}

QString keyName(int number)
{
    return QStringLiteral("BitBtn%1").arg(number);
}

// What a screen reader speaks for the controls that have no caption of their own or whose
// caption does not say what they do. Character keys are described by describeCharacterKeys().
struct Spoken {
    const char *object;
    const char *name; // nullptr: the control's caption
    const char *description;
};

// What Export does, as its tool tip and description say, with and without a linked word processor.
constexpr auto ExportLinked = "Copies the phrase and pastes it into the word processor";
constexpr auto ExportUnlinked = "Copies the phrase to the clipboard (no word processor is linked; choose Link)";

constexpr Spoken spokenControls[] = {
    {"SendPhrase", nullptr, ExportUnlinked},
    {"Clr", nullptr, "Empties the phrase"},
    {"FontButton", nullptr, "Chooses the font the keys and the phrase are shown in"},
    {"Closebutton", nullptr, "Keeps the export font, the size and the direction, and quits"},
    {"Image1", "Glyphet", "The application's icon"},
    {"Upper", nullptr, "The keys show and insert their upper-case characters"},
    {"Lower", nullptr, "The keys show and insert their lower-case characters"},
    {"RightToLeftCheckBox", nullptr, "Adds and deletes characters at the start of the phrase"},
    {"SelectSizeEditBox", "Size", "The size of the keys' font in points"},
    {"SelectSizeSpinButton", "Size arrows", "The up arrow enlarges the keys' font by one point, the down arrow shrinks it"},
    {"OutputMemo1", "Phrase", "The phrase being composed, in the keyboard font"},
};

void setSpoken(QWidget *widget, const QString &name, const QString &description)
{
    widget->setAccessibleName(name);
    widget->setAccessibleDescription(description);
}

QString fixedKeyDescription(layout::KeyKind kind)
{
    switch (kind) {
    case layout::KeyKind::Back:
        return QStringLiteral("Deletes one character of the phrase");
    case layout::KeyKind::Space:
        return QStringLiteral("Inserts a space");
    case layout::KeyKind::Inert:
        return QStringLiteral("Does nothing");
    case layout::KeyKind::Character:
        break;
    }
    return {};
}

} // namespace

TGlyphet::TGlyphet(QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Glyphet"));
    setWindowTitle(QStringLiteral("Glyphet"));
    setWindowIcon(glyphetIcon());

    m_client = new QWidget(this);
    m_client->setObjectName(QStringLiteral("clientArea"));
    m_client->setFixedSize(layout::ClientWidth, layout::ClientHeight);
    setBackground(m_client, QPalette::Window, QColor::fromRgb(layout::WindowGrey));
    setCentralWidget(m_client);

    buildKeys(m_client);
    buildControls(m_client);
    buildMenu();
    applyTabOrder();
    describeExport(false);
    watchMouse(m_client);

    // A fixed border: the window keeps the size of its client area and menu bar.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    m_keys[0]->setFocus();

    m_keyPreview = new KeyPreview(this, this);
}

TGlyphet::~TGlyphet()
{
    // The link, a child, ends its conversation as it goes: no word of that to a window half gone.
    if (m_link)
        disconnect(m_link, nullptr, this, nullptr);
}

void TGlyphet::buildKeys(QWidget *client)
{
    for (const layout::Key &design : layout::keys()) {
        auto *key = new QPushButton(client);
        key->setObjectName(keyName(design.number));
        key->setGeometry(design.left, layout::rowTop(design.row), design.width, layout::KeyHeight);
        key->setAutoDefault(true); // Enter presses the focused key, as the space bar may not
        m_keys[design.number - 1] = key;

        switch (design.kind) {
        case layout::KeyKind::Character: {
            const CharacterKey *chars = key_map::find(design.number);
            applyDesignFont(key, layout::CharacterKeyFont, QPalette::ButtonText);
            // The design shows upper case; start-up switches to lower case before showing.
            key->setText(design.number == 28 ? QStringLiteral("  |  ") : key_map::caption(chars->upper));
            connect(key, &QPushButton::clicked, this, [this, chars] {
                AddToPhrase(m_phrase, m_upper, m_rightToLeft, chars->upper, chars->lower);
            });
            break;
        }
        case layout::KeyKind::Back:
            applyDesignFont(key, layout::SmallKeyFont, QPalette::ButtonText);
            key->setText(QString::fromLatin1(design.caption));
            connect(key, &QPushButton::clicked, this, &TGlyphet::BitBtn14Click);
            break;
        case layout::KeyKind::Space:
            applyDesignFont(key, layout::SpaceKeyFont, QPalette::ButtonText);
            key->setText(QString::fromLatin1(design.caption));
            connect(key, &QPushButton::clicked, this, &TGlyphet::BitBtn56Click);
            break;
        case layout::KeyKind::Inert:
            applyDesignFont(key, layout::SmallKeyFont, QPalette::ButtonText);
            key->setText(QString::fromLatin1(design.caption));
            key->setEnabled(false);
            key->setFocusPolicy(Qt::NoFocus);
            break;
        }
        if (design.kind != layout::KeyKind::Character)
            setSpoken(key, QString::fromLatin1(design.caption), fixedKeyDescription(design.kind));
    }
    describeCharacterKeys(true);
}

void TGlyphet::buildControls(QWidget *client)
{
    QHash<QString, QWidget *> parents;
    for (const layout::Control &design : layout::controls()) {
        QWidget *parent = design.parent ? parents.value(QString::fromLatin1(design.parent)) : client;
        const QString caption = design.caption ? QString::fromLatin1(design.caption) : QString();
        QWidget *widget = nullptr;

        switch (design.kind) {
        case layout::Kind::Button: {
            auto *button = new QPushButton(caption, parent);
            button->setAutoDefault(true);
            applyDesignFont(button, design.font, QPalette::ButtonText);
            widget = button;
            break;
        }
        case layout::Kind::Panel: {
            auto *panel = new QFrame(parent);
            panel->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
            setBackground(panel, QPalette::Window, panel->palette().color(QPalette::Button));
            widget = panel;
            break;
        }
        case layout::Kind::Picture: {
            auto *picture = new QLabel(parent);
            picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            picture->setPixmap(glyphetIconPixmap32());
            widget = picture;
            break;
        }
        case layout::Kind::Label: {
            auto *label = new QLabel(caption, parent);
            applyDesignFont(label, design.font, QPalette::WindowText);
            widget = label;
            break;
        }
        case layout::Kind::Bevel: {
            auto *bevel = new QFrame(parent);
            bevel->setFrameStyle(QFrame::Box | QFrame::Raised);
            widget = bevel;
            break;
        }
        case layout::Kind::RadioButton: {
            auto *radio = new QRadioButton(caption, parent);
            applyDesignFont(radio, design.font, QPalette::WindowText);
            widget = radio;
            break;
        }
        case layout::Kind::CheckBox: {
            m_rightToLeft = new QCheckBox(caption, parent);
            applyDesignFont(m_rightToLeft, design.font, QPalette::WindowText);
            widget = m_rightToLeft;
            break;
        }
        case layout::Kind::SizeBox: {
            m_sizeBox = new QLineEdit(caption, parent);
            applyDesignFont(m_sizeBox, design.font, QPalette::Text);
            widget = m_sizeBox;
            break;
        }
        case layout::Kind::SpinButton:
            m_spin = new SpinButton(parent);
            widget = m_spin;
            break;
        case layout::Kind::Memo: {
            m_display = new QTextEdit(parent);
            m_display->setAcceptRichText(false);
            m_display->setTabChangesFocus(true);
            m_display->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            m_display->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            m_display->setWordWrapMode(QTextOption::WordWrap);
            m_display->setFrameStyle(QFrame::Box | QFrame::Plain);
            applyDesignFont(m_display, design.font, QPalette::Text);
            QPalette p = m_display->palette();
            p.setColor(QPalette::Base, p.color(QPalette::Button));
            m_display->setPalette(p);
            m_display->setPlainText(caption);
            widget = m_display;
            break;
        }
        }
        widget->setObjectName(QString::fromLatin1(design.name));
        widget->setGeometry(design.left, design.top, design.width, design.height);
        parents.insert(widget->objectName(), widget);
    }

    for (const Spoken &spoken : spokenControls) {
        QWidget *widget = parents.value(QString::fromLatin1(spoken.object));
        setSpoken(widget, spoken.name ? QString::fromLatin1(spoken.name) : widget->property("text").toString(),
                  QString::fromLatin1(spoken.description));
    }

    m_upper = qobject_cast<QRadioButton *>(parents.value(QStringLiteral("Upper")));
    m_lower = qobject_cast<QRadioButton *>(parents.value(QStringLiteral("Lower")));
    m_upper->setChecked(true);
    connect(m_upper, &QRadioButton::toggled, this, [this](bool on) {
        onCaseToggled();
        if (on)
            UpperClick();
    });
    connect(m_lower, &QRadioButton::toggled, this, [this](bool on) {
        onCaseToggled();
        if (on)
            LowerClick();
    });
    onCaseToggled();
    connect(m_rightToLeft, &QCheckBox::toggled, this, &TGlyphet::RightToLeftCheckBoxClick);

    auto button = [&parents](const char *name) { return qobject_cast<QPushButton *>(parents.value(QString::fromLatin1(name))); };
    connect(button("Clr"), &QPushButton::clicked, this, &TGlyphet::ClrClick);
    connect(button("FontButton"), &QPushButton::clicked, this, &TGlyphet::FontButtonClick);
    connect(button("SendPhrase"), &QPushButton::clicked, this, &TGlyphet::SendPhraseClick);
    connect(button("Closebutton"), &QPushButton::clicked, this, [this] { call(m_services.exit); });
    connect(m_spin, &SpinButton::upClicked, this, &TGlyphet::SelectSizeSpinButtonUpClick);
    connect(m_spin, &SpinButton::downClicked, this, &TGlyphet::SelectSizeSpinButtonDownClick);
}

void TGlyphet::buildMenu()
{
    QMenuBar *bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    const struct {
        const char *name;
        const char *caption;
        std::function<void()> BoardServices::*hook;
    } items[] = {
        {"Preferences1", "Preferences", &BoardServices::showPreferences},
        {"Link", "Link", nullptr},
        {"Help", "Help", &BoardServices::showHelp},
        {"About1", "About", &BoardServices::showAbout},
    };
    for (const auto &item : items) {
        QAction *action = bar->addAction(QString::fromLatin1(item.caption));
        action->setObjectName(QString::fromLatin1(item.name));
        const auto hook = item.hook;
        if (hook)
            connect(action, &QAction::triggered, this, [this, hook] { call(m_services.*hook); });
        else
            connect(action, &QAction::triggered, this, &TGlyphet::LinkClick);
    }
}

void TGlyphet::applyTabOrder()
{
    QWidget *previous = nullptr;
    for (const char *name : layout::tabOrder()) {
        auto *widget = findChild<QWidget *>(QString::fromLatin1(name));
        if (previous)
            setTabOrder(previous, widget);
        previous = widget;
    }
}

// Every press and release in the client area passes here: the right button flips the case.
void TGlyphet::watchMouse(QWidget *widget)
{
    widget->installEventFilter(this);
    for (QWidget *child : widget->findChildren<QWidget *>())
        child->installEventFilter(this);
}

void TGlyphet::call(const std::function<void()> &hook)
{
    if (hook)
        hook();
}

// The checked case button is the panel's tab stop; Tab passes the other one by.
void TGlyphet::onCaseToggled()
{
    for (QRadioButton *radio : {m_upper, m_lower})
        radio->setFocusPolicy(radio->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
}

bool TGlyphet::upperCase() const
{
    return m_upper->isChecked();
}

bool TGlyphet::rightToLeft() const
{
    return m_rightToLeft->isChecked();
}

void TGlyphet::setRightToLeft(bool on)
{
    m_rightToLeft->setChecked(on);
}

void TGlyphet::setLowerCase()
{
    m_lower->setChecked(true);
}

void TGlyphet::setPhrase(const QByteArray &phrase)
{
    m_phrase = phrase;
    const QString text = cp1252::toUnicode(m_phrase);
    if (displayText() != text) {
        m_display->setPlainText(text);
        m_display->moveCursor(QTextCursor::End);
    }
}

// The display's text as it holds it: toPlainText() would turn no-break spaces into spaces.
QString TGlyphet::displayText() const
{
    QString text = m_display->document()->toRawText();
    for (QChar &ch : text) {
        if (ch == QChar::ParagraphSeparator || ch == QChar::LineSeparator)
            ch = QLatin1Char('\n');
    }
    return text;
}

void TGlyphet::showScreenFontSize()
{
    m_sizeBox->setText(QString::number(m_screenFontSize));
}

void TGlyphet::assignCaptions(bool upper)
{
    for (const CharacterKey &k : key_map::characterKeys())
        m_keys[k.number - 1]->setText(key_map::caption(upper ? k.upper : k.lower));
    describeCharacterKeys(upper);
}

// A character key is spoken as the character it inserts in the case shown.
void TGlyphet::describeCharacterKeys(bool upper)
{
    for (const CharacterKey &k : key_map::characterKeys()) {
        const QString character = cp1252::toUnicode(QByteArray(1, upper ? k.upper : k.lower));
        setSpoken(m_keys[k.number - 1], character, QStringLiteral("Inserts ") + character);
    }
}

void TGlyphet::UpperClick()
{
    assignCaptions(true);
}

void TGlyphet::LowerClick()
{
    assignCaptions(false);
}

void TGlyphet::RightMouseButtonClick(QObject *, Qt::MouseButton button)
{
    if (button != Qt::RightButton)
        return;
    if (m_upper->isChecked())
        m_lower->setChecked(true);
    else
        m_upper->setChecked(true);
}

void TGlyphet::AddToPhrase(QByteArray phrase, const QRadioButton *upper, const QCheckBox *rightToLeft, char upperChar,
                           char lowerChar)
{
    const char character = upper->isChecked() ? upperChar : lowerChar;
    setPhrase(phrase::inserted(phrase, character, rightToLeft->isChecked()));
}

void TGlyphet::BitBtn56Click()
{
    insertTyped(' ');
}

void TGlyphet::BitBtn14Click()
{
    // Shown also when nothing was removed, so the display always ends equal to the phrase.
    setPhrase(phrase::removed(m_phrase, rightToLeft()));
}

void TGlyphet::ClrClick()
{
    setPhrase(QByteArray());
}

void TGlyphet::RightToLeftCheckBoxClick()
{
    QTextOption option = m_display->document()->defaultTextOption();
    option.setAlignment(rightToLeft() ? Qt::AlignRight : Qt::AlignLeft);
    option.setTextDirection(Qt::LeftToRight); // the phrase is kept in display order
    m_display->document()->setDefaultTextOption(option);
}

void TGlyphet::insertTyped(char character)
{
    setPhrase(phrase::inserted(m_phrase, character, rightToLeft()));
}

void TGlyphet::keyDown(int &code)
{
    switch (code) {
    case 32:
        code = 12; // the keypad's Clear key: the focused control is not pressed by the space bar
        break;
    case 8:
        m_backspacePending = true;
        break;
    case 16:
        UpperClick();
        m_upper->setChecked(true);
        break;
    default:
        break;
    }
}

void TGlyphet::keyPress(char character)
{
    if (m_backspacePending) {
        BitBtn14Click();
        m_backspacePending = false;
        return;
    }
    insertTyped(character);
}

void TGlyphet::keyUp(int code)
{
    if (code == 16) {
        LowerClick();
        m_lower->setChecked(true);
    }
}

const CharacterKey *TGlyphet::characterKeyAt(const QPoint &globalPos) const
{
    QWidget *widget = m_client->childAt(m_client->mapFromGlobal(globalPos));
    if (!widget || widget->parentWidget() != m_client)
        return nullptr;
    for (const CharacterKey &k : key_map::characterKeys()) {
        if (m_keys[k.number - 1] == widget)
            return &k;
    }
    return nullptr;
}

QWidget *TGlyphet::deepestWidgetAt(const QPoint &globalPos) const
{
    QWidget *child = m_client->childAt(m_client->mapFromGlobal(globalPos));
    return child ? child : m_client;
}

bool TGlyphet::isMouseKey(const QObject *widget) const
{
    for (int number = 1; number <= int(m_keys.size()); ++number) {
        if (m_keys[number - 1] == widget)
            return key_map::find(number) || number == key_map::BackKey || number == key_map::SpaceKey;
    }
    return false;
}

// While one button is held, the toolkit sends every later press and release to the control that
// took the first one. The right button holds nothing here, so a left click on another button of
// the window, such as a key while the right button shows the other case, still clicks it.
bool TGlyphet::clickWhileAnotherButtonIsHeld(QObject *watched, const QMouseEvent *mouse)
{
    if (mouse->button() != Qt::LeftButton || watched != m_mousePressTarget)
        return false;
    auto *under = qobject_cast<QAbstractButton *>(deepestWidgetAt(mouse->globalPosition().toPoint()));
    if (mouse->type() == QEvent::MouseButtonRelease) {
        QAbstractButton *pressed = std::exchange(m_heldClick, nullptr);
        if (!pressed)
            return false;
        if (mouse->buttons() == Qt::NoButton)
            m_mousePressTarget = nullptr;
        pressed->setDown(false);
        if (under == pressed)
            pressed->click();
        return true;
    }
    if (mouse->buttons() == Qt::LeftButton || !under || under == watched || !under->isEnabled())
        return false;
    m_heldClick = under;
    under->setDown(true);
    return true;
}

bool TGlyphet::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease
        && type != QEvent::MouseButtonDblClick)
        return QMainWindow::eventFilter(watched, event);
    auto *mouse = static_cast<QMouseEvent *>(event);
    const QPoint global = mouse->globalPosition().toPoint();
    if (clickWhileAnotherButtonIsHeld(watched, mouse))
        return true;

    // An ignored event travels on to each parent; only its first receiver counts. That is the
    // widget under the pointer for a first press; while a button is held, the toolkit sends
    // later presses and every release to the widget that took the first press.
    if (type != QEvent::MouseButtonRelease) {
        QObject *pressed = watched;
        if (mouse->buttons() == mouse->button()) {
            if (watched != deepestWidgetAt(global))
                return false;
            m_mousePressTarget = watched;
        } else {
            if (watched != m_mousePressTarget)
                return false;
            pressed = deepestWidgetAt(global); // the key a press is judged by is under the pointer
        }
        if (isMouseKey(pressed))
            RightMouseButtonClick(pressed, mouse->button());
        return false;
    }

    if (watched != m_mousePressTarget)
        return false;
    if (mouse->buttons() == Qt::NoButton)
        m_mousePressTarget = nullptr;
    // The key under the pointer decides, not the key that took the press.
    if (const CharacterKey *k = characterKeyAt(global))
        RightMouseButtonClick(m_keys[k->number - 1], mouse->button());
    return false;
}

bool TGlyphet::event(QEvent *event)
{
    if (event->type() == QEvent::Show && !m_shownOnce) {
        m_shownOnce = true;
        centreOnScreen(this);
    }
    // A Wayland compositor activates a window only when it pleases (never without a seat, nor
    // for a program started without an activation token), so there the keyboard is readied as
    // it first shows instead of staying in its design state until the user clicks it.
    const bool firstActivation = event->type() == QEvent::WindowActivate
        || (event->type() == QEvent::Show && QGuiApplication::platformName().startsWith(u"wayland"));
    if (firstActivation && !m_activatedOnce) {
        m_activatedOnce = true;
        FormActivate();
    }
    return QMainWindow::event(event);
}

void TGlyphet::setLink(WordLink *link)
{
    delete m_link;
    m_link = link;
    if (m_link) {
        m_link->setParent(this);
        connect(m_link, &WordLink::connectedChanged, this, &TGlyphet::describeExport);
    }
    describeExport(m_link && m_link->isConnected());
}

void TGlyphet::describeExport(bool linked)
{
    auto *button = findChild<QPushButton *>(QStringLiteral("SendPhrase"));
    const QString text = QString::fromLatin1(linked ? ExportLinked : ExportUnlinked);
    button->setToolTip(text);
    button->setAccessibleDescription(text);
}

void TGlyphet::FormActivate()
{
    if (m_link)
        m_link->setServiceApplication(QStringLiteral("word"));
    m_display->clear();
    if (m_services.exportFont)
        m_keyboardFont = m_services.exportFont();
    showScreenFontSize();
    UpdateKeyboard();
}

void TGlyphet::UpdateKeyboard()
{
    setWindowTitle(m_keyboardFont.name());
    FontValue displayFont(m_keyboardFont.name(), 0);
    displayFont.setSize(m_screenFontSize);
    m_keyboardFont.setSize(m_screenFontSize);

    QFont memoFont = displayFont.toQFont();
    m_display->setFont(memoFont);
    setTextColor(m_display, QPalette::Text, QColor::fromRgb(layout::Maroon));

    const QFont keyFont = m_keyboardFont.toQFont();
    const QColor keyColor = m_keyboardFont.color().isValid() ? m_keyboardFont.color()
                                                             : QApplication::palette().color(QPalette::WindowText);
    for (const CharacterKey &k : key_map::characterKeys()) {
        QPushButton *key = m_keys[k.number - 1];
        key->setFont(keyFont);
        if (key->palette().color(QPalette::ButtonText) != keyColor)
            setTextColor(key, QPalette::ButtonText, keyColor);
    }
}

void TGlyphet::SelectSizeSpinButtonUpClick()
{
    if (m_screenFontSize >= 127)
        return;
    ++m_screenFontSize;
    showScreenFontSize();
    UpdateKeyboard();
}

void TGlyphet::SelectSizeSpinButtonDownClick()
{
    if (m_screenFontSize <= 1)
        return;
    --m_screenFontSize;
    showScreenFontSize();
    UpdateKeyboard();
}

void TGlyphet::FontButtonClick()
{
    FontChooser::instance().choose(this, m_keyboardFont);
    m_screenFontSize = static_cast<qint16>(m_keyboardFont.size());
    showScreenFontSize();
    if (m_services.setExportFontName)
        m_services.setExportFontName(m_keyboardFont.name());
    UpdateKeyboard();
}

void TGlyphet::SendPhraseClick()
{
    const QString text = displayText();
    if (text.isEmpty()) {
        MessageBoxes::instance().warning(this, QStringLiteral("You cannot export without a phase to send!"));
        return;
    }
    const std::array<QString, 3> boxes = m_services.exportTexts ? m_services.exportTexts() : std::array<QString, 3>{};
    m_display->selectAll();
    // Beside the text, the phrase in the export font, for a paste by hand into a program that
    // takes formatted text (word processors keep the font of the RTF, not of the HTML); the
    // link's paste keeps taking the text alone.
    auto *mime = new QMimeData;
    mime->setText(text);
    const double fallbackSize = m_services.exportFont ? m_services.exportFont().size() : m_keyboardFont.size();
    const double points = clipboard_html::pointSize(boxes[2], fallbackSize);
    mime->setHtml(clipboard_html::phrase(m_keyboardFont.name(), points, text));
    mime->setData(QStringLiteral("text/rtf"),
                  clipboard_rtf::phrase(m_keyboardFont.name(), font_faces::isSymbolFace(m_keyboardFont.name()), points, text));
    QGuiApplication::clipboard()->setMimeData(mime, QClipboard::Clipboard);
    if (QGuiApplication::clipboard()->supportsSelection())
        QGuiApplication::clipboard()->setText(text, QClipboard::Selection);
    m_display->textCursor().removeSelectedText();

    if (m_link) {
        m_link->execute(exportFontCommand(m_keyboardFont.name(), boxes[2]), false);
        m_link->execute(pasteCommand(), false);
        m_link->execute(baseFontCommand(boxes[0], boxes[1]), false);
    }
    m_display->clear();
    m_phrase.clear();
    showMinimized();
}

void TGlyphet::LinkClick()
{
    if (!m_link)
        return;
    m_link->setServiceApplication(QStringLiteral("word"));
    m_link->open();
}
