<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>AccessiblePlateau</name>
    <message>
        <source>empty</source>
        <translation>vide</translation>
    </message>
    <message>
        <source>blue</source>
        <translation>bleu</translation>
    </message>
    <message>
        <source>yellow</source>
        <translation>jaune</translation>
    </message>
    <message>
        <source>magenta</source>
        <translation>magenta</translation>
    </message>
    <message>
        <source>dark red</source>
        <translation>rouge foncé</translation>
    </message>
    <message>
        <source>green</source>
        <translation>vert</translation>
    </message>
    <message>
        <source>orange</source>
        <translation>orange</translation>
    </message>
    <message>
        <source>teal</source>
        <translation>bleu canard</translation>
    </message>
    <message>
        <source>cyan</source>
        <translation>cyan</translation>
    </message>
    <message>
        <source>diagonals bubble</source>
        <translation>bulle diagonales</translation>
    </message>
    <message>
        <source>star bubble</source>
        <translation>bulle étoile</translation>
    </message>
    <message>
        <source>cross bubble</source>
        <translation>bulle croix</translation>
    </message>
    <message>
        <source>column bubble</source>
        <translation>bulle colonne</translation>
    </message>
    <message>
        <source>row bubble</source>
        <translation>bulle ligne</translation>
    </message>
    <message>
        <source>times 2</source>
        <translation>fois 2</translation>
    </message>
    <message>
        <source>times 3</source>
        <translation>fois 3</translation>
    </message>
    <message>
        <source>times 5</source>
        <translation>fois 5</translation>
    </message>
    <message>
        <source>Column %1</source>
        <translation>Colonne %1</translation>
    </message>
    <message>
        <source>Row %1</source>
        <translation>Ligne %1</translation>
    </message>
    <message>
        <source>Column %1, row %2: %3</source>
        <translation>Colonne %1, ligne %2 : %3</translation>
    </message>
    <message>
        <source>Board</source>
        <translation>Plateau</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Aperçu</translation>
    </message>
    <message>
        <source>Score</source>
        <translation>Score</translation>
    </message>
    <message>
        <source>Glomerix logo</source>
        <translation>Logo de Glomerix</translation>
    </message>
    <message>
        <source>The arrow keys move over the board; Space or Return plays the cell.</source>
        <translation>Les flèches parcourent le plateau ; Espace ou Entrée joue la case.</translation>
    </message>
    <message>
        <source>%1, marked</source>
        <translation>%1, marquée</translation>
    </message>
    <message>
        <source>Joins any neighbouring group and multiplies its points by %1.</source>
        <translation>Rejoint tout groupe voisin et multiplie ses points par %1.</translation>
    </message>
    <message>
        <source>Takes both diagonals.</source>
        <translation>Emporte ses deux diagonales.</translation>
    </message>
    <message>
        <source>Takes its row, its column and both diagonals.</source>
        <translation>Emporte sa ligne, sa colonne et ses deux diagonales.</translation>
    </message>
    <message>
        <source>Takes its row and its column.</source>
        <translation>Emporte sa ligne et sa colonne.</translation>
    </message>
    <message>
        <source>Takes its column.</source>
        <translation>Emporte sa colonne.</translation>
    </message>
    <message>
        <source>Takes its row.</source>
        <translation>Emporte sa ligne.</translation>
    </message>
    <message>
        <source>Board keys</source>
        <translation>Touches du plateau</translation>
    </message>
