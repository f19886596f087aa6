/*
 * Pure functions that keep no window state: a marquee tick, the role chosen from the user-choice
 * options, the fixed shut-down list and the quit decision. The caller holds any state, such as the
 * marquee position it passes by reference.
 */
#include "shell/logic/shell_rules.h"

QString MarqueeStep(const QString& shown, int& position, const QString& notice)
{
    if (notice.isEmpty())
        return shown;
    // With notice "abc", position 0 becomes 1 and appends 'a'; position 3 becomes 3 % 3 + 1 = 1
    // and wraps back to 'a'.
    position = position % int(notice.size()) + 1;
    QString text = shown + notice.at(position - 1);
    // After the append the text has at most 56 characters, so dropping one leaves 55.
    if (text.size() >= 56)
        text.remove(0, 1);
    return text;
}

UserRole ChosenRole(bool personal, bool institution, bool teacher, bool pupil)
{
    // Personal use wins over everything else. Institution with both teacher and pupil set gives
    // Password, because teacher is tested first.
    if (personal)
        return UserRole::Password;
    if (institution && teacher)
        return UserRole::Password;
    if (institution && pupil)
        return UserRole::Pupil;
    return UserRole::NotChosen;
}

QStringList ShutdownOrder()
{
    return {QStringLiteral("Calculator"), QStringLiteral("Feuille1"),     QStringLiteral("Feuille2"),
            QStringLiteral("Feuille3"),   QStringLiteral("Feuille4"),     QStringLiteral("Feuille5"),
            QStringLiteral("Feuille6"),   QStringLiteral("Feuille8"),     QStringLiteral("Feuille9"),
            QStringLiteral("frmApprendre"), QStringLiteral("Feuille11"), QStringLiteral("Feuille12"),
            QStringLiteral("Feuille13"),  QStringLiteral("Feuille15"),    QStringLiteral("Feuille16"),
            QStringLiteral("Feuille17"),  QStringLiteral("Feuille18"),    QStringLiteral("Feuille19"),
            QStringLiteral("Feuille20"),  QStringLiteral("Feuille21")};
}

QuitStep QuitDecision(bool editorShown, bool fichierOuvert, bool dataChanged, bool lengthDiffers,
                      bool fichierEnregistre)
{
    if (!editorShown)
        return QuitStep::CloseAll;
    // Changed data outranks the length check, so the save question comes before the editor's own
    // question.
    if (fichierOuvert && dataChanged)
        return QuitStep::AskSaveQuestion;
    if (fichierOuvert && lengthDiffers && !fichierEnregistre)
        return QuitStep::EditorFirst;
    return QuitStep::CloseAll;
}
