// The shared variables every window may read and write (the module DADUZIV
// of the system). They start empty (0, false, "") at every run; only those
// with a value in the settings store are loaded by LoadSettings, through the
// settings table (settings_table.h).
#pragma once

#include <QString>
#include <QVariant>
#include <QVector>

struct SharedState {
    // Settings: each one is a row of SettingsTable() (its stored name and default).
    static inline QString DefUserName;
    static inline QString DefCompanyName;
    static inline QString WorkDirectory;   // ends with a separator unless stored without
    // Whose the work folder was when the teacher chose it, or when the
    // program made it: the owner's user number, "" until it is known.
    static inline QString WorkDirectoryOwner;
    static inline QString TestDirectory;
    // Whose the sheets folder was when the teacher chose it, or when the
    // program made it: the owner's user number, "" until it is known.
    static inline QString TestDirectoryOwner;
    static inline QString Son;             // "ON" or "OFF"
    static inline bool GenereNombres = false;
    static inline bool GenereEntier = false;
    static inline bool GenerePositif = false;
    static inline bool GenereEntierQlq = false;
    static inline qint16 LongMaxNombres = 0;
    static inline qint16 NbreChiffresApVirg = 0;
    static inline qint16 NbreChiffresApVirg1 = 0;
    static inline QString TypeAxes;        // "QUADRILLE" or "NONQUADRILLE"
    static inline bool GenereExpression = false;
    static inline qint16 Intervalle = 0;   // seconds between two explained steps
    // Tool switches.
    static inline bool Use_Calculator = false;
    static inline bool User_Editor = false;
    static inline bool User_Tables = false;
    static inline bool User_Exercises = false;
    static inline bool User_Learn = false;
    static inline bool User_Rules = false;
    static inline bool User_Visual = false;

    // Run-time state.
    static inline QString TypeUtilisateur;   // "ELEVE" for a pupil, "NONE" otherwise
    static inline QString SeparateurDecimal; // "," or "."
    // The one document's state: read by anyone, written only by its owner
    // (editor/document.h).
    static inline bool FichierOuvert = false;
    static inline bool FichierEnregistre = false;
    static inline qint32 LongueurTexteEditeur = 0;
    static inline QString NomFichierEditeur;
    // The editor's last chosen text and background colours (red + 256 green + 65536 blue).
    static inline QVariant CouleurTexteEditeur;
    static inline QVariant CouleurFondEditeur;
    // Operations done and answered correctly in the current work session; wide
    // enough for any session.
    static inline qint32 NbOperationsEffectuees = 0;
    static inline qint32 NbOperationsReussies = 0;
    // Per operation of the session (index 1 to NbOperationsEffectuees; 0 unused).
    static inline QVector<bool> ResultatsOperations;
    static inline bool CalculIndisponible = false;
    static inline QString TypeDeTable;       // "ADDITION", ..., "DIV11" or "NONE"
    static inline bool RessourcesPerdues = false;
    static inline QString TypeDeTest;        // "TEST_NORMAL", "TEST_AVANCE", "TEST_PROF"
    static inline bool TestNormalEnCours = false;
    static inline bool TestAvanceEnCours = false;
    static inline bool TestProfEnCours = false;

    // Cells a row of the scratch pad; 17 each time the pad opens, changed by
    // its options.
    static inline qint16 NbCellulesParLigne = 0;

    // Message-box variables: a window fills text, title and style, keeps the answer.
    static inline QString MsgTexte;
    static inline QString MsgTitre;
    static inline int MsgStyle = 0;
    static inline int MsgReponse = 0;

    // The viewer's blink flags, written by the operation calculator.
    static inline bool ClignotementActif = false;
    static inline QVariant ClignoterResultat;
    static inline QVariant ClignoterOperandes;
    static inline bool ClignoterExposant = false;

    // The graph window's options (the options dialog sets them, the graph
    // window's plot reads seven of them). Not stored: every run starts with
    // "", 0 and false. Colours are red + 256 green + 65536 blue.
    static inline QString GraphXTitle;
    static inline QString GraphYTitle;
    static inline QString GraphTitle;
    static inline qint32 GraphTitlesColor = 0;
    static inline qint32 GraphBackColor = 0;
    static inline qint32 GraphLinesColor = 0;
    static inline qint32 GraphDotsColor = 0;
    static inline qint32 GraphGridColor = 0;
    static inline qint32 GraphFrameColor = 0;
    static inline qint32 GraphLineType = 0;
    static inline qint32 GraphDotsType = 0;
    static inline qint16 GraphLineWidth = 0;
    static inline bool GraphIsSolid = false;
    static inline qint32 GraphStyle = 0;
    static inline bool GraphGridVisible = false;

    // Back to the start of a run (tests).
    static void reset();
};

// The two keys of the settings store.
inline const QString SettingKey = QStringLiteral("SOFTWARE\\Calvorin\\Setting");
inline const QString OptionsKey = QStringLiteral("SOFTWARE\\Calvorin\\Options");
