#include "tables_rules/tables_window.h"
#include "core/shared_state.h"
#include "core/vb.h"
#include "editor/document.h"
#include "platform/activities.h"
#include "platform/browser_pages.h"
#include "platform/dialogs.h"
#include "platform/font_fit.h"
#include "platform/painted_text.h"
#include "platform/file_rights.h"
#include "platform/paths.h"
#include "platform/pictures.h"
#include "platform/presses.h"
#include "platform/save_file.h"
#include "platform/shell_open.h"
#include "platform/twips.h"
#include "platform/window_procedures.h"
#include "tables_rules/logic/table_texts.h"

#include <QDir>
#include <QFontMetrics>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPainterPath>

#include <cerrno>

using namespace table_texts;

namespace {

// Positions in twips, as Left, Top, Width, Height.
QRect twipsRect(int left, int top, int width, int height)
{
    return QRect(twips(left), twips(top), twips(width), twips(height));
}

enum class Face { Table, Html, Editer, Fermer };

QFont faceFont(int pixels, bool bold)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// The pictures of the buttons, drawn once at their size and kept: a table
// button shows a small mascot and its text on a green rounded bar (bold
// while held down), "HTML" an arrow, "Éditer" a document, "Fermer" an oval.
QPixmap drawFace(Face face, const QString& text, QSize size, bool pressed)
{
    QPixmap picture(size);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF all(0.5, 0.5, size.width() - 1.0, size.height() - 1.0);
    switch (face) {
    case Face::Table: {
        const qreal h = all.height();
        const QRectF bar(h * 0.55, h * 0.14, all.width() - h * 0.6, h * 0.72);
        QLinearGradient green(bar.topLeft(), bar.bottomLeft());
        green.setColorAt(0, pressed ? QColor(40, 130, 40) : QColor(120, 205, 90));
        green.setColorAt(1, pressed ? QColor(70, 165, 60) : QColor(40, 140, 40));
        p.setPen(QPen(QColor(20, 90, 20), 1));
        p.setBrush(green);
        p.drawRoundedRect(bar, bar.height() / 2, bar.height() / 2);
        // The mascot: a round face with eyes and a smile.
        const QRectF head(1.5, h * 0.1, h * 0.8, h * 0.8);
        p.setBrush(QColor(255, 200, 60));
        p.setPen(QPen(QColor(150, 90, 0), 1.2));
        p.drawEllipse(head);
        p.setBrush(Qt::black);
        p.setPen(Qt::NoPen);
        const qreal e = head.width() * 0.09;
        p.drawEllipse(QPointF(head.left() + head.width() * 0.34, head.top() + head.height() * 0.4), e, e);
        p.drawEllipse(QPointF(head.left() + head.width() * 0.66, head.top() + head.height() * 0.4), e, e);
        p.setPen(QPen(Qt::black, 1.3));
        p.setBrush(Qt::NoBrush);
        p.drawArc(head.adjusted(head.width() * 0.25, head.height() * 0.3, -head.width() * 0.25,
                                -head.height() * 0.2),
                  200 * 16, 140 * 16);
        p.setPen(Qt::black); // white would hardly show on the light top of the bar
        p.setFont(faceFont(int(h * 0.34), pressed));
        platform::DrawTextInBox(p, bar.adjusted(h * 0.3, 0, -4, 0), Qt::AlignVCenter | Qt::AlignLeft, text,
                                QStringLiteral("Feuille11 › bouton de table"));
        break;
    }
    case Face::Html:
    case Face::Editer: {
        const qreal h = all.height();
        QLinearGradient ground(all.topLeft(), all.bottomLeft());
        ground.setColorAt(0, QColor(250, 250, 250));
        ground.setColorAt(1, QColor(205, 210, 220));
        p.setPen(QPen(QColor(110, 110, 130), 1));
        p.setBrush(ground);
        p.drawRoundedRect(all, 6, 6);
        const QRectF icon(6, h * 0.2, h * 0.6, h * 0.6);
        if (face == Face::Html) {
            QPainterPath arrow;
            arrow.moveTo(icon.left(), icon.center().y() - icon.height() * 0.15);
            arrow.lineTo(icon.center().x(), icon.center().y() - icon.height() * 0.15);
            arrow.lineTo(icon.center().x(), icon.top());
            arrow.lineTo(icon.right(), icon.center().y());
            arrow.lineTo(icon.center().x(), icon.bottom());
            arrow.lineTo(icon.center().x(), icon.center().y() + icon.height() * 0.15);
            arrow.lineTo(icon.left(), icon.center().y() + icon.height() * 0.15);
            arrow.closeSubpath();
            p.setBrush(QColor(30, 110, 210));
            p.setPen(QPen(QColor(10, 60, 140), 1));
            p.drawPath(arrow);
        } else {
            const QRectF page(icon.left() + icon.width() * 0.15, icon.top() - 2, icon.width() * 0.7, icon.height() + 4);
            p.setBrush(Qt::white);
            p.setPen(QPen(QColor(60, 60, 90), 1));
            p.drawRect(page);
            p.setPen(QPen(QColor(30, 90, 200), 1));
            for (int i = 1; i <= 4; ++i) {
                const qreal y = page.top() + page.height() * i / 5.0;
                p.drawLine(QPointF(page.left() + 3, y), QPointF(page.right() - 3, y));
            }
        }
        p.setPen(QColor(20, 20, 60));
        p.setFont(faceFont(int(h * 0.42), true));
        platform::DrawTextInBox(p, all.adjusted(icon.right() + 4, 0, -2, 0), Qt::AlignCenter, text,
                                QStringLiteral("Feuille11 › bouton ") + text);
        break;
    }
    case Face::Fermer: {
        QLinearGradient ground(all.topLeft(), all.bottomLeft());
        ground.setColorAt(0, QColor(255, 190, 120));
        ground.setColorAt(1, QColor(230, 120, 30));
        p.setPen(QPen(QColor(140, 60, 0), 1.5));
        p.setBrush(ground);
        p.drawEllipse(all.adjusted(1, 1, -1, -1));
        p.setPen(QColor(80, 30, 0)); // dark brown: white would hardly show on the orange
        p.setFont(faceFont(int(all.height() * 0.42), true));
        platform::DrawTextInBox(p, all, Qt::AlignCenter, text, QStringLiteral("Feuille11 › bouton ") + text);
        break;
    }
    }
    return picture;
}

QPixmap buttonFace(Face face, const QString& text, QSize size, bool pressed)
{
    const QString key = QStringLiteral("tables-button/%1/%2/%3x%4/%5")
                            .arg(int(face))
                            .arg(text)
                            .arg(size.width())
                            .arg(size.height())
                            .arg(pressed);
    return platform::KeptPicture(key, [&] { return drawFace(face, text, size, pressed); });
}

// Element 0 of every grid, as designed.
constexpr int kGridLeft = 45, kGridTop = 360, kGridWidth = 1200, kGridHeight = 2055;

} // namespace