</context>
<context>
    <name>Commentateur</name>
    <message>
        <source>1 %1 bubble alone, %2 points</source>
        <translation>Bulle seule, %1, %2 points</translation>
    </message>
    <message>
        <source>%1 alone, %2 points</source>
        <translation>%1 seule, %2 points</translation>
    </message>
    <message>
        <source>%1 %2 bubbles, %3 points</source>
        <translation>Groupe de %1 bulles, %2, %3 points</translation>
    </message>
    <message>
        <source>%1 special bubbles, %2 points</source>
        <translation>Groupe de %1 bulles spéciales, %2 points</translation>
    </message>
    <message>
        <source>%1, times %2</source>
        <translation>%1, multiplié par %2</translation>
    </message>
    <message>
        <source>%1 points won, score %2</source>
        <translation>%1 points gagnés, score %2</translation>
    </message>
    <message>
        <source>Last burst undone, score %1</source>
        <translation>Dernier éclatement annulé, score %1</translation>
    </message>
    <message>
        <source>Nothing to undo</source>
        <translation>Rien à annuler</translation>
    </message>
    <message>
        <source>Game over, score %1</source>
        <translation>Partie terminée, score %1</translation>
    </message>
    <message>
        <source>New game, %1 by %1</source>
        <translation>Nouvelle partie, %1 sur %1</translation>
    </message>
    <message>
        <source>Hint: %1</source>
        <translation>Indice : %1</translation>
    </message>
    <message>
        <source>Empty cell, %1 points</source>
        <translation>Case vide, %1 points</translation>
    </message>
    <message>
        <source>No hint: no game in play</source>
        <translation>Pas d&apos;indice : aucune partie en cours</translation>
    </message>
</context>
<context>
    <name>Form1</name>
    <message>
        <source>Next :</source>
        <translation>Suivant :</translation>
    </message>
    <message>
        <source>Score :</source>
        <translation>Score :</translation>
    </message>
    <message>
        <source>&amp;Game</source>
        <translation>&amp;Jeu</translation>
    </message>
    <message>
        <source>New game</source>
        <translation>Nouvelle partie</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Annuler</translation>
    </message>
    <message>
        <source>&amp;High Score</source>
        <translation>&amp;Meilleurs scores</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Options</translation>
    </message>
    <message>
        <source>&amp;Exit</source>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <source>&amp;Extras</source>
        <translation>&amp;Extras</translation>
    </message>
    <message>
        <source>?</source>
        <translation>?</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Aide</translation>
    </message>
    <message>
        <source>About Glomerix ...</source>
        <translation>À propos de Glomerix ...</translation>
    </message>
    <message>
        <source>Exit Glomerix ?</source>
        <translation>Quitter Glomerix ?</translation>
    </message>
    <message>
        <source>Colour-blind marks</source>
        <translation>Repères pour daltoniens</translation>
    </message>
</context>
<context>
    <name>Indice</name>
    <message>
        <source>Hint</source>
        <translation>Indice</translation>
    </message>
</context>
<context>
    <name>PartiesNumerotees</name>
    <message>
        <source>Glomerix replays (*.glomerix)</source>
        <translation>Parties enregistrées Glomerix (*.glomerix)</translation>
    </message>
    <message>
        <source>Save replay</source>
        <translation>Enregistrer la partie</translation>
    </message>
    <message>
        <source>Open replay</source>
        <translation>Ouvrir une partie enregistrée</translation>
    </message>
    <message>
        <source>Game number...</source>
        <translation>Numéro de la partie...</translation>
    </message>
    <message>
        <source>Today&apos;s game</source>
        <translation>Partie du jour</translation>
    </message>
    <message>
        <source>Save replay...</source>
        <translation>Enregistrer la partie...</translation>
    </message>
    <message>
        <source>Open replay...</source>
        <translation>Ouvrir une partie enregistrée...</translation>
    </message>
    <message>
        <source>Send this game to the score board</source>
        <translation>Envoyer cette partie au tableau des scores</translation>
    </message>
    <message>
        <source>The replay could not be saved in %1: %2</source>
        <translation>La partie n&apos;a pas pu être enregistrée dans %1 : %2</translation>
    </message>
    <message>
        <source>%1 cannot be read: %2</source>
        <translation>%1 ne peut pas être lu : %2</translation>
    </message>
    <message>
        <source>%1 is not a replay Glomerix can play: %2</source>
        <translation>%1 n&apos;est pas une partie que Glomerix peut rejouer : %2</translation>
    </message>
</context>
<context>
    <name>Records</name>
    <message>
        <source>5x5 grid :</source>
        <translation>Grille 5x5 :</translation>
    </message>
    <message>
        <source>10x10 grid :</source>
        <translation>Grille 10x10 :</translation>
    </message>
    <message>
        <source>15x15 grid :</source>
        <translation>Grille 15x15 :</translation>
    </message>
    <message>
        <source>20x20 grid :</source>
        <translation>Grille 20x20 :</translation>
    </message>
    <message>
        <source>30x30 grid :</source>
        <translation>Grille 30x30 :</translation>
    </message>
    <message>
        <source>            High score : </source>
        <translation>            Record : </translation>
    </message>
    <message>
        <source> by </source>
        <translation> par </translation>
    </message>
