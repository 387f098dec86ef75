// Numbered games and replays: menu entries, files and the replay's hand on the game.
#include "PartiesNumerotees.h"

#include "FichierRejeu.h"
#include "Form1.h"
#include "NumeroPartie.h"
#include "formEnvoiVerifie.h"
#include "formLecteurRejeu.h"
#include "formNumeroPartie.h"

#include <QAction>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QSaveFile>

// Default file chooser for the menu entries: the save or open dialog with the replay filter and a
// proposed name; an empty result means the player cancelled, and both callers then do nothing.
std::function<QString(QWidget*, bool, const QString&)> PartiesNumerotees::choisirFichier =
    [](QWidget* parent, bool enregistrer, const QString& propose) {
        const QString filtre = PartiesNumerotees::tr("Glomerix replays (*.glomerix)");
        return enregistrer
                   ? QFileDialog::getSaveFileName(parent, PartiesNumerotees::tr("Save replay"),
                                                  propose, filtre)
                   : QFileDialog::getOpenFileName(parent, PartiesNumerotees::tr("Open replay"),
                                                  propose, filtre);
    };

// Default warning: a warning box over the main window, titled with the game's name.
std::function<void(QWidget*, const QString&)> PartiesNumerotees::avertir =
    [](QWidget* parent, const QString& texte) {
        QMessageBox::warning(parent, QStringLiteral("Glomerix"), texte);
    };

// Parented to the main window, so Qt deletes this object with it.
PartiesNumerotees::PartiesNumerotees(Form1& fenetre) : QObject(&fenetre), fenetre_(fenetre) {
    setObjectName(QStringLiteral("PartiesNumerotees"));
    construireMenu();
    // P and N reach the replay's shortcuts, not the hidden focus field, while a replay runs.
    fenetre.TextFocus().installEventFilter(this);
}

void PartiesNumerotees::construireMenu() {
    QMenu& menu = fenetre_.menuExtras();
    menu.addSeparator();
    // Each entry gets an object name, which is how action() finds it again among the main window's
    // descendants.
    const auto entree = [&](const char* nom, const QString& texte, auto&& commande) {
        QAction* a = menu.addAction(texte);
        a->setObjectName(QString::fromLatin1(nom));
        connect(a, &QAction::triggered, this, commande);
        return a;
    };
    entree("GameNumber", tr("Game number..."), [this] { montrerNumero(); });
    entree("TodaysGame", tr("Today's game"), [this] { partieDuJour(); });
    // The proposed file name carries the number of the game in play, so two saved games get
    // different names by default.
    QAction* enregistrer = entree("SaveReplay", tr("Save replay..."), [this] {
        const QString propose =
            QStringLiteral("glomerix-%1.glomerix")
                .arg(QString::fromStdString(formaterNumero(fenetre_.partie().graine())));
        const QString chemin = choisirFichier(&fenetre_, true, propose);
        if (!chemin.isEmpty())
            enregistrerRejeu(chemin);
    });
    entree("OpenReplay", tr("Open replay..."), [this] {
        const QString chemin = choisirFichier(&fenetre_, false, QString());
        if (!chemin.isEmpty())
            ouvrirRejeu(chemin);
    });
    QAction* envoi =
        entree("SendVerified", tr("Send this game to the score board"), [this] { envoyer(); });
    // What can be saved or sent depends on the game in play when the menu opens.
    connect(&menu, &QMenu::aboutToShow, this, [this, enregistrer, envoi] {
        // Checked each time the menu opens rather than tracked: saving needs a dealt game (side
        // above zero), sending needs a finished one.
        enregistrer->setEnabled(fenetre_.partie().cote() > 0);
        envoi->setEnabled(fenetre_.partie().terminee());
    });
}

QAction* PartiesNumerotees::action(const char* nom) const {
    // findChild searches recursively and returns null when no action has that name.
    return fenetre_.findChild<QAction*>(QString::fromLatin1(nom));
}

void PartiesNumerotees::montrerNumero() {
    // Created once and kept through a QPointer; the window deletes itself on close, the pointer
    // goes null, and the next call builds it and connects it again.
    if (!numero_) {
        numero_ = new formNumeroPartie(&fenetre_);
        connect(numero_, &formNumeroPartie::numeroChoisi, this, &PartiesNumerotees::jouerNumero);
    }
    const Partie& p = fenetre_.partie();
    // A side of zero means no game has been dealt yet, so the window shows no number.
    numero_->setNumero(p.cote() > 0 ? std::optional(p.graine()) : std::nullopt);
    numero_->show();
    numero_->raise();
    numero_->activateWindow();
}

void PartiesNumerotees::jouerNumero(std::uint64_t graine) {
    // Closing the control window stops the replay first, so no further event reaches the game
    // dealt next.
    arreterRejeu();
    fenetre_.nouvellePartie(graine);
}

