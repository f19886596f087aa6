// The manipulation page's frame and its digit slots: the activity choice, the
// question and the validation, the result row and the verdict, the blinks and
// flashes, the slots' layout and every drop on a slot or the bin, by real
// mouse events.
#include "learning/training_support.h"
#include "learning/logic/training_rules.h"

#include <QFontMetrics>
#include <QLabel>
#include <QScrollBar>
#include <QPointer>
#include <QTimer>

using namespace training_test;

// A window of the program holding the page, as the learning window does.
class PageWindow : public Form<PageWindow> {
public:
    // Creates the page as a Qt child of the window, so destroying the window takes the page with
    // it; the closing tests watch the page through a QPointer for that reason. Digit pictures are
    // loaded before any question can lay out slots that show them.
    PageWindow() : Form<PageWindow>(QStringLiteral("PageWindow"), Kind::TopLevel)
    {
        page = new ManipulationPage(this);
        page->LoadDigitPictures();
        resize(780, 530);
    }
    ManipulationPage* page;
protected:
    // Nothing to do on load: the constructor has already built the page.
    void Form_Load() override {}
};

// Hears a control being hidden ("0") and shown ("1").
class VisibilityRecorder : public QObject {
public:
    // One character per event, in the order received, so a control hidden, shown, hidden, shown
    // reads "0101".
    QString seen;
protected:
    // Records only Show and Hide; every other event type leaves the string unchanged.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            seen += QLatin1Char('1');
        else if (event->type() == QEvent::Hide)
            seen += QLatin1Char('0');
        // Returning false lets every event go on to the control, so recording never changes what
        // the control does.
        return false;
    }
};

// Each test runs on a fresh PageHost made in init and dropped in cleanup, while the sound folder
// is made once for the whole run and kept until the test object goes.
class TestManipulationPage : public QObject {
    Q_OBJECT
private:
    // Holding the temporary folder here keeps it on disk for every test; QTemporaryDir removes its
    // folder when destroyed.
    std::unique_ptr<QTemporaryDir> m_sounds;
    // Rebuilt for each test, so page() is only valid between init and cleanup.
    std::unique_ptr<PageHost> m_host;
    ManipulationPage* page() { return m_host->page; }

private slots:
    void initTestCase() { m_sounds = soundsFolder(); }
    // Program state is reset first, then the sounds folder is set and the length limit restored to
    // 7, and only then is the page built; formsTheDrawnNumber and negativeLengthKeepsTheSlots
    // change the limit, so it must be put back every time.
    void init()
    {
        calvorin::test::freshProgram();
        platform::SetSoundsFolderForTest(m_sounds->path());
        SharedState::LongMaxNombres = 7;
        m_host = std::make_unique<PageHost>();
    }
    // Dropping the host here means no page from one test is still alive when the next test's init
    // runs.
    void cleanup() { m_host.reset(); }

    // The state right after construction: forming numbers is chosen, one hidden digit slot and one
    // hidden correct-digit slot exist, and every working frame, result box and info label is
    // hidden.
    void opensOnFormingNumbers()
    {
        ManipulationPage* p = page();
        QVERIFY(p->optTrainining[0]->isChecked());
        QCOMPARE(p->lblActivity->text(),
                 QStringLiteral(" Former des nombres : Suivez les étapes 1. 2. et 3. puis validez en cliquant sur "
                                "'Valide ma réponse'. "));
        // At start the question ends with CR LF; after the activity is chosen again,
        // questionsShowWhole expects the same sentence without it.
        QCOMPARE(p->lblQuestion->Text(), QStringLiteral("Formez le nombre suivant : \r\n"));
        QVERIFY(p->lblQuestion->isReadOnly());
        QVERIFY(!p->lblQuestion->isHidden());
        QVERIFY(p->cmdAskQuestion->isEnabled());
        QVERIFY(p->cmdValidateResponse->isEnabled());
        QCOMPARE(p->cmdAskQuestion->text(), QStringLiteral("Pose-moi la question"));
        QCOMPARE(p->cmdValidateResponse->text(), QStringLiteral("Valide ma réponse"));
        QCOMPARE(p->picDigit.count(), 1);
        QVERIFY(p->picDigit(0)->isHidden());
        QCOMPARE(p->picCorrectDigit.count(), 1);
        QVERIFY(p->picCorrectDigit(0)->isHidden());
        QVERIFY(p->txtNumber->isHidden());
        QVERIFY(p->txtNumber->text().isEmpty());
        for (QWidget* w : std::initializer_list<QWidget*>{p->Frame5, p->Frame6, p->Frame7, p->Frame8, p->txtResNum1,
                                                          p->txtResNum2, p->txtResNum, p->imgResOper, p->imgResEqual,
                                                          p->lblInfo[0], p->lblInfo[1]})
            QVERIFY2(w->isHidden(), qPrintable(w->objectName()));
        QVERIFY(!p->picValidate->isHidden());
        QCOMPARE(p->picValidate->picture().kind, BuiltInPicture::None);
        QCOMPARE(p->Trush->toolTip(), QStringLiteral("Corbeille pour nombres"));
        for (int d = 0; d < 10; ++d) {
            // Digit d shows icon 112 + d, the mapping every later check uses to read a digit back
            // from an icon. The ten digits sit 495 twips apart, so digit 9 starts at 90 + 495 * 9
            // = 4545.
            QCOMPARE(p->picBasicDigit[size_t(d)]->iconNumber(), 112 + d);
            QCOMPARE(Left(p->picBasicDigit[size_t(d)]), 90 + 495 * d);
        }
        QCOMPARE(p->lblQuestion->palette().color(QPalette::Text), QColor(255, 128, 0));
    }