</context>
<context>
    <name>formAbout</name>
    <message>
        <source>About Glomerix</source>
        <translation>À propos de Glomerix</translation>
    </message>
    <message>
        <source>Glomerix v1.0.1 (03/05/2005)</source>
        <translation>Glomerix v1.0.1 (03/05/2005)</translation>
    </message>
    <message>
        <source>Get latest version on on web site :</source>
        <translation>Dernière version sur le site web :</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Fermer</translation>
    </message>
    <message>
        <source> Contact us : </source>
        <translation> Nous contacter : </translation>
    </message>
</context>
<context>
    <name>formEnvoiVerifie</name>
    <message>
        <source>Send this game to the score board</source>
        <translation>Envoyer cette partie au tableau des scores</translation>
    </message>
    <message>
        <source>Game %1, %2x%2, %3 colours, score %4. The score board plays the game again and scores it itself.</source>
        <translation>Partie %1, %2x%2, %3 couleurs, score %4. Le tableau des scores rejoue la partie et la compte lui-même.</translation>
    </message>
    <message>
        <source>Send to &quot;%1&quot;</source>
        <translation>Envoyer à &quot;%1&quot;</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Fermer</translation>
    </message>
    <message>
        <source>Name :</source>
        <translation>Nom :</translation>
    </message>
    <message>
        <source>Comments :</source>
        <translation>Message :</translation>
    </message>
</context>
<context>
    <name>formHelp</name>
    <message>
        <source>Help</source>
        <translation>Aide</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Fermer</translation>
    </message>
    <message>
        <source>The goal of this game is to group bubbles together, on order to destroy them, and gain some points.</source>
        <translation>Le but du jeu est de regrouper des bulles pour les détruire et gagner des points.</translation>
    </message>
    <message>
        <source>The more you can group bubbles together, and the more you get some points : if you group n bubbles, you&apos;ll get n*(n-1) points.</source>
        <translation>Plus vous regroupez de bulles, plus vous gagnez de points : en regroupant n bulles, vous gagnez n*(n-1) points.</translation>
    </message>
    <message>
        <source>So that &apos;s why it&apos;s more interesting to group for example 4 bubbles (12 points) than to group 2 bubbles 2 times (2*2=4 points)</source>
        <translation>Il vaut donc mieux regrouper par exemple 4 bulles (12 points) que 2 bulles 2 fois (2*2=4 points)</translation>
    </message>
    <message>
        <source>You can also modify options in &apos;Game/Options&apos; menu :</source>
        <translation>Vous pouvez aussi changer les options dans le menu &apos;Jeu/Options&apos; :</translation>
    </message>
    <message>
        <source>    - grid size</source>
        <translation>    - taille de la grille</translation>
    </message>
    <message>
        <source>    - numbers of colors</source>
        <translation>    - nombre de couleurs</translation>
    </message>
    <message>
        <source>    - megashift : it means that if you delete a column, bubbles move to the left, and you&apos;ll get new balls</source>
        <translation>    - megashift : quand vous videz une colonne, les bulles se décalent vers la droite, et de nouvelles bulles arrivent</translation>
    </message>
    <message>
        <source>    - extra-bubbles : you play with special bubbles that delete lines or raws, and other that multiplicate the score of the </source>
        <translation>    - bulles spéciales : vous jouez avec des bulles spéciales qui détruisent des lignes ou des colonnes, et d&apos;autres qui multiplient le score de la </translation>
    </message>
    <message>
        <source>      current selection</source>
        <translation>      sélection en cours</translation>
    </message>