void TableGridLabel::setCaption(const QString& caption)
{
    m_caption = caption;
    setText(ShownCaption(caption));
}

PictureButton::PictureButton(QWidget* parent, const QString& name, const QPixmap& face, const QPixmap& pressedFace)
    : QPushButton(parent), m_face(face), m_pressedFace(pressedFace)
{
    setObjectName(name);
    setFlat(true);
    setIcon(face);
    setIconSize(face.size());
    setStyleSheet(QStringLiteral("QPushButton { border: none; padding: 0; background: transparent; }"));
    if (!pressedFace.isNull()) {
        connect(this, &QPushButton::pressed, this, [this] { setIcon(m_pressedFace); });
        connect(this, &QPushButton::released, this, [this] { setIcon(m_face); });
    }
}

TablesWindow::TablesWindow() : Form<TablesWindow>(QStringLiteral("Feuille11"), Kind::MdiChild)
{
    setCaption(QStringLiteral("Tables"));
    setDesignedLayout();
    // A fixed single-line border: the client area keeps its size.
    setFixedSize(twips(6465), twips(7290));

    Etiquette1 = new QLabel(this);
    Etiquette1->setObjectName(QStringLiteral("Etiquette1"));
    Etiquette1->setGeometry(twipsRect(0, 60, 6420, 225));
    Etiquette1->setAlignment(Qt::AlignCenter);
    Etiquette1->setAutoFillBackground(true);
    QPalette title = Etiquette1->palette();
    title.setColor(QPalette::Window, QColor(255, 128, 0));
    title.setColor(QPalette::WindowText, Qt::black); // white on the orange reads at 2.5 : 1 only
    Etiquette1->setPalette(title);
    QFont titleFont = Etiquette1->font();
    titleFont.setBold(true);
    Etiquette1->setFont(titleFont);

    // Element 0 of each grid; RemplirTables makes the other eight.
    lblTableAddition.push_back(makeGridElement(QColor(128, 128, 255)));
    lblTableSoustraction.push_back(makeGridElement(QColor(255, 255, 0)));
    lblTableMultiplication.push_back(makeGridElement(QColor(0, 192, 192)));
    lblTableDivision.push_back(makeGridElement(QColor(0, 255, 0)));
    lblTableAddition[0]->setObjectName(QStringLiteral("lblTableAddition(0)"));
    lblTableSoustraction[0]->setObjectName(QStringLiteral("lblTableSoustraction(0)"));
    lblTableMultiplication[0]->setObjectName(QStringLiteral("lblTableMultiplication(0)"));
    lblTableDivision[0]->setObjectName(QStringLiteral("lblTableDivision(0)"));
    lblTableDivision[0]->hide();

    Picture1 = new QWidget(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setGeometry(twipsRect(3735, 360, 2670, 6315));

    auto tableButton = [this](PictureButton*& b, const char* name, const QString& text, int top) {
        const QRect place = twipsRect(45, top, 2640, 635);
        b = new PictureButton(Picture1, QString::fromLatin1(name), buttonFace(Face::Table, text, place.size(), false),
                              buttonFace(Face::Table, text, place.size(), true));
        b->setGeometry(place);
    };
    tableButton(cmdMultip, "cmdMultip", QStringLiteral("Multiplication (x)"), 0);
    tableButton(cmdAdd, "cmdAdd", QStringLiteral("Addition (+)"), 630);
    tableButton(cmdSoustraction, "cmdSoustraction", QStringLiteral("Soustraction (-)"), 1275);
    tableButton(cmdDivPar2, "cmdDivPar2", QStringLiteral("Division par 2"), 1905);
    tableButton(cmdDivPar3, "cmdDivPar3", QStringLiteral("Division par 3"), 2535);
    tableButton(cmdDivPar5, "cmdDivPar5", QStringLiteral("Division par 5"), 3165);
    tableButton(cmdDivPar7, "cmdDivPar7", QStringLiteral("Division par 7"), 3810);
    tableButton(cmdDivPar10, "cmdDivPar10", QStringLiteral("Division par 10"), 4440);
    tableButton(cmdDivPar11, "cmdDivPar11", QStringLiteral("Division par 11"), 5070);
    const QRect html = twipsRect(45, 5715, 1380, 555);
    cmdReportToHTML = new PictureButton(Picture1, QStringLiteral("cmdReportToHTML"),
                                        buttonFace(Face::Html, QStringLiteral("HTML"), html.size(), false));
    cmdReportToHTML->setGeometry(html);
    const QRect editer = twipsRect(1395, 5715, 1290, 555);
    cmdEditer = new PictureButton(Picture1, QStringLiteral("cmdEditer"),
                                  buttonFace(Face::Editer, QStringLiteral("Éditer"), editer.size(), false));
    cmdEditer->setGeometry(editer);
    const QRect fermer = twipsRect(5130, 6705, 1290, 555);
    cmdFermer = new PictureButton(this, QStringLiteral("cmdFermer"),
                                  buttonFace(Face::Fermer, QStringLiteral("Fermer"), fermer.size(), false));
    cmdFermer->setGeometry(fermer);

    // The tab order of the design: the panel, then its buttons, "Fermer" and "HTML".
    const std::pair<QWidget*, int> order[] = {
        {Picture1, 5},    {cmdMultip, 6},   {cmdAdd, 7},       {cmdSoustraction, 8}, {cmdDivPar2, 9},
        {cmdDivPar3, 10}, {cmdDivPar5, 11}, {cmdDivPar7, 12},  {cmdDivPar11, 13},    {cmdDivPar10, 14},
        {cmdEditer, 15},  {cmdFermer, 16},  {cmdReportToHTML, 17}};
    for (const auto& [widget, index] : order)
        widget->setProperty("TabIndex", index);
    for (size_t i = 1; i + 1 < std::size(order); ++i)
        setTabOrder(order[i].first, order[i + 1].first);

    connect(cmdAdd, &QPushButton::clicked, this, [this] {
        operationButton(QStringLiteral("TABLE D'ADDITION"), QStringLiteral("ADDITION"), lblTableAddition);
    });
    connect(cmdSoustraction, &QPushButton::clicked, this, [this] {
        operationButton(QStringLiteral("TABLE DE SOUSTRACTION"), QStringLiteral("SOUSTRACTION"),
                        lblTableSoustraction);
    });
    connect(cmdMultip, &QPushButton::clicked, this, [this] {
        operationButton(QStringLiteral("TABLE DE MULTIPLICATION"), QStringLiteral("MULTIPLICATION"),
                        lblTableMultiplication);
    });
    const std::pair<PictureButton*, int> divisions[] = {{cmdDivPar2, 2}, {cmdDivPar3, 3},   {cmdDivPar5, 5},
                                                        {cmdDivPar7, 7}, {cmdDivPar10, 10}, {cmdDivPar11, 11}};
    for (const auto& [button, n] : divisions) {
        const int divisor = n;
        connect(button, &QPushButton::clicked, this, [this, divisor] {
            divisionButton(QStringLiteral("TABLE DE DIVISION PAR %1").arg(divisor),
                           QStringLiteral("DIV%1").arg(divisor));
        });
    }
    connect(cmdEditer, &QPushButton::clicked, this, [this] { cmdEditer_Click(); });
    connect(cmdReportToHTML, &QPushButton::clicked, this, [this] { cmdReportToHTML_Click(); });
    connect(cmdFermer, &QPushButton::clicked, this, [this] { Unload(); });
}

TableGridLabel* TablesWindow::makeGridElement(const QColor& background)
{
    auto* label = new TableGridLabel(this);
    label->setGeometry(twipsRect(kGridLeft, kGridTop, kGridWidth, kGridHeight));
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setAutoFillBackground(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, background);
    palette.setColor(QPalette::WindowText, palette.color(QPalette::Text));
    label->setPalette(palette);
    label->setFont(gridFont());
    label->setContentsMargins(2, 0, 0, 0);
    return label;
}

QFont TablesWindow::gridFont()
{
    // Ten rows to an element; a condensed face keeps "630 ÷  7  = 90" inside it.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(8.25);
    font.setStretch(QFont::SemiCondensed);
    return font;
}

void TablesWindow::fitGridFont(std::vector<TableGridLabel*>& grid)
{
    // The element keeps its size whatever it holds, so the whole grid takes
    // the largest face, up to the designed one, in which every line of every
    // element shows whole ("990 ÷  11  = 90" is the widest): one size for the
    // nine elements, so the columns read alike.
    QFont font = gridFont();
    const QRect room = grid[0]->contentsRect();
    auto fits = [&](const QFont& f) {
        const QFontMetrics metrics(f);
        for (TableGridLabel* element : grid) {
            const QStringList lines = element->text().split(QLatin1Char('\n'));
            if (lines.size() * metrics.lineSpacing() > room.height())
                return false;
            for (const QString& line : lines)
                if (metrics.horizontalAdvance(line) > room.width())
                    return false;
        }
        return true;
    };
    font = platform::FitFont(font, fits);
    for (TableGridLabel* element : grid)
        element->setFont(font);
}

void TablesWindow::PressTableButton(Table table)
{
    QPushButton* buttons[] = {cmdAdd,     cmdSoustraction, cmdMultip,   cmdDivPar2, cmdDivPar3,
                              cmdDivPar5, cmdDivPar7,      cmdDivPar10, cmdDivPar11};
    buttons[int(table)]->click();
}

void TablesWindow::RemplirTables()
{
    std::vector<TableGridLabel*>* grids[] = {&lblTableAddition, &lblTableMultiplication, &lblTableSoustraction,
                                             &lblTableDivision};
    const char* names[] = {"lblTableAddition", "lblTableMultiplication", "lblTableSoustraction",
                           "lblTableDivision"};
    // Creation: elements 1 to 8, copies of element 0, hidden.
    for (int g = 0; g < 4; ++g) {
        std::vector<TableGridLabel*>& grid = *grids[g];
        TableGridLabel* first = grid[0];
        while (grid.size() < 9) {
            auto* element = makeGridElement(first->palette().color(QPalette::Window));
            element->setObjectName(QStringLiteral("%1(%2)").arg(QLatin1String(names[g])).arg(grid.size()));
            element->setFont(first->font());
            element->hide();
            grid.push_back(element);
        }
    }
    // Layout from element 0 (in twips), column by column, 40 twips apart; emptying.
    for (int g = 0; g < 4; ++g) {
        std::vector<TableGridLabel*>& grid = *grids[g];
        const QRect first = grid[0]->geometry();
        const int left = toTwips(first.x()), top = toTwips(first.y());
        const int width = toTwips(first.width()), height = toTwips(first.height());
        for (int i = 1; i <= 8; ++i) {
            const int column = i / 3, row = i % 3;
            grid[i]->setGeometry(twipsRect(left + column * (width + 40), top + row * (height + 40), width, height));
            grid[i]->setCaption(QString());
        }
    }
    for (auto* grid : {&lblTableAddition, &lblTableMultiplication, &lblTableSoustraction})
        (*grid)[0]->setCaption(QString());
    // The tables of the operations, then the multiples the table kind names;
    // both append to what the elements hold.
    const std::pair<std::vector<TableGridLabel*>*, GridOperation> operations[] = {
        {&lblTableAddition, GridOperation::Addition},
        {&lblTableMultiplication, GridOperation::Multiplication},
        {&lblTableSoustraction, GridOperation::Subtraction}};
    for (const auto& [grid, operation] : operations) {
        const QStringList captions = OperationGridCaptions(operation);
        for (int k = 0; k < 9; ++k)
            (*grid)[k]->setCaption((*grid)[k]->Caption() + captions[k]);
    }
    const QStringList multiples = DivisionGridCaptions(SharedState::TypeDeTable);
    for (int k = 0; k < 9; ++k)
        lblTableDivision[k]->setCaption(lblTableDivision[k]->Caption() + multiples[k]);
    for (auto* grid : grids)
        fitGridFont(*grid);
}

void TablesWindow::showGrid(std::vector<TableGridLabel*>& shown)
{
    for (int i = 0; i <= 8; ++i)
        for (auto* grid : {&lblTableAddition, &lblTableSoustraction, &lblTableMultiplication, &lblTableDivision})
            (*grid)[i]->setVisible(grid == &shown);
}

void TablesWindow::operationButton(const QString& title, const QString& kind, std::vector<TableGridLabel*>& grid)
{
    QFont font = Etiquette1->font();
    font.setPointSize(10);
    Etiquette1->setFont(font);
    Etiquette1->setText(title);
    SharedState::TypeDeTable = kind;
    // The operation grids already hold their tables: only the grid shown changes.
    showGrid(grid);
}

void TablesWindow::divisionButton(const QString& title, const QString& kind)
{
    QFont font = Etiquette1->font();
    font.setPointSize(10);
    Etiquette1->setFont(font);
    Etiquette1->setText(title);
    SharedState::TypeDeTable = kind;
    lblTableDivision[0]->setCaption(QString());
    RemplirTables();
    showGrid(lblTableDivision);
}

void TablesWindow::Form_Load()
{
    // Not resizable and no maximise button (its designed layout); it can be minimised.
    if (QMdiSubWindow* frame = subWindow())
        frame->adjustSize();
    CenterForm(*this);
    RemplirTables();
    cmdMultip->click();
}

void TablesWindow::Form_QueryUnload(int& cancel, int unloadMode)
{
    (void)cancel;
    (void)unloadMode;
    // The Tables menu comes back as the activity controller's table says.
    SharedState::TypeDeTable = QStringLiteral("NONE");
    FocusMainWindow();
}

void TablesWindow::cmdEditer_Click()
{
    // A double click is one press: the table goes in once. A press made
    // again later appends it again, under the first.
    const platform::Press press(cmdEditer);
    if (!press.isNew()) {
        // Its second click brought this window back over the editor.
        if (!press.duringTheLast() && !SharedState::FichierOuvert)
            Document::instance().bringShownWindowForward();
        return;
    }
    BusyCursor busy;
    Document& document = Document::instance();
    // The size is set even when the table is refused.
    document.setTextSize(12);
    if (SharedState::FichierOuvert) {
        MsgBox(QStringLiteral("Fermez d'abord le fichier ouvert dans l'Éditeur avant d'éditer la présente table."),
               MsgBox::Information);
        return;
    }
    document.offerCommands({});
    // One append: a table the editor can't take leaves the document as it was.
    try {
        document.append(TablesTextExport(SharedState::TypeDeTable, Etiquette1->text()));
    } catch (const vb::Error&) {
        MsgBox(QStringLiteral("Dépassement de la capacité de la mémoire. L'Éditeur est trop chargé. Quittez "
                              "l'Éditeur immédiatement pour le décharger."),
               MsgBox::Exclamation, QStringLiteral("Test normal"));
    }
    FormBase& editor = document.window();
    editor.Show();
    editor.SetFocus();
}

namespace {

// Why the page could not be written, in the words of every writer, said of
// the page the message names: the disk full, the page refused to this user
// (another user's link, named where it is not the page itself), a folder in
// its place, a pipe or a device, no such folder, or the disk's failure, as
// the save itself told them.
vb::Error PageNotWritten(const platform::SaveResult& saved, const QString& page)
{
    const int number = platform::SaveErrorNumber(saved);
    if (saved.diskFull)
        return vb::Error(number);
    if (saved.outcome == platform::SaveOutcome::LinkNotFollowed)
        return vb::Error(number, platform::LinkOfAnotherUserCause(saved.refusedLink, page));
    if (!saved.notOrdinaryFile.isEmpty())
        return vb::Error(number, platform::NotOrdinaryFileCause(saved.notOrdinaryFile, page));
    return vb::Error(number);
}

} // namespace

void TablesWindow::cmdReportToHTML_Click()
{
    BusyCursor busy;
    const QByteArray page = TablesHtmlReport(SharedState::TypeDeTable, Etiquette1->text());
    const QString path = platform::ProgramFolder() + QStringLiteral("/out.htm");
    // A page that could not be written is not opened: the browser would show
    // an older one.
    if (const platform::SaveResult saved = platform::SaveFile(path, page); !saved.saved()) {
        MsgBox(vb::ErrorReport(QStringLiteral("Impossible d'écrire la page ") + QDir::toNativeSeparators(path)
                                   + QStringLiteral("."),
                               PageNotWritten(saved, path)),
               MsgBox::Exclamation);
        return;
    }
    // The browser reads the page later, by its path: it is handed the page
    // only where no other user may change it, else the user's own copy of
    // it (a data folder shared with a class).
    const QString shown = platform::PageToHand(path, QStringLiteral("out.htm"), page);
    // Without a browser (none installed, none that starts) the page is still
    // there: the user is told where (his own copy, when he has one), to open
    // it otherwise.
    const QString kept = shown.isEmpty() ? path : shown;
    const auto notShown = [kept] {
        MsgBox(QStringLiteral("Impossible d'ouvrir la page dans votre navigateur par défaut.") + QChar(13) +
                   QStringLiteral("La page est enregistrée dans le fichier :") + QChar(13) +
                   QDir::toNativeSeparators(kept),
               MsgBox::Exclamation);
    };
    if (shown.isEmpty())
        notShown();
    else
        ShellOpen(shown, notShown);
}