    // Each row names a control, the control it must be directly inside, and its rectangle in twips
    // as left, top, width, height.
    void layoutInTwips_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("container");
        QTest::addColumn<QRect>("twips");
        QTest::newRow("Frame0") << "Frame0" << "ManipulationPage" << QRect(45, 310, 11310, 885);
        QTest::newRow("lblActivity") << "lblActivity" << "ManipulationPage" << QRect(45, 1170, 11310, 230);
        // Area 1 is 990 twips higher than designed, for the question box; the
        // areas below lie lower by as much.
        QTest::newRow("Frame2") << "Frame2" << "ManipulationPage" << QRect(45, 1440, 11310, 2760 + 990);
        QTest::newRow("cmdAskQuestion") << "cmdAskQuestion" << "Frame2" << QRect(270, 585, 3345, 465);
        QTest::newRow("txtNumber") << "txtNumber" << "Frame2" << QRect(3735, 1305, 4650, 975);
        QTest::newRow("Frame5") << "Frame5" << "Frame2" << QRect(3645, 135, 7620, 2595);
        QTest::newRow("Frame8") << "Frame8" << "Frame2" << QRect(3645, 180, 7575, 2535);
        // Each area below area 1 is shifted by the same 990 twips: Frame1 designed at 4185 now
        // starts at 5175.
        QTest::newRow("Frame1") << "Frame1" << "ManipulationPage" << QRect(45, 4185 + 990, 11310, 1500);
        QTest::newRow("Frame3") << "Frame3" << "ManipulationPage" << QRect(45, 5680 + 990, 11310, 915);
        QTest::newRow("Trush") << "Trush" << "Frame3" << QRect(5670, 270, 600, 510);
        QTest::newRow("cmdValidateResponse") << "cmdValidateResponse" << "Frame3" << QRect(8055, 270, 3075, 510);
        QTest::newRow("Frame4") << "Frame4" << "ManipulationPage" << QRect(45, 6615 + 990, 11310, 960);
        QTest::newRow("txtResNum1") << "txtResNum1" << "Frame4" << QRect(5085, 270, 700, 660);
        QTest::newRow("imgResOper") << "imgResOper" << "Frame4" << QRect(5895, 405, 375, 375);
        QTest::newRow("txtResNum2") << "txtResNum2" << "Frame4" << QRect(6390, 270, 705, 660);
        QTest::newRow("imgResEqual") << "imgResEqual" << "Frame4" << QRect(7200, 405, 330, 375);
        QTest::newRow("txtResNum") << "txtResNum" << "Frame4" << QRect(7740, 270, 700, 660);
        QTest::newRow("picValidate") << "picValidate" << "Frame4" << QRect(9135, 135, 915, 780);
        QTest::newRow("Frame61") << "Frame61" << "Frame6" << QRect(630, 135, 2850, 1095);
        QTest::newRow("picPlus") << "picPlus" << "Frame6" << QRect(3720, 495, 615, 615);
        QTest::newRow("Frame63") << "Frame63" << "Frame6" << QRect(630, 1230, 6855, 1320);
        QTest::newRow("cmdSubstract") << "cmdSubstract" << "Frame7" << QRect(45, 225, 420, 420);
        QTest::newRow("Frame72") << "Frame72" << "Frame7" << QRect(4410, 135, 3075, 1005);
        QTest::newRow("Frame73") << "Frame73" << "Frame7" << QRect(630, 1125, 6855, 1410);
        QTest::newRow("imgMoins") << "imgMoins" << "Frame7" << QRect(3780, 540, 600, 600);
        QTest::newRow("imgMultiplySign") << "imgMultiplySign" << "Frame8" << QRect(1620, 585, 510, 600);
        QTest::newRow("Image1") << "Image1" << "Frame8" << QRect(45, 1710, 390, 615);
        QTest::newRow("Frame82") << "Frame82" << "Frame8" << QRect(450, 1170, 7035, 1320);
    }
    // Checks both the stored twips and where the control really lands on screen.
    void layoutInTwips()
    {
        QFETCH(QString, name);
        QFETCH(QString, container);
        QFETCH(QRect, twips);
        // Looked up by object name, so a renamed control fails here rather than silently passing.
        QWidget* w = control<QWidget>(page(), name);
        QCOMPARE(w->parentWidget()->objectName(), container);
        // Left, Top, Width and Height read back the control's position in twips.
        QCOMPARE(QRect(Left(w), Top(w), Width(w), Height(w)), twips);
        // On screen, 15 twips to the pixel.
        QCOMPARE(w->x(), qRound(twips.left() / 15.0));
        QCOMPARE(w->width(), qRound(twips.width() / 15.0));
    }

    // Control arrays keep each element's own designed twips: the five activity options share a top
    // of 135 but each has its own left and width.
    void arraysInTwips()
    {
        ManipulationPage* p = page();
        const int lefts[] = {45, 2115, 5490, 7290, 9225};
        const int widths[] = {2130, 3435, 1860, 1995, 2040};
        for (int k = 0; k < 5; ++k) {
            QCOMPARE(Left(p->optTrainining[size_t(k)]), lefts[k]);
            QCOMPARE(Width(p->optTrainining[size_t(k)]), widths[k]);
            QCOMPARE(Top(p->optTrainining[size_t(k)]), 135);
        }
        QCOMPARE(Top(p->lblInfo[1]), 1170);
        QCOMPARE(Left(p->Label5[1]), 315);
        QCOMPARE(twipsPoint(p->picDigit(0)), QPoint(90, 270));
        QCOMPARE(twipsPoint(p->picCorrectDigit(0)), QPoint(90, 360));
        // The correct-digit slot is drawn with a border, while the slot the child fills has none.
        QCOMPARE(p->picCorrectDigit(0)->BorderStyle(), 1);
        QCOMPARE(p->picDigit(0)->BorderStyle(), 0);
        QCOMPARE(twipsPoint(p->cmddrag[2]), QPoint(495, 225));
        QCOMPARE(Width(p->cmddrag[2]), 135);
        QCOMPARE(twipsPoint(p->Frame81(0)), QPoint(450, 135));
        QCOMPARE(p->cmddrag[0]->toolTip(), QStringLiteral("Cliquer pour déplacer le contenu de ce cadre en bas"));
        // Only some drag buttons carry a tooltip; the fourth has none.
        QCOMPARE(p->cmddrag[3]->toolTip(), QString());
        QCOMPARE(p->cmdSubstract->toolTip(), QStringLiteral("Bouton de soustraction"));
        QCOMPARE(p->Label5[0]->text(), QStringLiteral("  Appuyez sur le bouton :"));
        QCOMPARE(p->Label5[1]->text(), QStringLiteral("  Lisez et répondez à la question suivante :"));
    }

    // Array elements are named as "array(index)", the same form the page uses for elements it
    // makes later.
    void arrayElementsCarryTheirIndex_data()
    {
        QTest::addColumn<QString>("name");
        for (const char* name : {"optTrainining(0)", "optTrainining(4)", "Label5(0)", "Label5(1)", "lblInfo(0)",
                                 "lblInfo(1)", "cmddrag(0)", "cmddrag(3)", "picBasicDigit(0)", "picBasicDigit(9)",
                                 "picDigit(0)", "picCorrectDigit(0)", "picObject(0)", "imgBoolNum1(0)", "imgBoolNum2(0)",
                                 "imgSubtract1(0)", "imgSubtract2(0)", "imgMultiply(0)", "Frame81(0)"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    // Each element must be found under its indexed name.
    void arrayElementsCarryTheirIndex()
    {
        QFETCH(QString, name);
        ManipulationPage* p = page();
        QVERIFY2(p->findChild<QWidget*>(name), qPrintable(name));
        // No element answers to the bare name of its array.
        const QString array = name.section(QLatin1Char('('), 0, 0);
        QVERIFY2(!p->findChild<QWidget*>(array), qPrintable(array));
    }

    void elementsMadeByAQuestionCarryTheirIndex_data()
    {
        QTest::addColumn<int>("activity");
        QTest::addColumn<QStringList>("drawn");
        QTest::newRow("forming 4051") << 0 << QStringList{"4051"};
        QTest::newRow("addition 3 + 2") << 2 << QStringList{"3", "2"};
        QTest::newRow("subtraction 4 - 2") << 3 << QStringList{"4", "2"};
        QTest::newRow("multiplication 3 x 2") << 4 << QStringList{"3", "2"};
    }
    // Elements added by asking a question must follow the same "name(index)" rule as the designed
    // ones and be reachable by findChild under it.
    void elementsMadeByAQuestionCarryTheirIndex()
    {
        QFETCH(int, activity);
        QFETCH(QStringList, drawn);
        ManipulationPage* p = page();
        // Asking lays out new slots and objects for the activity, for example four digit slots for
        // 4051.
        m_host->ask(activity, drawn);
        QVERIFY(p->picDigit.count() >= 1);
        const std::pair<const char*, const ControlArray<TrainingBox>*> arrays[] = {
            {"picDigit", &p->picDigit},         {"picCorrectDigit", &p->picCorrectDigit},
            {"imgBoolNum1", &p->imgBoolNum1},   {"imgBoolNum2", &p->imgBoolNum2},
            {"imgSubtract1", &p->imgSubtract1}, {"imgSubtract2", &p->imgSubtract2},
            {"imgMultiply", &p->imgMultiply},   {"Frame81", &p->Frame81}};
        int made = 0;
        for (const auto& [name, array] : arrays)
            for (int i : array->indexes()) {
                const QString expected = QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i);
                QCOMPARE((*array)(i)->objectName(), expected);
                QCOMPARE(p->findChild<TrainingBox*>(expected), (*array)(i));
                // Counts elements past index 0, that is, the ones the question created rather than
                // the designed first element.
                made += i > 0;
            }
        // At least two created elements across all arrays proves the rule was checked on made
        // elements, not only on designed ones.
        QVERIFY(made >= 2);
    }

    // The two instruction labels use the application's own font size, and each must show its whole
    // text within its box.
    void instructionsInOneSize()
    {
        ManipulationPage* p = page();
        QLabel* press = p->Label5[0];
        QLabel* read = p->Label5[1];
        QCOMPARE(read->font().pointSizeF(), press->font().pointSizeF());
        QCOMPARE(press->font().pointSizeF(), QApplication::font().pointSizeF());
        // Each shows whole: the first on its line, the second wrapped in its
        // width and as high as its lines.
        const QFontMetrics first(press->font());
        // The first instruction fits on a single line within its contents width.
        QVERIFY(first.horizontalAdvance(press->text()) <= press->contentsRect().width());
        QVERIFY(read->wordWrap());
        // A 1000 pixel high measuring box is tall enough that the measured height is never
        // clipped, so it is the text's true wrapped height.
        const QRect wrapped = QFontMetrics(read->font())
                                  .boundingRect(QRect(0, 0, read->contentsRect().width(), 1000), Qt::TextWordWrap,
                                                read->text());
        QVERIFY(wrapped.height() <= read->contentsRect().height());
        // The second instruction keeps its twips place: 315 from the left, 1080 from the top, 3210
        // wide.
        QCOMPARE(Left(read), 315);
        QCOMPARE(Top(read), 1080);
        QCOMPARE(Width(read), 3210);
        // The question box starts below it.
        QVERIFY(p->lblQuestion->geometry().top() >= read->geometry().bottom());
    }

    // The question text shown for each activity, with its lines joined by CR LF.
    void questionsShowWhole_data()
    {
        QTest::addColumn<int>("k");
        QTest::addColumn<QString>("question");
        QTest::newRow("activity 0") << 0 << "Formez le nombre suivant : ";
        QTest::newRow("activity 1")
            << 1
            << "1. Formez le nombre en comptant le nombre d'objets ci-contre :\r\n"
               "2. Reportez ce nombre en suivant les instructions indiquées ci-dessous :";
        QTest::newRow("activity 2")
            << 2
            << "1. Additionnez les objets des deux cadres en les déplaçant objet par objet ou cadre par cadre vers "
               "le troisième cadre ci-contre.\r\n"
               "2. Formez le résultat de l'addition en suivant les instructions indiquées ci-dessous :";
        QTest::newRow("activity 3")
            << 3
            << "1. Enlevez, en utilisant le bouton bleu, dans le premier cadre autant d'objets qu'en a le deuxième "
               "cadre.\r\n"
               "2. Déplacez le cadre avec ce qui reste d'objets vers le troisième cadre ci-contre\r\n"
               "3. Comptez le nombre de boules rouges restantes\r\n"
               "4. Donnez le résultat de la soustraction en suivant les instructions indiquées ci-dessous :";
        QTest::newRow("activity 4")
            << 4
            << "1. Déplacez le premier cadre autant de fois que le nombre par lequel on le multiplie.\r\n"
               "2. Additionnez par la suite les objets de tous les cadres déplacés et reportez le résultat de "
               "l'addition à l'étape 3. en suivant les instructions indiquées ci-dessous :";
    }
    // After an activity is chosen, its question must fit inside the question box without any
    // scrolling.
    void questionsShowWhole()
    {
        QFETCH(int, k);
        QFETCH(QString, question);
        ManipulationPage* p = page();
        // Choosing another activity first makes the choice of k a real change; for activity 1 that
        // other activity is 2 so it never repeats k.
        m_host->choose(k == 1 ? 2 : 1);
        m_host->choose(k);
        // Choosing an activity hides the question box, as activityChoice checks, so it is shown
        // here before its viewport is measured.
        p->lblQuestion->show();
        // Lets pending layout and show events run so the viewport has its final size.
        settle();
        TextBox* box = p->lblQuestion;
        QCOMPARE(box->Text(), question);
        // Every wrapped line of every paragraph inside the box: nothing to scroll.
        const int width = box->viewport()->width() - 2 * int(box->document()->documentMargin());
        const QFontMetrics metrics(box->font());
        // Starts from the top and bottom margins, then adds each paragraph's wrapped height.
        int height = 2 * int(box->document()->documentMargin());
        for (const QString& paragraph : box->toPlainText().split(QLatin1Char('\n')))
            height += metrics.boundingRect(QRect(0, 0, width, 10000), Qt::TextWordWrap, paragraph.isEmpty() ? QStringLiteral(" ") : paragraph).height();
        QVERIFY2(height <= box->viewport()->height(),
                 qPrintable(QStringLiteral("%1 px of question in %2 px").arg(height).arg(box->viewport()->height())));
        // A maximum of 0 means the scroll bar has nothing to scroll.
        QCOMPARE(box->verticalScrollBar()->maximum(), 0);
        // Under the question button, as wide, below the instruction, inside
        // its area and left of the working frames.
        QCOMPARE(Left(box), Left(p->cmdAskQuestion));
        QCOMPARE(Width(box), Width(p->cmdAskQuestion));
        QVERIFY(box->geometry().top() > p->Label5[1]->geometry().bottom());
        // Shrinking Frame2's rectangle by one pixel on every side keeps the box from touching the
        // frame's edges.
        QVERIFY(p->Frame2->rect().adjusted(1, 1, -1, -1).contains(box->geometry()));
        QVERIFY(box->geometry().right() < p->Frame5->geometry().left());
    }

    // lines is the number of CR LF separated lines in each activity's question, for example 4 for
    // subtraction.
    void activityChoice_data()
    {
        QTest::addColumn<int>("k");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<int>("lines");
        QTest::newRow("0") << 0 << " Former des nombres : " << 1;
        QTest::newRow("1") << 1 << " Lier des objets aux nombres : " << 2;
        QTest::newRow("2") << 2 << " Effectuer une addition : " << 2;
        QTest::newRow("3") << 3 << " Effectuer une soustraction : " << 4;
        QTest::newRow("4") << 4 << " Effectuer une multiplication : " << 2;
    }
    // Choosing an activity sets its label and question, hides the question box, the operand boxes
    // and every working frame but its own, yet leaves the digit slots and the verdict untouched.
    void activityChoice()
    {
        QFETCH(int, k);
        QFETCH(QString, prefix);
        QFETCH(int, lines);
        ManipulationPage* p = page();
        // Start from another activity with everything shown.
        m_host->choose(k == 1 ? 2 : 1);
        TrainingBox* frames[] = {p->Frame5, p->Frame6, p->Frame7, p->Frame8};
        for (QWidget* w : std::initializer_list<QWidget*>{p->Frame5, p->Frame6, p->Frame7, p->Frame8, p->txtNumber,
                                                          p->lblQuestion, p->txtNum1, p->txtNum2})
            w->show();
        p->picDigit(0)->show();
        // A planted verdict picture, used to prove that choosing an activity keeps it.
        p->picValidate->setBitmap(101);
        m_host->choose(k);
        QCOMPARE(p->selectedActivity(), k);
        QVERIFY(p->lblActivity->text().startsWith(prefix));
        QCOMPARE(p->lblActivity->text().mid(prefix.size()),
                 QStringLiteral("Suivez les étapes 1. 2. et 3. puis validez en cliquant sur 'Valide ma réponse'."));
        QCOMPARE(p->lblQuestion->Text().split(QStringLiteral("\r\n")).size(), lines);
        QVERIFY(p->lblQuestion->isHidden());
        QVERIFY(p->txtNum1->isHidden());
        QVERIFY(p->txtNum2->isHidden());
        // Frames are indexed from activity 1: Frame5 belongs to activity 1 and Frame8 to activity
        // 4. For activity 0 the condition f != k holds for all four, so every frame is hidden.
        for (int f = 1; f <= 4; ++f)
            QCOMPARE(frames[f - 1]->isHidden(), f != k);
        // The number box is shown only for forming numbers.
        QCOMPARE(p->txtNumber->isHidden(), k != 0);
        // Slots and verdict are left as they were.
        QVERIFY(!p->picDigit(0)->isHidden());
        QCOMPARE(p->picValidate->bitmapNumber(), 101);
        // The options behave as one group: only the chosen one stays checked.
        for (int other = 0; other < 5; ++other)
            QCOMPARE(p->optTrainining[size_t(other)]->isChecked(), other == k);
    }

    // answer is what the page writes in txtNumber after the click; its length also fixes how many
    // digit slots are laid out.
    void buttonsWaitForTheQuestion_data()
    {
        QTest::addColumn<int>("k");
        QTest::addColumn<QStringList>("drawn");
        QTest::addColumn<QString>("answer");
        QTest::newRow("objects") << 1 << QStringList{"2"} << "3";
        QTest::newRow("addition") << 2 << QStringList{"1", "3"} << "6";
        QTest::newRow("subtraction") << 3 << QStringList{"4", "1"} << "3";
        QTest::newRow("multiplication") << 4 << QStringList{"2", "4"} << "12";
    }
    // While a question is being built, both buttons are disabled and the info label is hidden; all
    // are restored once the question is in place.
    void buttonsWaitForTheQuestion()
    {
        QFETCH(int, k);
        QFETCH(QStringList, drawn);
        QFETCH(QString, answer);
        ManipulationPage* p = page();
        m_host->choose(k);
        // Draws the host hands to the page on the next question.
        m_host->draws = drawn;
        bool seen = false, askEnabled = true, validateEnabled = true, infoShown = true;
        // A zero timer fires only when the event loop runs. It firing before mouseClick returns,
        // which seen confirms, shows the question runs events while it works, so the lambda sees
        // the buttons mid-question.
        QTimer::singleShot(0, p, [&] {
            seen = true;
            askEnabled = p->cmdAskQuestion->isEnabled();
            validateEnabled = p->cmdValidateResponse->isEnabled();
            infoShown = !p->lblInfo[0]->isHidden();
        });
        QTest::mouseClick(p->cmdAskQuestion, Qt::LeftButton);
        QVERIFY(seen);
        QVERIFY(!askEnabled);
        QVERIFY(!validateEnabled);
        QVERIFY(!infoShown);
        QVERIFY(p->cmdAskQuestion->isEnabled());
        QVERIFY(p->cmdValidateResponse->isEnabled());
        QVERIFY(!p->lblInfo[0]->isHidden());
        QVERIFY(!p->lblInfo[1]->isHidden());
        QVERIFY(!p->lblQuestion->isHidden());
        QVERIFY(p->picValidate->isHidden());
        QCOMPARE(p->txtNumber->text(), answer);
        // One slot per character of the answer, so "12" lays out two slots.
        QCOMPARE(p->picDigit.count(), answer.size());
    }

    // With the length limit at 4, the draw is asked for 4 digits and the page lays out one slot
    // per digit of the drawn 4051.
    void formsTheDrawnNumber()
    {
        ManipulationPage* p = page();
        SharedState::LongMaxNombres = 4;
        const double before = manualClock().totalPaused();
        m_host->ask(0, {"4051"});
        QCOMPARE(m_host->drawCalls, QStringList{"4"});
        QVERIFY(!p->txtNumber->isHidden());
        QCOMPARE(p->txtNumber->text(), QStringLiteral("4051"));
        QCOMPARE(p->picDigit.count(), 4);
        // Forming numbers builds its question without pausing the clock.
        QCOMPARE(manualClock().totalPaused(), before);
    }

    // A negative length limit leaves the earlier slots as they were.
    void negativeLengthKeepsTheSlots()
    {
        ManipulationPage* p = page();
        m_host->ask(0, {"53"});
        SharedState::LongMaxNombres = -1;
        m_host->ask(0, {"4"});
        QCOMPARE(p->txtNumber->text(), QStringLiteral("4"));
        // The two slots of "53" remain, and the second correct-digit slot still shows icon 115,
        // which is 112 + 3, the 3 of "53".
        QCOMPARE(p->picDigit.count(), 2);
        QCOMPARE(p->picCorrectDigit(1)->iconNumber(), 115);
    }

    // bitmap 101 is the verdict for a right answer and 102 the verdict for a wrong one.
    void validation_data()
    {
        // Slots filled by dragging: "53" asked, then the digits dropped in
        // slots 0 and 1 ("-" leaves one empty).
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("sound");
        QTest::addColumn<int>("bitmap");
        QTest::newRow("right") << "5" << "3" << "Bravo" << 101;
        QTest::newRow("second empty") << "5" << "-" << "faux" << 102;
        QTest::newRow("first empty") << "-" << "3" << "faux" << 102;
        QTest::newRow("swapped") << "3" << "5" << "faux" << 102;
    }
    // Validating reveals the correct digits one after another while both buttons stay disabled,
    // then plays the verdict sound and shows the verdict picture.
    void validation()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QString, sound);
        QFETCH(int, bitmap);
        ManipulationPage* p = page();
        m_host->ask(0, {"53"});
        const QString digits[] = {first, second};
        for (int i = 0; i < 2; ++i) {
            if (digits[i] != QLatin1String("-")) {
                // The digit's character picks its source, so "5" drags picBasicDigit[5] onto slot
                // i.
                drag(p->picBasicDigit[size_t(digits[i].toInt())], p->picDigit(i));
                settle();
            }
        }
        // Clears earlier sounds so only the verdict's sound is compared.
        calvorin::test::media().played.clear();
        const double before = manualClock().totalPaused();
        bool disabledDuringReveal = false;
        // Runs during the first pause of the reveal: at that point only the first correct digit is
        // shown and both buttons are off.
        QTimer::singleShot(0, p, [&] {
            disabledDuringReveal = !p->cmdAskQuestion->isEnabled() && !p->cmdValidateResponse->isEnabled()
                                   && !p->picCorrectDigit(0)->isHidden() && p->picCorrectDigit(1)->isHidden();
        });
        QTest::mouseClick(p->cmdValidateResponse, Qt::LeftButton);
        QVERIFY(disabledDuringReveal);
        // Revealing the two digits of "53" pauses 0.4 seconds in total.
        QCOMPARE(manualClock().totalPaused() - before, 0.4);
        QVERIFY(!p->picCorrectDigit(0)->isHidden());
        QVERIFY(!p->picCorrectDigit(1)->isHidden());
        // Icons 117 and 115 are 112 + 5 and 112 + 3, spelling "53".
        QCOMPARE(p->picCorrectDigit(0)->iconNumber(), 117);
        QCOMPARE(p->picCorrectDigit(1)->iconNumber(), 115);
        QCOMPARE(sounds(), QStringList{sound});
        QCOMPARE(p->picValidate->bitmapNumber(), bitmap);
        QVERIFY(!p->picValidate->isHidden());
        // Forming numbers shows no result row.
        QVERIFY(p->txtResNum->isHidden());
        QVERIFY(p->imgResOper->isHidden());
        QVERIFY(p->cmdAskQuestion->isEnabled());
        QVERIFY(p->cmdValidateResponse->isEnabled());
    }

    // Validating before any question reveals the single correct-digit slot, but plays no sound,
    // draws no verdict and leaves the result row hidden.
    void noVerdictBeforeAnyQuestion()
    {
        ManipulationPage* p = page();
        QTest::mouseClick(p->cmdValidateResponse, Qt::LeftButton);
        QVERIFY(sounds().isEmpty());
        QCOMPARE(p->picValidate->picture().kind, BuiltInPicture::None);
        QVERIFY(!p->picCorrectDigit(0)->isHidden());
        QVERIFY(p->txtResNum->isHidden());
        QVERIFY(p->cmdAskQuestion->isEnabled());
    }

    // asked is the activity the question came from and chosen is the one selected before
    // validating; icon 101 stands for plus, 102 for minus and 103 for times.
    void resultRowFollowsTheQuestionAsked_data()
    {
        QTest::addColumn<int>("asked");
        QTest::addColumn<int>("chosen");
        QTest::addColumn<int>("icon");
        QTest::addColumn<QString>("row");
        QTest::newRow("addition, then subtraction chosen") << 2 << 3 << 101 << "3+2=5";
        QTest::newRow("subtraction, then addition chosen") << 3 << 2 << 102 << "3-2=1";
        QTest::newRow("multiplication, then forming chosen") << 4 << 0 << 103 << "3x1=3";
        QTest::newRow("addition, validated as is") << 2 << 2 << 101 << "3+2=5";
    }
    // The result row is built from the question that was asked, not from the activity chosen
    // afterwards.
    void resultRowFollowsTheQuestionAsked()
    {
        QFETCH(int, asked);
        QFETCH(int, chosen);
        QFETCH(int, icon);
        QFETCH(QString, row);
        ManipulationPage* p = page();
        m_host->ask(asked, {"2", "1"});
        m_host->choose(chosen);
        // The operand boxes are hidden by the choice but keep their texts.
        QTest::mouseClick(p->cmdValidateResponse, Qt::LeftButton);
        QCOMPARE(p->imgResOper->iconNumber(), icon);
        QCOMPARE(p->imgResEqual->iconNumber(), 109);
        // Turns the operator icon back into a sign so the whole row can be compared as one string.
        const QString sign = icon == 101 ? "+" : icon == 102 ? "-" : "x";
        QCOMPARE(p->txtResNum1->text() + sign + p->txtResNum2->text() + "=" + p->txtResNum->text(), row);
        for (QWidget* w : std::initializer_list<QWidget*>{p->txtResNum1, p->txtResNum2, p->txtResNum, p->imgResOper,
                                                          p->imgResEqual})
            QVERIFY(!w->isHidden());
        // No digit was formed, so every row here ends with the wrong verdict.
        QCOMPARE(p->picValidate->bitmapNumber(), 102);
    }

    // With the same draws the addition's row reads 3+2=5, so one dropped 5 is right, which makes
    // the verdict 101 shown before the next question.
    void nextQuestionHidesTheVerdict()
    {
        ManipulationPage* p = page();
        m_host->ask(2, {"2", "1"});
        drag(p->picBasicDigit[5], p->picDigit(0));
        settle();
        QTest::mouseClick(p->cmdValidateResponse, Qt::LeftButton);
        QCOMPARE(p->picValidate->bitmapNumber(), 101);
        // A new question hides the verdict, the result row and the correct digits, and empties the
        // slots.
        m_host->ask(0, {"81"});
        for (QWidget* w : std::initializer_list<QWidget*>{p->picValidate, p->txtResNum1, p->txtResNum2, p->txtResNum,
                                                          p->imgResOper, p->imgResEqual, p->picCorrectDigit(0),
                                                          p->picCorrectDigit(1)})
            QVERIFY2(w->isHidden(), qPrintable(w->objectName()));
        QCOMPARE(p->digitSlots().formed(), QString());
        // An emptied slot goes back to the empty slot picture and loses its tooltip.
        QCOMPARE(p->picDigit(0)->picture().name, QStringLiteral("training_slot"));
        QCOMPARE(p->picDigit(0)->toolTip(), QString());
    }

    // changes is the sequence of border styles, or of hide and show events, seen while blinking.
    // The pause is 0.1 + 0.2 per blink: one blink gives 0.3 and five give 1.1.
    void blink_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("changes");
        QTest::addColumn<double>("paused");
        QTest::newRow("border once") << 1 << "border" << "101" << 0.3;
        // Five blinks give 11 border changes, starting and ending on 1.
        QTest::newRow("border five times") << 5 << "border" << "10101010101" << 1.1;
        QTest::newRow("visible twice") << 2 << "visible" << "0101" << 0.5;
        // The mode is compared case-sensitively: "Border" changes nothing and takes no pause.
        QTest::newRow("other mode") << 3 << "Border" << "" << 0.0;
    }
    // BlinkControl returns true even for an unknown mode, and the control always ends visible.
    void blink()
    {
        QFETCH(int, count);
        QFETCH(QString, mode);
        QFETCH(QString, changes);
        QFETCH(double, paused);
        ManipulationPage* p = page();
        TrainingBox* target = p->Frame1;
        QString got;
        connect(target, &TrainingBox::borderStyleChanged, this, [&](int s) { got += QString::number(s); });
        VisibilityRecorder recorder;
        target->installEventFilter(&recorder);
        const double before = manualClock().totalPaused();
        QVERIFY(p->BlinkControl(target, count, mode));
        // In visible mode the control is hidden and shown rather than bordered, so the event
        // record is compared instead.
        if (mode == QLatin1String("visible"))
            got = recorder.seen;
        QCOMPARE(got, changes);
        // A tolerance is used because the pauses are summed as doubles.
        QVERIFY(qAbs(manualClock().totalPaused() - before - paused) < 1e-9);
        QVERIFY(!target->isHidden());
    }

    // A label and a button are left alone by blinking in either mode: no pause is taken and the
    // button stays visible.
    void blinkIgnoresOtherControls()
    {
        ManipulationPage* p = page();
        const double before = manualClock().totalPaused();
        QVERIFY(p->BlinkControl(p->lblActivity, 3, QStringLiteral("border")));
        QVERIFY(p->BlinkControl(p->cmdAskQuestion, 3, QStringLiteral("visible")));
        QCOMPARE(manualClock().totalPaused(), before);
        QVERIFY(!p->cmdAskQuestion->isHidden());
    }

    // count is the number of colour changes; the border and colour left at the end depend on
    // whether count is odd or even.
    void flash_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("border");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("six") << 6 << 1 << QColor(255, 255, 255);
        QTest::newRow("five") << 5 << 0 << QColor(100, 150, 0);
        QTest::newRow("one") << 1 << 0 << QColor(100, 150, 0);
    }
    // The first change is always to the green 100,150,0 (#649600). An even count ends on white
    // with border 1, an odd count on green with border 0.
    void flash()
    {
        QFETCH(int, count);
        QFETCH(int, border);
        QFETCH(QColor, colour);
        ManipulationPage* p = page();
        QStringList colours;
        connect(p->Frame63, &TrainingBox::backColorChanged, this, [&](const QColor& c) { colours << c.name(); });
        const double before = manualClock().totalPaused();
        QVERIFY(p->FlashFrame(p->Frame63, count, 0.4));
        QCOMPARE(colours.size(), count);
        QCOMPARE(colours.first(), QStringLiteral("#649600"));
        QCOMPARE(p->Frame63->BorderStyle(), border);
        QCOMPARE(p->Frame63->BackColor(), colour);
        // Each change pauses the given 0.4 seconds, so six changes pause 2.4.
        QVERIFY(qAbs(manualClock().totalPaused() - before - 0.4 * count) < 1e-9);
    }

    // Slots stand 480 twips apart from a left of 90, so the last of seven starts at 90 + 6 * 480 =
    // 2970, and the last of two at 570.
    void layoutDigitSlots_data()
    {
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("slotCount");
        QTest::addColumn<int>("lastLeft");
        QTest::addColumn<QString>("correct");
        QTest::newRow("one digit") << "7" << 1 << 1 << 90 << "7";
        QTest::newRow("seven digits") << "1234567" << 7 << 7 << 2970 << "1234567";
        // A count of zero or less keeps the two slots of "53" and their correct digits, whatever
        // number is in the box.
        QTest::newRow("none") << "" << 0 << 2 << 570 << "53";
        QTest::newRow("negative") << "9" << -3 << 2 << 570 << "53";
        // The minus sign's slot shows icon 112, the same icon as digit 0, so the digits read back
        // as "012".
        QTest::newRow("minus sign") << "-12" << 3 << 3 << 1050 << "012";
    }
    // Laying out slots shows every entry slot, hides every correct-digit slot and gives each the
    // same top and width.
    void layoutDigitSlots()
    {
        QFETCH(QString, expected);
        QFETCH(int, count);
        QFETCH(int, slotCount);
        QFETCH(int, lastLeft);
        QFETCH(QString, correct);
        ManipulationPage* p = page();
        m_host->ask(0, {"53"});
        // A 4 dropped in slot 1 first shows whether the layout clears what was entered.
        drag(p->picBasicDigit[4], p->picDigit(1));
        settle();
        p->txtNumber->setText(expected);
        p->LayoutDigitSlots(count);
        QCOMPARE(p->picDigit.count(), slotCount);
        QCOMPARE(p->picCorrectDigit.count(), slotCount);
        QCOMPARE(Left(p->picDigit(slotCount - 1)), lastLeft);
        QCOMPARE(Left(p->picCorrectDigit(slotCount - 1)), lastLeft);
        QString shown;
        for (int i = 0; i < slotCount; ++i) {
            QVERIFY(!p->picDigit(i)->isHidden());
            QVERIFY(p->picCorrectDigit(i)->isHidden());
            QCOMPARE(Top(p->picDigit(i)), 270);
            QCOMPARE(Width(p->picDigit(i)), 450);
            shown += QString::number(p->picCorrectDigit(i)->iconNumber() - 112);
        }
        QCOMPARE(shown, correct);
        // A positive count resets every slot to empty with mark "0"; otherwise the dropped 4 is
        // still there.
        if (count > 0) {
            QCOMPARE(p->digitSlots().formed(), QString());
            for (int i = 0; i < slotCount; ++i) {
                QCOMPARE(p->digitSlots().at(i).mark, QStringLiteral("0"));
                QCOMPARE(p->picDigit(i)->picture().name, QStringLiteral("training_slot"));
                QCOMPARE(p->picDigit(i)->toolTip(), QString());
            }
        } else {
            QCOMPARE(p->digitSlots().formed(), QStringLiteral("4"));
        }
    }

    // tooltips holds the two slots' tooltips joined by "|", and marks holds the two slot marks
    // side by side. A slot emptied by a drop or the bin keeps its mark "2".
    void drops_data()
    {
        // After "53" is asked: each step drags a digit ("d4") or a slot
        // ("s0") onto a slot ("1") or the bin ("b").
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("tooltips");
        QTest::addColumn<QString>("marks");
        QTest::newRow("digit on empty slot") << QStringList{"d4>0"} << "4|" << "20";
        QTest::newRow("digit on filled slot") << QStringList{"d4>0", "d9>0"} << "9|" << "20";
        QTest::newRow("slot copied") << QStringList{"d4>0", "s0>1"} << "4|4" << "22";
        QTest::newRow("empty slot on filled") << QStringList{"d4>0", "s1>0"} << "|" << "20";
        QTest::newRow("slot in the bin") << QStringList{"d4>0", "d6>1", "s0>b"} << "|6" << "22";
        QTest::newRow("digit in the bin") << QStringList{"d4>0", "d6>b"} << "4|" << "20";
        QTest::newRow("released elsewhere") << QStringList{"d4>x"} << "|" << "00";
    }
    // Each step is a real press, move and release, then settle lets any work the drop started
    // finish before the next step.
    void drops()
    {
        QFETCH(QStringList, steps);
        QFETCH(QString, tooltips);
        QFETCH(QString, marks);
        ManipulationPage* p = page();
        m_host->ask(0, {"53"});
        ScriptedDialogs boxes;
        for (const QString& step : steps) {
            const QChar what = step.at(0);
            // The index is one character, so steps can only name digits 0 to 9 and slots 0 to 9.
            const int n = step.mid(1, 1).toInt();
            const QString to = step.section(QLatin1Char('>'), 1);
            // For example, "s0>b" drags slot 0 onto the bin, and "d4>x" drags digit 4 onto the
            // activity label, which is neither a slot nor the bin.
            QWidget* from = what == QLatin1Char('d') ? static_cast<QWidget*>(p->picBasicDigit[size_t(n)])
                                                      : p->picDigit(n);
            QWidget* target = to == QLatin1String("b")   ? static_cast<QWidget*>(p->Trush)
                              : to == QLatin1String("x") ? static_cast<QWidget*>(p->lblActivity)
                                                         : p->picDigit(to.toInt());
            drag(from, target);
            settle();
        }
        QCOMPARE(p->picDigit(0)->toolTip() + "|" + p->picDigit(1)->toolTip(), tooltips);
        QCOMPARE(p->digitSlots().at(0).mark + p->digitSlots().at(1).mark, marks);
        // Each slot's tooltip equals its digit; an empty slot shows the slot picture, a filled one
        // shows icon 112 + digit.
        for (int i = 0; i < 2; ++i) {
            const QString digit = p->digitSlots().at(i).digit;
            QCOMPARE(p->picDigit(i)->toolTip(), digit);
            if (digit.isEmpty())
                QCOMPARE(p->picDigit(i)->picture().name, QStringLiteral("training_slot"));
            else
                QCOMPARE(p->picDigit(i)->iconNumber(), 112 + digit.toInt());
        }
        // None of these drops may beep, and each ends with no drag running and no follower left.
        QCOMPARE(boxes.beeps(), 0);
        QVERIFY(!p->drag().dragging());
        QVERIFY(!p->drag().follower());
    }

    // Dropping one of the addition's objects onto a slot beeps twice and leaves the slot's mark at
    // "0".
    void foreignDropOnSlotBeepsTwice()
    {
        ManipulationPage* p = page();
        m_host->ask(2, {"2", "1"});
        ScriptedDialogs boxes;
        drag(p->imgBoolNum1(1), p->picDigit(0));
        settle();
        QCOMPARE(boxes.beeps(), 2);
        QCOMPARE(p->digitSlots().at(0).mark, QStringLiteral("0"));
        // A frame dragged onto a slot beeps twice as well, bringing the total to four.
        drag(p->Frame62, p->picDigit(0), QPoint(), Qt::LeftButton, QPoint(2, 2));
        settle();
        QCOMPARE(boxes.beeps(), 4);
    }

    // During a drag, the unmarked slot under the cursor gets a border and loses it when the cursor
    // leaves; a slot marked "2" keeps whatever border it has.
    void passingOverHighlightsUnmarkedSlots()
    {
        ManipulationPage* p = page();
        m_host->ask(0, {"538"});
        drag(p->picBasicDigit[1], p->picDigit(2));
        settle();
        // Clears all borders, then borders slot 2, so any later change can only come from passing
        // over.
        for (int i = 0; i < 3; ++i)
            p->picDigit(i)->setBorderStyle(0);
        p->picDigit(2)->setBorderStyle(1);
        QTest::mousePress(p->picDigit(2), Qt::LeftButton);
        QTest::mouseMove(p->picDigit(1), p->picDigit(1)->rect().center());
        QCOMPARE(p->picDigit(1)->BorderStyle(), 1);
        QTest::mouseMove(p->picDigit(0), p->picDigit(0)->rect().center());
        QCOMPARE(p->picDigit(1)->BorderStyle(), 0);
        QCOMPARE(p->picDigit(0)->BorderStyle(), 1);
        QTest::mouseMove(p->picDigit(2), p->picDigit(2)->rect().center());
        QCOMPARE(p->picDigit(0)->BorderStyle(), 0);
        QTest::mouseMove(p->Trush, p->Trush->rect().center());
        QCOMPARE(p->picDigit(2)->BorderStyle(), 1); // marked "2": left as it was
        QVERIFY(p->drag().follower());
        // Releasing slot 2 on the bin empties it, but its mark stays "2".
        QTest::mouseRelease(p->Trush, Qt::LeftButton);
        QCOMPARE(p->digitSlots().formed(), QString());
        QCOMPARE(p->digitSlots().at(2).mark, QStringLiteral("2"));
    }

    // Pressing on a digit starts the drag at once; its sound and the slot blinks come only after
    // the press returns, and a drop made during those blinks still lands.
    void pickingUpSpeaksThenBlinksWhileTheDropWaits()
    {
        ManipulationPage* p = page();
        m_host->ask(0, {"53"});
        calvorin::test::media().played.clear();
        QStringList borders;
        for (int i = 0; i < 2; ++i)
            connect(p->picDigit(i), &TrainingBox::borderStyleChanged, this,
                    [&borders, i](int s) { borders << QStringLiteral("%1:%2").arg(i).arg(s); });
        QStringList soundsAtDrop;
        QStringList bordersAtDrop;
        const double before = manualClock().totalPaused();
        QTest::mousePress(p->picBasicDigit[3], Qt::LeftButton);
        QVERIFY(p->drag().dragging());
        // The sound and the blinks come after the press has returned.
        QVERIFY(sounds().isEmpty());
        // Runs inside the first blink pause: it records what has happened so far, then finishes
        // the drag on slot 1 while the blinks are still under way.
        QTimer::singleShot(0, p, [&] {
            soundsAtDrop = sounds();
            bordersAtDrop = borders;
            QTest::mouseMove(p->picDigit(1), p->picDigit(1)->rect().center());
            QTest::mouseRelease(p->picDigit(1), Qt::LeftButton);
        });
        settle();
        QCOMPARE(soundsAtDrop, QStringList{"3"});
        QCOMPARE(bordersAtDrop, QStringList{"0:1"});
        QCOMPARE(p->digitSlots().formed(), QStringLiteral("3"));
        QCOMPARE(p->digitSlots().at(1).digit, QStringLiteral("3"));
        // Slot 0 began its blink; the drag passed over slot 1 (lit, then
        // unlit as it left) and dropped there (bordered); then the blinks went on.
        QCOMPARE(borders.join(' '), QStringLiteral("0:1 1:1 1:0 1:1 0:0 0:1 1:1 1:0 1:1"));
        // The blinks after this pick-up pause 0.6 seconds in total.
        QVERIFY(qAbs(manualClock().totalPaused() - before - 0.6) < 1e-9);
    }

    // A right-button press on a digit picks nothing up and plays nothing, and a right-button drag
    // of a filled slot to the bin leaves it filled.
    void onlyTheLeftButtonPicksUp()
    {
        ManipulationPage* p = page();
        m_host->ask(0, {"5"});
        calvorin::test::media().played.clear();
        drag(p->picBasicDigit[5], p->picDigit(0), QPoint(), Qt::RightButton);
        settle();
        QVERIFY(sounds().isEmpty());
        QCOMPARE(p->digitSlots().formed(), QString());
        drag(p->picBasicDigit[5], p->picDigit(0));
        drag(p->picDigit(0), p->Trush, QPoint(), Qt::RightButton);
        settle();
        QCOMPARE(p->digitSlots().formed(), QStringLiteral("5"));
    }

    // Destroying the host during the first pause of the question stops it: exactly one pause is
    // taken.
    void closingDuringAPauseStops()
    {
        ManipulationPage* p = page();
        m_host->choose(1);
        m_host->draws = {"146"};
        const int pausesBefore = manualClock().pauseCount();
        QTimer::singleShot(0, p, [this] { m_host->host.reset(); });
        // Called directly rather than by a mouse click, since the page may be gone before it
        // returns.
        p->cmdAskQuestion_Click();
        QVERIFY(!m_host->host);
        QCOMPARE(manualClock().pauseCount() - pausesBefore, 1);
    }

    // Unloading the window during the first pause stops the question; if the page is still alive,
    // it is left as it was at that pause.
    void closingTheWindowStopsTheQuestion()
    {
        PageWindow& window = PageWindow::instance();
        window.show();
        ManipulationPage* p = window.page;
        QPointer<ManipulationPage> alive(p);
        // Replaces the draw so the question always gets "146".
        p->setDrawWithin([](int, QLineEdit* first, QLineEdit*, const QString&) { first->setText("146"); });
        QTest::mouseClick(p->optTrainining[1], Qt::LeftButton);
        const int pausesBefore = manualClock().pauseCount();
        QTimer::singleShot(0, &window, [&window] { window.Unload(); });
        p->cmdAskQuestion_Click();
        QCOMPARE(manualClock().pauseCount() - pausesBefore, 1);
        // The page may already be destroyed, so the checks run only while the QPointer still
        // points to it.
        if (alive) {
            // Nothing was touched after the window went.
            QCOMPARE(p->picObject.count(), 2);
            QCOMPARE(p->txtNumber->text(), QStringLiteral("146"));
            // Buttons disabled and info hidden are the mid-question state seen in
            // buttonsWaitForTheQuestion, never restored.
            QVERIFY(!p->cmdAskQuestion->isEnabled());
            QVERIFY(p->lblInfo[0]->isHidden());
        }
    }

    // Unloading the window during the validation's first pause stops it before any sound plays or
    // any verdict is drawn.
    void closingTheWindowStopsTheValidation()
    {
        PageWindow& window = PageWindow::instance();
        window.show();
        ManipulationPage* p = window.page;
        QPointer<ManipulationPage> alive(p);
        // Replaces the draw so the question is always "53", giving two correct digits to reveal.
        p->setDrawOperands([](int, QLineEdit* first, QLineEdit*, const QString&) { first->setText("53"); });
        p->cmdAskQuestion_Click();
        QTimer::singleShot(0, &window, [&window] { window.Unload(); });
        p->cmdValidateResponse_Click();
        QVERIFY(sounds().isEmpty());
        if (alive) {
            // Only the first correct digit was revealed when the window went.
            QVERIFY(!p->picCorrectDigit(0)->isHidden());
            QVERIFY(p->picCorrectDigit(1)->isHidden());
            QCOMPARE(p->picValidate->picture().kind, BuiltInPicture::None);
        }
    }

    // Destroying the host in the middle of a drag must leave the later move and release on another
    // widget with nothing to act on; the check is that these events complete.
    void closingAbandonsADrag()
    {
        ManipulationPage* p = page();
        m_host->ask(0, {"5"});
        // A separate visible widget receives the events, because the page's own widgets may no
        // longer exist.
        QWidget other;
        other.show();
        QTest::mousePress(p->picBasicDigit[2], Qt::LeftButton);
        QVERIFY(p->drag().dragging());
        m_host->host.reset();
        settle();
        QTest::mouseMove(&other, QPoint(5, 5));
        QTest::mouseRelease(&other, Qt::LeftButton, {}, QPoint(5, 5));
    }
};

CALVORIN_TEST_MAIN(TestManipulationPage)
#include "tst_manipulation_page.moc"