</context>
<context>
    <name>formHighScore</name>
    <message>
        <source>High Score</source>
        <translation>Meilleurs scores</translation>
    </message>
    <message>
        <source>&amp;Init all high score</source>
        <translation>&amp;Tout effacer</translation>
    </message>
    <message>
        <source>Submit high score on internet !</source>
        <translation>Envoyer sur internet !</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Fermer</translation>
    </message>
    <message>
        <source>Are you sure ?</source>
        <translation>Êtes-vous sûr ?</translation>
    </message>
    <message>
        <source>High scores</source>
        <translation>Meilleurs scores</translation>
    </message>
</context>
<context>
    <name>formLecteurRejeu</name>
    <message>
        <source>off the board</source>
        <translation>hors du plateau</translation>
    </message>
    <message>
        <source>not a group</source>
        <translation>pas un groupe</translation>
    </message>
    <message>
        <source>after the end</source>
        <translation>après la fin</translation>
    </message>
    <message>
        <source>nothing to undo</source>
        <translation>rien à annuler</translation>
    </message>
    <message>
        <source>Replay: %1</source>
        <translation>Partie rejouée : %1</translation>
    </message>
    <message>
        <source>&amp;Pause (P)</source>
        <translation>&amp;Pause (P)</translation>
    </message>
    <message>
        <source>&amp;Step (N)</source>
        <translation>&amp;Un pas (N)</translation>
    </message>
    <message>
        <source>S&amp;top (Esc)</source>
        <translation>A&amp;rrêter (Échap)</translation>
    </message>
    <message>
        <source>Event %1 of %2</source>
        <translation>Événement %1 sur %2</translation>
    </message>
    <message>
        <source>&amp;Resume (P)</source>
        <translation>&amp;Reprendre (P)</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Fermer</translation>
    </message>
    <message>
        <source>Event %1 cannot be played: %2. The replay stops here.</source>
        <translation>L&apos;événement %1 ne peut pas être joué : %2. La partie rejouée s&apos;arrête ici.</translation>
    </message>
    <message>
        <source>Replay finished: %1 events, score %2.</source>
        <translation>Partie rejouée jusqu&apos;au bout : %1 événements, score %2.</translation>
    </message>
    <message>
        <source>The file says score %1.</source>
        <translation>Le fichier annonce le score %1.</translation>
    </message>
</context>
<context>
    <name>formNumeroPartie</name>
    <message>
        <source>Game number</source>
        <translation>Numéro de la partie</translation>
    </message>
    <message>
        <source>&amp;Play</source>
        <translation>&amp;Jouer</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Fermer</translation>
    </message>
    <message>
        <source>This game&apos;s number:</source>
        <translation>Numéro de cette partie :</translation>
    </message>
    <message>
        <source>Play the game of number:</source>
        <translation>Jouer la partie numéro :</translation>
    </message>
    <message>
        <source>The same number deals the same board, with the options in force.</source>
        <translation>Le même numéro donne le même plateau, avec les options en vigueur.</translation>
    </message>
    <message>
        <source>no game yet</source>
        <translation>pas encore de partie</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a game number: use the digits 0 to 9 and the letters A to Z but U, at most 13 of them.</source>
        <translation>« %1 » n&apos;est pas un numéro de partie : utilisez les chiffres de 0 à 9 et les lettres de A à Z sauf U, 13 au plus.</translation>
    </message>