void PartiesNumerotees::partieDuJour() {
    arreterRejeu();
    fenetre_.nouvellePartie(OptionsJeu{}, numeroDuJour(aujourdhuiUtc()));
}

bool PartiesNumerotees::enregistrerRejeu(const QString& chemin) {
    const Partie& p = fenetre_.partie();
    // Nothing is written before the first deal.
    if (p.cote() <= 0)
        return false;
    const Rejeu r{p.options(), p.graine(), p.evenements(), p.score()};
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed or
    // short write leaves any earlier file untouched.
    QSaveFile fichier(chemin);
    const QByteArray texte = QByteArray::fromStdString(ecrireRejeu(r));
    if (!fichier.open(QIODevice::WriteOnly) || fichier.write(texte) != texte.size() ||
        !fichier.commit()) {
        avertir(&fenetre_,
                tr("The replay could not be saved in %1: %2").arg(chemin, fichier.errorString()));
        return false;
    }
    return true;
}

bool PartiesNumerotees::ouvrirRejeu(const QString& chemin) {
    QFile fichier(chemin);
    if (!fichier.open(QIODevice::ReadOnly)) {
        avertir(&fenetre_, tr("%1 cannot be read: %2").arg(chemin, fichier.errorString()));
        return false;
    }
    // One byte past the limit is read, so the content seen goes beyond the limit exactly when the
    // file does, without reading the whole of a larger file.
    const QByteArray contenu = fichier.read(static_cast<qint64>(tailleMaxFichierRejeu) + 1);
    const LectureRejeu lu =
        lireRejeu(std::string_view(contenu.constData(), static_cast<std::size_t>(contenu.size())));
    if (!lu.rejeu) {
        avertir(&fenetre_, tr("%1 is not a replay Glomerix can play: %2")
                               .arg(chemin, QString::fromStdString(lu.erreur)));
        return false;
    }
    // Order matters: the old replay stops, then the record's game is dealt, and only then does the
    // player start adding events to it.
    arreterRejeu();
    fenetre_.nouvellePartie(lu.rejeu->options, lu.rejeu->graine);
    fenetre_.partieSansRecord();
    // The fresh deal is expected to hold no event; if it held some, jouerRejeu would take the
    // difference for a play of the player's own and close the replay.
    attendus_ = 0;
    lecteur_ = new LecteurRejeu(
        lu.rejeu->evenements, [this](const EvenementPartie& e) { return jouerRejeu(e); }, this);
    controle_ =
        new formLecteurRejeu(&fenetre_, *lecteur_, QFileInfo(chemin).fileName(), lu.rejeu->score);
    // Read when the replay ends, so the control window can compare the game's own score with the
    // one the file announces.
    controle_->scoreFinal = [this] { return fenetre_.partie().score(); };
    connect(controle_, &QObject::destroyed, lecteur_, &QObject::deleteLater);
    controle_->show();
    // Started after the window is connected and shown; a record with no events ends at once, and
    // the window shows the end.
    lecteur_->demarrer();
    return true;
}

std::optional<RaisonRefus> PartiesNumerotees::jouerRejeu(const EvenementPartie& e) {
    Partie& p = fenetre_.partie();
    // A play of the player's own since the last event: the player has taken the game over.
    if (p.evenements().size() != attendus_) {
        if (controle_)
            controle_->close();
        return std::nullopt;
    }
    const auto refus = jouerEvenement(p, e);
    // Taken after every event, refused or not, so the next call compares against what the game
    // holds now.
    attendus_ = p.evenements().size();
    return refus;
}

void PartiesNumerotees::arreterRejeu() {
    // Closing stops the player through the window's closeEvent; with no replay shown the QPointer
    // is null and nothing happens.
    if (controle_)
        controle_->close();
}

void PartiesNumerotees::envoyer() {
    const Partie& p = fenetre_.partie();
    // Only a finished game can be sent; the submission window gets its own record and deletes
    // itself on close.
    if (!p.terminee())
        return;
    auto* fenetre =
        new formEnvoiVerifie(&fenetre_, Rejeu{p.options(), p.graine(), p.evenements(), p.score()});
    fenetre->show();
}

bool PartiesNumerotees::eventFilter(QObject* objet, QEvent* evenement) {
    // The filter acts only while a replay is running; other keys, P or N with a modifier, and any
    // key once the replay is over or deleted get the default handling.
    if (evenement->type() == QEvent::ShortcutOverride && lecteur_ && !lecteur_->fini()) {
        const auto* k = static_cast<QKeyEvent*>(evenement);
        if ((k->key() == Qt::Key_P || k->key() == Qt::Key_N) && k->modifiers() == Qt::NoModifier)
            return true; // left unaccepted, so the shortcut fires instead of typing
    }
    return QObject::eventFilter(objet, evenement);
}