</context>
<context>
    <name>formOptions</name>
    <message>
        <source>5x5</source>
        <translation>5x5</translation>
    </message>
    <message>
        <source>6x6</source>
        <translation>6x6</translation>
    </message>
    <message>
        <source>7x7</source>
        <translation>7x7</translation>
    </message>
    <message>
        <source>10x10 (default)</source>
        <translation>10x10 (par défaut)</translation>
    </message>
    <message>
        <source>15x15</source>
        <translation>15x15</translation>
    </message>
    <message>
        <source>20x20</source>
        <translation>20x20</translation>
    </message>
    <message>
        <source>25x25</source>
        <translation>25x25</translation>
    </message>
    <message>
        <source>30x30 (rock&apos;n roll !!)</source>
        <translation>30x30 (rock&apos;n roll !!)</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>Grid size :</source>
        <translation>Grille :</translation>
    </message>
    <message>
        <source>Number of colors :</source>
        <translation>Couleurs :</translation>
    </message>
    <message>
        <source>Mega Shift</source>
        <translation>Mega Shift</translation>
    </message>
    <message>
        <source>Extra-bubbles</source>
        <translation>Bulles spéciales</translation>
    </message>
    <message>
        <source>&amp;Save and restart game</source>
        <translation>&amp;Enregistrer et rejouer</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Annuler</translation>
    </message>
    <message>
        <source>2 colors (???)</source>
        <translation>2 couleurs (???)</translation>
    </message>
    <message>
        <source>3 colors</source>
        <translation>3 couleurs</translation>
    </message>
    <message>
        <source>4 colors</source>
        <translation>4 couleurs</translation>
    </message>
    <message>
        <source>5 colors (default)</source>
        <translation>5 couleurs (par défaut)</translation>
    </message>
    <message>
        <source>6 colors</source>
        <translation>6 couleurs</translation>
    </message>
    <message>
        <source>7 colors</source>
        <translation>7 couleurs</translation>
    </message>
    <message>
        <source>8 colors</source>
        <translation>8 couleurs</translation>
    </message>
    <message>
        <source>%1 colors</source>
        <translation>%1 couleurs</translation>
    </message>
    <message>
        <source>Grid size from the list, 2 to 8 colors.</source>
        <translation>Une grille de la liste, de 2 à 8 couleurs.</translation>
    </message>
    <message>
        <source>Grid size : choose one from the list.</source>
        <translation>Grille : choisissez-en une dans la liste.</translation>
    </message>
    <message>
        <source>Number of colors : 2 to 8.</source>
        <translation>Nombre de couleurs : de 2 à 8.</translation>
    </message>
    <message>
        <source>Grid size</source>
        <translation>Taille de la grille</translation>
    </message>
    <message>
        <source>Number of colors</source>
        <translation>Nombre de couleurs</translation>
    </message>
    <message>
        <source>Grid size, typed</source>
        <translation>Taille de la grille, saisie</translation>
    </message>
    <message>
        <source>Grid sizes</source>
        <translation>Tailles de grille</translation>
    </message>
    <message>
        <source>Number of colors, typed</source>
        <translation>Nombre de couleurs, saisie</translation>
    </message>
    <message>
        <source>Numbers of colors</source>
        <translation>Nombres de couleurs</translation>
    </message>
</context>
<context>
    <name>formPartieTerminee</name>
    <message>
        <source>PartieTerminee</source>
        <translation>Partie terminée</translation>
    </message>
    <message>
        <source>Game Over !!</source>
        <translation>Fin de partie !!</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Fermer</translation>
    </message>
    <message>
        <source>You&apos;ve achivied a high score !!!</source>
        <translation>Vous avez battu le record !!!</translation>
    </message>
    <message>
        <source>Please enter your name :</source>
        <translation>Entrez votre nom :</translation>
    </message>
    <message>
        <source>HIGH SCORE !</source>
        <translation>RECORD !</translation>
    </message>
    <message>
        <source>My name is Joe</source>
        <translation>Je m&apos;appelle Joe</translation>
    </message>
</context>
<context>
    <name>formSubmitHS</name>
    <message>
        <source>SubmitHS Glomerix</source>
        <translation>Envoi du record Glomerix</translation>
    </message>
    <message>
        <source>You can submit your high score on 10x10 grid on the internet :</source>
        <translation>Vous pouvez envoyer votre record en grille 10x10 sur internet :</translation>
    </message>
    <message>
        <source>Name :</source>
        <translation>Nom :</translation>
    </message>
    <message>
        <source>Email :</source>
        <translation>E-mail :</translation>
    </message>
    <message>
        <source>Score :</source>
        <translation>Score :</translation>
    </message>
    <message>
        <source>Location :</source>
        <translation>Lieu :</translation>
    </message>
    <message>
        <source>Comments :</source>
        <translation>Message :</translation>
    </message>
    <message>
        <source>Submit your score on &quot;%1&quot;</source>
        <translation>Envoyer votre score sur &quot;%1&quot;</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Fermer</translation>
    </message>
    <message>
        <source>Somewhere</source>
        <translation>Quelque part</translation>
    </message>
    <message>
        <source>I am the best</source>
        <translation>Je suis le meilleur</translation>
    </message>
</context>
</TS>
